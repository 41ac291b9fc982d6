/*
 * Gives each DocumentMemos a process-wide serial counted from 1, deletes every published holder
 * with it, and hands each memo type its own slot index.
 */
#include "model/documentmemos.h"

#include <QtCore/QtGlobal>

namespace vantrel {

namespace {

std::uint64_t nextSerial()
{
    static std::atomic<std::uint64_t> last { 0 };
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace

DocumentMemos::DocumentMemos() : m_serial(nextSerial()) {}

DocumentMemos::~DocumentMemos()
{
    for (std::atomic<Holder *> &slot : m_slots)
        delete slot.load(std::memory_order_acquire);
}

std::size_t DocumentMemos::nextKind()
{
    static std::atomic<std::size_t> kinds { 0 };
    const std::size_t kind = kinds.fetch_add(1, std::memory_order_relaxed);
    // A kind past kKinds would index beyond m_slots, so it stops the process instead.
    if (kind >= kKinds)
        qFatal("DocumentMemos: more kinds of memo than slots");
    return kind;
}

} // namespace vantrel
