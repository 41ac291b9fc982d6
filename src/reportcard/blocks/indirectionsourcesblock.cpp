// The Potential Indirection Sources block, over the solution-wide analysis
// the basic counts ran.
#include "reportcard/blocks/blockhelpers.h"
#include "reportcard/reportcardaggregator.h"

namespace vantrel {

namespace {

using namespace Qt::StringLiterals;
using namespace reportcard;

// The sources of every category but the closing "All Indirection Sources".
void collectIndirectionSources(const Card &card, Card::DatumCommon &datum)
{
    // Gathers the children of every kept category into one flat list; a child that sits under two
    // kept categories is appended once for each.
    BrowserItemList sources;
    for (const BrowserItemPtr &category : card.resultsFor(K::indirectionSources, datum)) {
        // Three kinds of category are skipped: the one named All Indirection Sources, one with no
        // children, and one whose first child carries the K::nothingfoundindicator code. Only the
        // first child is checked for that code.
        if (category->name == u"All Indirection Sources" || category->children.isEmpty()
            || category->children.first()->code == K::nothingfoundindicator)
            continue;
        sources += category->children;
    }
    // The key matches the id of the only row in kRows, so that row counts and lists this file's
    // sources.
    datum.keyValueStore.insert(u"IS_indirectionSources"_s, sources);
    Card::tagDatumItems(datum);
}

const QList<Card::RowSpec> kRows {
    { .figure = Figure::count,
        .title = u"Indirection Sources"_s,
        .id = u"IS_indirectionSources"_s,
        .itemName = u"Indirection Sources"_s,
        .query = K::indirectionSources,
        .help = u"Indirection can be an extremely powerful tool, but has 2 potential issues.  One: it can cause a "
                u"maintenance issue by referencing objects (Layouts, Fields, Table Occurrences, etc) without using a "
                u"validated reference.  Renaming or reordering these objects may cause the indirection to break.  "
                u"Two: It is difficult programatically to identify when indirection is explicitly occurring.  Here "
                u"Vantrel collects information about calculation functions, script steps, and other items that can "
                u"potentially cause an indirection issue."_s,
        .label = u"potential indirection sources per file"_s },
};

} // namespace

ReportCardAggregator::BlockPtr ReportCardAggregator::generateIndirectionSourcesBlock(const XmlNodeList &nodes)
{
    // The lambda fills the store of the datum it is handed; block() then builds the rows of kRows
    // from those stores.
    return runBlockFrame(nodes, [this](DatumCommon &datum) {
        collectIndirectionSources(*this, datum);
    }).block(u"Potential Indirection Sources"_s, kRows);
}

} // namespace vantrel
