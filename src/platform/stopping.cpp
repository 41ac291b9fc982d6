/*
 * Keeps each thread's current stop token in a thread-local; Scope installs one for its lifetime
 * and restores the previous token on exit, so scopes nest.
 */
#include "stopping.h"

#include <utility>

namespace vantrel::Stopping {

namespace {

thread_local std::stop_token t_current;

} // namespace

std::stop_token current() { return t_current; }

bool requested() { return t_current.stop_requested(); }

void check()
{
    if (t_current.stop_requested())
        throw WorkStopped();
}

Scope::Scope(std::stop_token token)
    : m_previous(std::exchange(t_current, std::move(token)))
{ }

Scope::~Scope() { t_current = std::move(m_previous); }

} // namespace vantrel::Stopping
