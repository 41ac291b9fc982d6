#pragma once

#include "platform/pasteboard.h"

namespace vantrel {

// The general pasteboard over the system clipboard: each flavour name is a
// MIME type of one QMimeData, the string is its plain text.
class QtPasteboard : public Pasteboard
{
public:
    void writeContents(const PasteboardContents &contents) override;
};

// The installed pasteboard, or a QtPasteboard when none is installed.
Pasteboard &systemPasteboard();

} // namespace vantrel
