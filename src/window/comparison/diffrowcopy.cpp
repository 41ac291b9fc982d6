/*
 * Works out what a comparison row's copy buttons would put on the clipboard, and builds both the
 * clipboard contents and the status message. Every path starts from diffRowShownNode, the side the
 * row shows, and from diffRowCopyItems. For Object that gives the node itself; for Contents it
 * gives the children matched by a per-kind XPath. diffRowCanCopy gates both the clipboard builder
 * and the status text, so they agree on when nothing is copied.
 */
#include "window/comparison/diffrowcopy.h"

#include "export/fmclipboard.h"
#include "model/xpathhelpers.h"

namespace vantrel {

namespace {

// Maps a row kind to the XPath, relative to its node, that selects its contents, and to the kind
// those children get as items.
struct ContentsRule {
    XMLQueryType parent;
    const char *path;
    XMLQueryType child;
};

// Layout objects nest inside groups and panels; the outermost ones carry the
// rest with them.
constexpr ContentsRule kContents[] = {
    { XMLQueryType::table, "./FieldCatalog/Field", XMLQueryType::tableField },
    { XMLQueryType::script, "./StepList/Step", XMLQueryType::step },
    { XMLQueryType::layout, ".//Object[not(ancestor::Object)]", XMLQueryType::layoutObject },
};

} // namespace

XmlNode diffRowShownNode(const DiffBrowserItem &row)
{
    // A deleted row shows its original side; any other row falls back to the original when its
    // modified node is null, and both may be null.
    if (row.type == ChangeType::Delete || row.xmlNodeMod.isNull())
        return row.xmlNodeOrig;
    return row.xmlNodeMod;
}

BrowserItemList diffRowCopyItems(const DiffBrowserItem &row, DiffRowCopy what)
{
    const XmlNode node = diffRowShownNode(row);
    if (node.isNull())
        return {};
    if (what == DiffRowCopy::Object) {
        // Kinds that are not element rows give nothing to copy as an object.
        if (!isDiffElementRowKind(row.code))
            return {};
        return { BrowserItem::create(attributeValue(node, "name"), row.code, node, {}) };
    }
    // Kinds without a rule give an empty list; so does a rule that matches no children, which
    // hides the Contents button.
    for (const ContentsRule &rule : kContents) {
        if (rule.parent != row.code)
            continue;
        BrowserItemList items;
        for (const XmlNode &child : xpathNodes(node, rule.path))
            items.append(BrowserItem::create(attributeValue(child, "name"), rule.child, child, {}));
        return items;
    }
    return {};
}

bool diffRowCanCopy(const DiffBrowserItem &row, DiffRowCopy what)
{
    const BrowserItemList items = diffRowCopyItems(row, what);
    // Only the first item's kind decides, so a list is copyable when that kind's clipboard family
    // is anything but Plain.
    return !items.isEmpty() && clipboardFamilyForKind(items.first()->code) != ClipboardFamily::Plain;
}

std::optional<PasteboardContents> diffRowClipboardContents(const DiffBrowserItem &row, DiffRowCopy what)
{
    if (!diffRowCanCopy(row, what))
        return std::nullopt;
    // itemsOfFirstFamily filters the list here and again in the status text, so the clipboard and
    // the count are made from the same items.
    const BrowserItemList items = itemsOfFirstFamily(diffRowCopyItems(row, what));
    std::optional<PasteboardContents> contents = fileMakerClipboardContents(items);
    // FileMaker reads its own flavours; a text editor takes the plain text.
    // The menu families already carry their document as that text.
    if (contents && !contents->string)
        contents->string = xmlTextClipboardString(items);
    return contents;
}

QString diffRowCopyStatusText(const DiffBrowserItem &row, DiffRowCopy what)
{
    // The row name is wrapped in curly quotes.
    const QString name = u'\u201C' + row.name + u'\u201D';
    if (!diffRowCanCopy(row, what))
        return QStringLiteral("Nothing to copy from %1.").arg(name);
    const QString ending = QStringLiteral(" copied for FileMaker and as XML text.");
    if (what == DiffRowCopy::Object)
        return name + ending;
    const BrowserItemList items = itemsOfFirstFamily(diffRowCopyItems(row, what));
    const qsizetype count = items.size();
    QString noun;
    // The noun follows the row's kind, and every kind other than table and script counts as layout
    // objects. Example: a script with 3 steps gives 3 steps of the quoted name, then the copied
    // ending.
    switch (row.code) {
    case XMLQueryType::table:
        noun = count == 1 ? QStringLiteral("field") : QStringLiteral("fields");
        break;
    case XMLQueryType::script:
        noun = count == 1 ? QStringLiteral("step") : QStringLiteral("steps");
        break;
    default:
        noun = count == 1 ? QStringLiteral("layout object") : QStringLiteral("layout objects");
        break;
    }
    return QStringLiteral("%1 %2 of %3").arg(count).arg(noun, name) + ending;
}

} // namespace vantrel
