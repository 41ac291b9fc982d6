// The Themes block: themes and their custom styles, and those no layout or
// layout object uses.
#include "query/querycontroller.h"
#include "reportcard/blocks/blockhelpers.h"
#include "reportcard/reportcardaggregator.h"

namespace vantrel {

namespace {

using namespace Qt::StringLiterals;
using namespace reportcard;

void collectThemes(const Card &card, Card::DatumCommon &datum)
{
    // Themes are stored even when no query controller is present. In that case the style lists
    // stay empty.
    const BrowserItemList themes = card.resultsFor(K::themes, datum);
    BrowserItemList styles;
    if (QueryController *controller = card.myQueryController) {
        for (const BrowserItemPtr &theme : themes) {
            // Asks the controller for each theme's custom styles, one theme at a time.
            const BrowserItemList found = controller->childrenForBrowserItem(theme->xmlNode, K::themeCustomStyles);
            // A result whose first item is the nothing-found marker means the theme has no styles,
            // and it is skipped. The isEmpty test comes first so that first() is never called on
            // an empty list.
            if (!found.isEmpty() && found.first()->code != K::nothingfoundindicator)
                styles += found;
        }
        // The style index was built before the blocks, so this only reads it.
        controller->fillCustomStyleDetailData(styles);
    }
    // Compares against the text "0", so only a count given exactly as "0" marks a theme or style
    // as unused.
    const QLatin1StringView zero("0");
    Card::KeyValueStore &store = datum.keyValueStore;
    store.insert(u"themes"_s, themes);
    // A theme counts as unused when its THEME_LayoutCount detail is "0".
    store.insert(u"themesUnused"_s,
        itemsWhere(themes, [zero](const BrowserItem &theme) { return detailIs(theme, u"THEME_LayoutCount"_s, zero); }));
    store.insert(u"customStyles"_s, styles);
    // A style counts as unused when its THEMECUSTOMSTYLE_LayoutObjectCount is "0". Styles with a
    // blank count do not match, so they stay out of this list.
    store.insert(u"customStylesUnused"_s, itemsWhere(styles, [zero](const BrowserItem &style) {
        return detailIs(style, u"THEMECUSTOMSTYLE_LayoutObjectCount"_s, zero);
    }));
    Card::tagDatumItems(datum);
}

// Shared by both style rows; the unused row appends a note to it.
const QString kStyleHelp
    = u"A high number of styles can cause a known FileMaker performance issue in the layout design interface."_s;

// The unused-styles row takes customStyles as its base, so it is a share of styles. The styles row
// takes themes as its base, which matches its styles-per-theme label.
const QList<Card::RowSpec> kRows {
    { .figure = Figure::count,
        .title = u"Theme Count"_s,
        .id = u"themes"_s,
        .itemName = u"Themes"_s,
        .query = K::themes,
        .help = u"Large numbers of themes suggest either inconsistent styling of layouts, or multiple generations of "
                u"design language present in the system.  Either one may pose a support challenge."_s,
        .label = u"themes per file average"_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Unused"_s,
        .id = u"themesUnused"_s,
        .itemName = u"Themes Unused"_s,
        .query = K::themes,
        .base = u"themes"_s,
        .help = u"A high number of unused themes may contribute to an large total style count, which can cause a known "
                u"FileMaker performance issue in the layout design interface."_s,
        .label = u"of themes are unused"_s },
    { .figure = Figure::ratio,
        .title = u"Styles"_s,
        .id = u"customStyles"_s,
        .itemName = u"Custom Styles"_s,
        .query = K::themeCustomStyles,
        .base = u"themes"_s,
        .help = kStyleHelp,
        .label = u"styles per theme"_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Unused"_s,
        .id = u"customStylesUnused"_s,
        .itemName = u"Custom Styles Unused"_s,
        .query = K::themeCustomStyles,
        .base = u"customStyles"_s,
        .help = kStyleHelp
            + u"<br>Note: The usage of 'Layout Part Styles' can not be determined, due to information which is not "
              u"available in the Database Design Report.  Though their usage is blank, they are not counted as "
              u"'Unused' for the purposes of this metric."_s,
        .label = u"of custom styles are unused"_s },
};

} // namespace

ReportCardAggregator::BlockPtr ReportCardAggregator::generateThemesBlock(const XmlNodeList &nodes)
{
    // Builds the frame, collecting each file's themes and styles, and renders the Themes block.
    return runBlockFrame(nodes, [this](DatumCommon &datum) { collectThemes(*this, datum); }).block(u"Themes"_s, kRows);
}

} // namespace vantrel
