/*
 * Keeps the process-wide pasteboard pointer in an atomic, null until setInstance stores one.
 */
#include "pasteboard.h"

#include <atomic>

namespace vantrel {

namespace {
std::atomic<Pasteboard *> g_pasteboard { nullptr };
}

Pasteboard *Pasteboard::instance() { return g_pasteboard.load(); }

void Pasteboard::setInstance(Pasteboard *pasteboard) { g_pasteboard.store(pasteboard); }

} // namespace vantrel
