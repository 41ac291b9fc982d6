/*
 * Builds clipboard payloads from browser items. clipboardFamilyForKind sorts each item's query
 * kind into a family, and that family decides both the document text and the flavours written.
 * fileMakerClipboardContents is the main path: itemsOfFirstFamily narrows the selection,
 * fileMakerClipboardDocument builds the text, and the family then picks the flavours. Custom menu
 * families get UTF-16 and UTF-8 text, Plain gets a bare string, and every other family gets its
 * two snippet flavour names. xmlTextClipboardString and xmlTextClipboardContents are a separate
 * path that wraps items of every family in the application's own snippet element and writes a
 * string only.
 */
#include "export/fmclipboard.h"

#include "export/custommenutransfer.h"
#include "model/htmlescape.h"

namespace vantrel {

namespace {

// Appended after every element by joinedElementText, so n joined elements give text ending in a
// carriage return with exactly n of them.
const QChar kCarriageReturn(0x0D);

// Shared prologue of the three custom menu documents. Its membercount stays 1 because each
// document holds exactly one catalog or list element, which carries its own count.
const QString kTransferHead = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-16\"?>"
                                             "<FMObjectTransfer version=\"1\" source=\"17.0.1\" membercount=\"1\">");

// Wraps already-joined element text for the table, field, script, step, value list and custom
// function families; empty input still yields the bare snippet element.
QString objectListSnippet(const QString &joined)
{
    return QStringLiteral("<fmxmlsnippet type=\"FMObjectList\">") + joined + QStringLiteral("</fmxmlsnippet>");
}

} // namespace

// Every kind not listed, including any kind added to XMLQueryType later, falls to Plain and so
// copies as unwrapped text. SHADOW and flat variants share their base family.
ClipboardFamily clipboardFamilyForKind(XMLQueryType code)
{
    using T = XMLQueryType;
    switch (code) {
    case T::table:
        return ClipboardFamily::Table;
    case T::tableField:
    case T::tableFieldText:
    case T::tableFieldNumber:
    case T::tableFieldDate:
    case T::tableFieldTime:
    case T::tableFieldTimeStamp:
    case T::tableFieldCalculation:
    case T::tableFieldSummary:
    case T::tableFieldContainer:
    case T::tableFieldTextSHADOW:
    case T::tableFieldNumberSHADOW:
    case T::tableFieldDateSHADOW:
    case T::tableFieldTimeSHADOW:
    case T::tableFieldTimeStampSHADOW:
    case T::tableFieldCalculationSHADOW:
    case T::tableFieldSummarySHADOW:
    case T::tableFieldContainerSHADOW:
    case T::tableFieldSHADOW:
    case T::fieldFlat:
        return ClipboardFamily::Fields;
    case T::script:
    case T::scriptGroup:
    case T::scriptSeparator:
    case T::scriptFlat:
        return ClipboardFamily::Scripts;
    case T::step:
        return ClipboardFamily::ScriptSteps;
    case T::layoutObject:
    case T::layoutObjectOther:
    case T::layoutObjectField:
    case T::layoutObjectGroupButton:
    case T::layoutObjectLine:
    case T::layoutObjectRect:
    case T::layoutObjectRRect:
    case T::layoutObjectOval:
    case T::layoutObjectText:
    case T::layoutObjectPortal:
    case T::layoutObjectExternalObject:
    case T::layoutObjectTabControl:
    case T::layoutObjectTabPanel:
    case T::layoutObjectSlideControl:
    case T::layoutObjectSlidePanel:
    case T::layoutObjectButtonObj:
    case T::layoutObjectPopover:
    case T::layoutObjectPopoverButton:
    case T::layoutObjectButtonBar:
    case T::layoutObjectGraphic:
    case T::layoutObjectChart:
    case T::layoutObjectWebViewer:
    case T::layoutObjectFlat:
        return ClipboardFamily::LayoutObjects;
    case T::valueList:
    case T::valueListField:
    case T::valueListRemote:
        return ClipboardFamily::ValueLists;
    case T::customFunction:
        return ClipboardFamily::CustomFunctions;
    case T::customMenuSet:
        return ClipboardFamily::CustomMenuSets;
    case T::customMenu:
        return ClipboardFamily::CustomMenus;
    case T::menuItem:
        return ClipboardFamily::CustomMenuItems;
    default:
        return ClipboardFamily::Plain;
    }
}

QString clipboardFamilyName(ClipboardFamily family)
{
    switch (family) {
    case ClipboardFamily::Table:
        return QStringLiteral("table");
    case ClipboardFamily::Fields:
        return QStringLiteral("fields");
    case ClipboardFamily::Scripts:
        return QStringLiteral("scripts");
    case ClipboardFamily::ScriptSteps:
        return QStringLiteral("scriptSteps");
    case ClipboardFamily::LayoutObjects:
        return QStringLiteral("layoutObjects");
    case ClipboardFamily::ValueLists:
        return QStringLiteral("valueLists");
    case ClipboardFamily::CustomFunctions:
        return QStringLiteral("customFunctions");
    case ClipboardFamily::CustomMenuSets:
        return QStringLiteral("customMenuSets");
    case ClipboardFamily::CustomMenus:
        return QStringLiteral("customMenus");
    case ClipboardFamily::CustomMenuItems:
        return QStringLiteral("customMenuItems");
    case ClipboardFamily::Plain:
        return QStringLiteral("plain");
    }
    // Reached only for a value outside the enumerators.
    return {};
}

// Only the seven snippet families have names; the custom menu families and Plain get an empty
// list.
QStringList snippetFlavourNames(ClipboardFamily family)
{
    // Each list is the prefixed code first, then the dynamic name; fileMakerClipboardContents
    // keeps this order when it appends the flavours.
    const auto pair = [](const char *code, const char *dynamic) {
        return QStringList { QStringLiteral("CorePasteboardFlavorType ") + QLatin1String(code),
            QLatin1String(dynamic) };
    };
    switch (family) {
    case ClipboardFamily::Table:
        return pair("0x584D5442", "dyn.ah62d4rv4gk8zuxnykk");
    case ClipboardFamily::Fields:
        return pair("0x584D4644", "dyn.ah62d4rv4gk8zuxngku");
    case ClipboardFamily::Scripts:
        return pair("0x584D5343", "dyn.ah62d4rv4gk8zuxnxkq");
    case ClipboardFamily::ScriptSteps:
        return pair("0x584D5353", "dyn.ah62d4rv4gk8zuxnxnq");
    case ClipboardFamily::LayoutObjects:
        return pair("0x584D4C32", "dyn.ah62d4rv4gk8zuxnqgk");
    case ClipboardFamily::ValueLists:
        return pair("0x584D564C", "dyn.ah62d4rv4gk8zuxn0mu");
    case ClipboardFamily::CustomFunctions:
        return pair("0x584D464E", "dyn.ah62d4rv4gk8zuxngm2");
    default:
        return {};
    }
}

// Null items and items with a null xmlNode add neither text nor separator: for A, a node-less
// item, then C, the result is "A\rC\r".
QString joinedElementText(const BrowserItemList &items)
{
    QString text;
    for (const BrowserItemPtr &item : items) {
        if (item && !item->xmlNode.isNull())
            text += clipboardElementText(item->xmlNode) + kCarriageReturn;
    }
    return text;
}

// Only the first item sets the family, and a null first item yields an empty list even if later
// items are valid. Example: [script, field, scriptGroup] keeps the script and the scriptGroup.
BrowserItemList itemsOfFirstFamily(const BrowserItemList &items)
{
    if (items.isEmpty() || !items.first())
        return {};
    const ClipboardFamily family = clipboardFamilyForKind(items.first()->code);
    BrowserItemList kept;
    for (const BrowserItemPtr &item : items) {
        if (item && clipboardFamilyForKind(item->code) == family)
            kept.append(item);
    }
    return kept;
}

// Does no filtering of its own: later items of another family are still joined into the first
// item's document, so mixed lists should pass through itemsOfFirstFamily first.
QString fileMakerClipboardDocument(const BrowserItemList &items)
{
    if (items.isEmpty() || !items.first())
        return {};
    switch (clipboardFamilyForKind(items.first()->code)) {
    case ClipboardFamily::Table: {
        // Every exact "<FieldCatalog>" and "</FieldCatalog>" tag anywhere in the joined text is
        // removed, while its children stay where they were.
        QString document = objectListSnippet(joinedElementText(items));
        document.remove(QStringLiteral("<FieldCatalog>"));
        document.remove(QStringLiteral("</FieldCatalog>"));
        return document;
    }
    case ClipboardFamily::Scripts: {
        // Likewise every StepList tag is removed, leaving its step elements directly inside the
        // surrounding element.
        QString document = objectListSnippet(joinedElementText(items));
        document.remove(QStringLiteral("<StepList>"));
        document.remove(QStringLiteral("</StepList>"));
        return document;
    }
    case ClipboardFamily::Fields:
    case ClipboardFamily::ScriptSteps:
    case ClipboardFamily::ValueLists:
    case ClipboardFamily::CustomFunctions:
        return objectListSnippet(joinedElementText(items));
    case ClipboardFamily::LayoutObjects:
        // Unlike the other snippet families, this one carries an XML declaration and a Layout
        // wrapper around the joined elements.
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><fmxmlsnippet type=\"LayoutObjectList\">"
                              "<Layout>")
            + joinedElementText(items) + QStringLiteral("</Layout></fmxmlsnippet>");
    case ClipboardFamily::CustomMenuSets: {
        const ClipboardXMLList sets = customMenuSetClipboardXML(items);
        // membercount comes from the helper's own count, not from items.size(), so it matches the
        // elements actually written.
        return kTransferHead + QStringLiteral("<CustomMenuSetCatalog membercount=\"") + QString::number(sets.count)
            + QStringLiteral("\">") + sets.text + QStringLiteral("</CustomMenuSetCatalog></FMObjectTransfer>");
    }
    case ClipboardFamily::CustomMenus: {
        const ClipboardXMLList menus = clipboardXMLForItems(items, customMenuClipboardXML);
        QString index
            = QStringLiteral("<PasteIndexList membercount=\"") + QString::number(menus.count) + QStringLiteral("\">");
        for (const QString &id : menus.ids)
            index += QStringLiteral("<Object id=\"") + escapeForHTMLAttribute(id) + QStringLiteral("\"></Object>");
        index += QStringLiteral("</PasteIndexList>");
        return kTransferHead + QStringLiteral("<CustomMenuCatalog membercount=\"") + QString::number(menus.count)
            + QStringLiteral("\">") + menus.text + QStringLiteral("</CustomMenuCatalog>") + index
            + QStringLiteral("</FMObjectTransfer>");
    }
    case ClipboardFamily::CustomMenuItems: {
        const ClipboardXMLList menuItems = clipboardXMLForItems(items, menuItemClipboardXML);
        // Menu items get no paste index, only the counted list.
        return kTransferHead + QStringLiteral("<MenuItemList membercount=\"") + QString::number(menuItems.count)
            + QStringLiteral("\">") + menuItems.text + QStringLiteral("</MenuItemList></FMObjectTransfer>");
    }
    case ClipboardFamily::Plain:
        // Plain copies the joined text with no wrapper, separators included.
        return joinedElementText(items);
    }
    // Reached only for a family value outside the enumerators.
    return {};
}

QByteArray utf16WithByteOrderMark(const QString &text)
{
    const QString withMark = QChar(QChar::ByteOrderMark) + text;
    // Copies the raw UTF-16 code units, two bytes each, mark included: "ab" becomes 3 units, which
    // is 6 bytes.
    return QByteArray(reinterpret_cast<const char *>(withMark.utf16()), withMark.size() * qsizetype(sizeof(char16_t)));
}

std::optional<PasteboardContents> fileMakerClipboardContents(const BrowserItemList &allItems)
{
    const BrowserItemList items = itemsOfFirstFamily(allItems);
    // No items after narrowing (an empty list or a null first item) gives none, so nothing is
    // written.
    if (items.isEmpty())
        return std::nullopt;
    // items.first() is non-null here because itemsOfFirstFamily keeps only non-null items.
    const ClipboardFamily family = clipboardFamilyForKind(items.first()->code);
    const QString document = fileMakerClipboardDocument(items);
    PasteboardContents contents;
    switch (family) {
    case ClipboardFamily::CustomMenuSets:
    case ClipboardFamily::CustomMenus:
    case ClipboardFamily::CustomMenuItems: {
        // The same UTF-16 bytes go under two flavour names, next to a UTF-8 copy and the string.
        const QByteArray utf16 = utf16WithByteOrderMark(document);
        contents.flavours = { { kUtf16PlainTextFlavour, utf16 }, { kUtf8PlainTextFlavour, document.toUtf8() },
            { kUnicodeTextCoreFlavour, utf16 } };
        contents.string = document;
        break;
    }
    case ClipboardFamily::Plain:
        // Plain sets no flavours, only the string.
        contents.string = document;
        break;
    default: {
        // Each snippet family writes one UTF-8 encoding under each of its names and sets no
        // string.
        const QByteArray utf8 = document.toUtf8();
        for (const QString &name : snippetFlavourNames(family))
            contents.flavours.append({ name, utf8 });
        break;
    }
    }
    return contents;
}

std::optional<QString> xmlTextClipboardString(const BrowserItemList &items)
{
    // Unlike the FileMaker path, items of every family are kept; since the joined text ends with a
    // carriage return, the closing tag follows the last separator.
    const QString joined = joinedElementText(items);
    if (joined.isEmpty())
        return std::nullopt;
    return QStringLiteral("<fmxmlsnippet type=\"VantrelObjectList\">\n") + joined + QStringLiteral("</fmxmlsnippet>");
}

std::optional<PasteboardContents> xmlTextClipboardContents(const BrowserItemList &items)
{
    std::optional<QString> text = xmlTextClipboardString(items);
    if (!text)
        return std::nullopt;
    PasteboardContents contents;
    // Only the string is set; no flavours are written.
    contents.string = std::move(text);
    return contents;
}

} // namespace vantrel
