#pragma once

#include <exception>
#include <stop_token>

namespace vantrel {

// Thrown out of long work whose stop was asked for. Whoever started the work
// catches it and drops whatever the work had made so far; nothing of a
// stopped run is ever shown or kept.
class WorkStopped final : public std::exception
{
public:
    const char *what() const noexcept override { return "the work was stopped"; }
};

// The stop token of the work the calling thread does now. Long loops ask it
// between their steps, so work nobody wants any more gives its thread back
// soon. Outside stoppable work the token is empty and nothing ever stops.
// Concurrent loops hand the caller's token to the threads that help them.
namespace Stopping {

std::stop_token current();
bool requested();
// Throws WorkStopped when the current work's stop was asked for.
void check();

// Makes `token` the calling thread's current token for the scope's lifetime.
class Scope
{
public:
    explicit Scope(std::stop_token token);
    ~Scope();
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;

private:
    std::stop_token m_previous;
};

// Asks the current token only every `period` calls: for loops whose steps
// cost little next to reading a shared flag.
class Sampler
{
public:
    explicit Sampler(unsigned period = 256)
        : m_period(period)
    { }
    void check()
    {
        if (++m_count >= m_period) {
            m_count = 0;
            Stopping::check();
        }
    }

private:
    unsigned m_period;
    unsigned m_count = 0;
};

} // namespace Stopping

} // namespace vantrel
