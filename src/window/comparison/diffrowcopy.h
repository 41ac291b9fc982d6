#pragma once

#include "diff/diffbrowseritem.h"
#include "model/browseritem.h"
#include "platform/pasteboard.h"

#include <optional>

namespace vantrel {

// What a results row's "Copy Object" and "Copy Contents" copy: the element
// on the side the row shows (the original for a deleted element, the
// modified one otherwise), or the fields of a table, the steps of a script
// and the objects of a layout, each in the form FileMaker takes them from
// the clipboard, as the DDR window copies them, and as XML text for any
// other program, as the DDR window's "Copy XML Text" gives it.
enum class DiffRowCopy { Object, Contents };

XmlNode diffRowShownNode(const DiffBrowserItem &row);
BrowserItemList diffRowCopyItems(const DiffBrowserItem &row, DiffRowCopy what);
// False when the row's kind has no clipboard form or the side holds nothing.
bool diffRowCanCopy(const DiffBrowserItem &row, DiffRowCopy what);
std::optional<PasteboardContents> diffRowClipboardContents(const DiffBrowserItem &row, DiffRowCopy what);
// What the window's status line says after the copy, or why nothing was copied.
QString diffRowCopyStatusText(const DiffBrowserItem &row, DiffRowCopy what);

} // namespace vantrel
