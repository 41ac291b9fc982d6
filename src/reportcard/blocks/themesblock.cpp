// The Themes block: themes and their custom styles, and those no layout or
// layout object uses.
#include "query/querycontroller.h"
#include "reportcard/blocks/blockhelpers.h"
#include "reportcard/reportcardaggregator.h"

namespace vantrel {

using namespace reportcard;

ReportCardAggregator::BlockPtr ReportCardAggregator::generateThemesBlock(const XmlNodeList &nodes)
{
    using K = XMLQueryType;
    const BlockFrame frame = runBlockFrame(nodes, [this](DatumCommon &datum) {
        const BrowserItemList themes = resultsFor(K::themes, datum);
        BrowserItemList styles;
        if (myQueryController) {
            for (const BrowserItemPtr &theme : themes) {
                const BrowserItemList found
                    = myQueryController->childrenForBrowserItem(theme->xmlNode, K::themeCustomStyles);
                if (!found.isEmpty() && found.first()->code != K::nothingfoundindicator)
                    styles += found;
            }
            // The style index was built before the blocks, so this only reads it.
            myQueryController->fillCustomStyleDetailData(styles);
        }
        const QLatin1StringView zero("0");
        KeyValueStore &store = datum.keyValueStore;
        store.insert(QStringLiteral("themes"), themes);
        store.insert(QStringLiteral("themesUnused"), itemsWhere(themes, [zero](const BrowserItem &theme) {
            return detailIs(theme, QStringLiteral("THEME_LayoutCount"), zero);
        }));
        store.insert(QStringLiteral("customStyles"), styles);
        store.insert(QStringLiteral("customStylesUnused"), itemsWhere(styles, [zero](const BrowserItem &style) {
            return detailIs(style, QStringLiteral("THEMECUSTOMSTYLE_LayoutObjectCount"), zero);
        }));
        tagDatumItems(datum);
    });

    const QString styleHelp = QStringLiteral(
        "A high number of styles can cause a known FileMaker performance issue in the layout design interface.");
    auto block = std::make_shared<Block>(QStringLiteral("Themes"));
    block->rows.append(
        frame.countRow(QStringLiteral("Theme Count"), QStringLiteral("themes"), QStringLiteral("Themes"), K::themes,
            QStringLiteral("Large numbers of themes suggest either inconsistent styling of layouts, or multiple "
                           "generations of design language present in the system.  Either one may pose a support "
                           "challenge."),
            QStringLiteral("themes per file average")));
    block->rows.append(frame.percentRow(indentSpaces + QStringLiteral("Unused"), QStringLiteral("themesUnused"),
        QStringLiteral("Themes Unused"), K::themes, QStringLiteral("themes"),
        QStringLiteral("A high number of unused themes may contribute to an large total style count, which can cause "
                       "a known FileMaker performance issue in the layout design interface."),
        QStringLiteral("of themes are unused")));
    block->rows.append(
        frame.ratioRow(QStringLiteral("Styles"), QStringLiteral("customStyles"), QStringLiteral("Custom Styles"),
            K::themeCustomStyles, QStringLiteral("themes"), styleHelp, QStringLiteral("styles per theme")));
    block->rows.append(frame.percentRow(indentSpaces + QStringLiteral("Unused"), QStringLiteral("customStylesUnused"),
        QStringLiteral("Custom Styles Unused"), K::themeCustomStyles, QStringLiteral("customStyles"),
        styleHelp
            + QStringLiteral("<br>Note: The usage of 'Layout Part Styles' can not be determined, due to information "
                             "which is not available in the Database Design Report.  Though their usage is blank, "
                             "they are not counted as 'Unused' for the purposes of this metric."),
        QStringLiteral("of custom styles are unused")));
    return block;
}

} // namespace vantrel
