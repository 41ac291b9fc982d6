/*
 * Builds the browser items of a theme and fills the detail data of its custom styles. A style's
 * layout-object count comes from the shared theme-style index that References builds, looked up
 * with the same "file//themeId//styleName" key. A style the index does not list is shown as a
 * layout-part style when its text has a line starting "part."; otherwise it is shown with a count
 * of zero.
 */
#include "query/querycontroller.h"

#include "model/xpathhelpers.h"
#include "platform/logging.h"
#include "query/references/references.h"

namespace vantrel {

namespace {

// True when a line of the text (split at line feeds) begins with "part.":
// the style sheet of a layout part rather than of an object.
bool anyLineStartsWithPart(const QString &text)
{
    // An empty text has no lines to test.
    if (text.isEmpty())
        return false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("part.")))
            return true;
    }
    return false;
}

} // namespace

// Replaces each item's detail data with detailDataForBrowserItem's result before adding the style
// keys, so earlier values under those keys do not survive. Null items are skipped. An item without
// a node gets a count of "0" but still gets its children.
void QueryController::fillCustomStyleDetailData(const BrowserItemList &items)
{
    if (items.isEmpty())
        return;
    const QString countKey = QStringLiteral("THEMECUSTOMSTYLE_LayoutObjectCount");
    const QString warningKey = QStringLiteral("THEMECUSTOMSTYLE_LayoutPartWarning");
    const QString themeNameKey = QStringLiteral("THEMECUSTOMSTYLE_ThemeName");

    for (const BrowserItemPtr &item : items) {
        if (!item)
            continue;
        item->setDetailData(detailDataForBrowserItem(*item));
        const XmlNode style = item->xmlNode;
        if (!style) {
            item->detailData.insert(countKey, QStringLiteral("0"));
        } else {
            const QString fileName = xpathFirstStringValue(style, "/FMPReport/File/@name");
            // "./../../@id" climbs from the Style through CustomStyles to the theme, matching the
            // theme id that the index keys use.
            const QString themeId = xpathFirstStringValue(style, "./../../@id");
            const QString themeName = sharedAttributeValue(style.parent().parent(), "name");
            const QString styleName = xpathFirstStringValue(style, "./@name");
            const QString key = fileName + QStringLiteral("//") + themeId + QStringLiteral("//") + styleName;
            // The first call builds the index; later calls, including one per item in this loop,
            // get a copy of the cached map.
            const QMap<QString, XmlNodeList> index = references().buildUniversalIndexForThemeStyles();

            item->detailData.insert(warningKey, QString());
            item->detailData.insert(themeNameKey, themeName);
            const auto found = index.constFind(key);
            // A listed style's count is the number of layout objects that use it.
            if (found != index.cend()) {
                item->detailData.insert(countKey, QString::number(found->size()));
            } else if (anyLineStartsWithPart(style.stringValue())) {
                item->detailData.insert(countKey, QString());
                item->detailData.insert(warningKey, QStringLiteral("Layout Part Style"));
            } else {
                item->detailData.insert(countKey, QStringLiteral("0"));
            }
        }
        item->setChildren(batchChildrenForXMLQuery(item->code, style));
        item->detailsPulled = true;
    }
}

// "Default Styles" and "Layout References" are always present. "Custom Styles" is added only when
// the theme has at least one CustomStyles/Style.
BrowserItemList QueryController::buildBrowserItemArrayForTheme(const XmlNode &themeNode)
{
    qCDebug(lcQuery).noquote() << QStringLiteral("buildBrowserItemArrayForTheme: - Start '") + themeNode.name()
            + QStringLiteral("'");
    const std::weak_ptr<QueryController> self = weak_from_this();
    BrowserItemList items;
    items.append(
        BrowserItem::create(QStringLiteral("Default Styles"), XMLQueryType::themeDefaultStyle, themeNode, self));
    if (!xpathNodes(themeNode, "./CustomStyles/Style").isEmpty())
        items.append(
            BrowserItem::create(QStringLiteral("Custom Styles"), XMLQueryType::themeCustomStyles, themeNode, self));
    items.append(BrowserItem::create(QStringLiteral("Layout References"), XMLQueryType::references, themeNode, self));
    return items;
}

} // namespace vantrel
