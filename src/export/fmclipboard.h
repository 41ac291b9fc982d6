#pragma once

#include "model/browseritem.h"
#include "model/xmlquerytype.h"
#include "platform/pasteboard.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

namespace vantrel {

// The forms in which FileMaker Pro takes DDR elements from the pasteboard,
// chosen by the kind of the first item copied.
enum class ClipboardFamily {
    Table,
    Fields,
    Scripts,
    ScriptSteps,
    LayoutObjects,
    ValueLists,
    CustomFunctions,
    CustomMenuSets,
    CustomMenus,
    CustomMenuItems,
    Plain, // every other kind: the joined text as a plain string
};

ClipboardFamily clipboardFamilyForKind(XMLQueryType code);
QString clipboardFamilyName(ClipboardFamily family);

// The transfer flavours' names, and the platform's plain string type.
inline const QString kUtf16PlainTextFlavour = QStringLiteral("public.utf16-plain-text");
inline const QString kUtf8PlainTextFlavour = QStringLiteral("public.utf8-plain-text");
inline const QString kUnicodeTextCoreFlavour = QStringLiteral("CorePasteboardFlavorType 0x75747874");

// The two flavour names ("CorePasteboardFlavorType ..." and "dyn. ...") of a
// snippet family; empty for the other families.
QStringList snippetFlavourNames(ClipboardFamily family);

// The serialisations of the items' elements in list order, each followed by
// a carriage return; items without an element add nothing.
QString joinedElementText(const BrowserItemList &items);

// The items a FileMaker copy takes: those of the first item's family, in
// order, so a mixed selection never wraps one family's elements in another's
// document.
BrowserItemList itemsOfFirstFamily(const BrowserItemList &items);

// The FileMaker document of the items (the first item's family decides), as
// text; for the custom menu families with the utf-16 declaration.
QString fileMakerClipboardDocument(const BrowserItemList &items);

// Everything a FileMaker copy writes; none for an empty list (the pasteboard
// then keeps its contents).
std::optional<PasteboardContents> fileMakerClipboardContents(const BrowserItemList &items);

// The application's own snippet of the items' XML text; none when the joined
// text is empty.
std::optional<QString> xmlTextClipboardString(const BrowserItemList &items);
std::optional<PasteboardContents> xmlTextClipboardContents(const BrowserItemList &items);

// A byte-order mark and the text in the machine's byte order.
QByteArray utf16WithByteOrderMark(const QString &text);

} // namespace vantrel
