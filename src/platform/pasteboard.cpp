#include "pasteboard.h"

#include "logging.h"

#include <atomic>

namespace vantrel {

namespace {
std::atomic<Pasteboard *> g_pasteboard { nullptr };
}

Pasteboard *Pasteboard::instance() { return g_pasteboard.load(); }

void Pasteboard::setInstance(Pasteboard *pasteboard) { g_pasteboard.store(pasteboard); }

void writeToPasteboard(const PasteboardContents &contents)
{
    if (Pasteboard *pasteboard = Pasteboard::instance()) {
        pasteboard->writeContents(contents);
        return;
    }
    qCInfo(lcAlerts) << "pasteboard write without a pasteboard:" << contents.flavours.size() << "flavours";
}

} // namespace vantrel
