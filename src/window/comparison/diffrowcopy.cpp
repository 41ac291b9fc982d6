#include "window/comparison/diffrowcopy.h"

#include "export/fmclipboard.h"
#include "model/xpathhelpers.h"

namespace vantrel {

namespace {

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
        if (!isDiffElementRowKind(row.code))
            return {};
        return { BrowserItem::create(attributeValue(node, "name"), row.code, node, {}) };
    }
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
    return !items.isEmpty() && clipboardFamilyForKind(items.first()->code) != ClipboardFamily::Plain;
}

std::optional<PasteboardContents> diffRowClipboardContents(const DiffBrowserItem &row, DiffRowCopy what)
{
    if (!diffRowCanCopy(row, what))
        return std::nullopt;
    return fileMakerClipboardContents(diffRowCopyItems(row, what));
}

} // namespace vantrel
