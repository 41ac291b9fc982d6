// The File Access Authorizations block: the authorizations, outbound and
// inbound.
#include "reportcard/blocks/blockhelpers.h"
#include "reportcard/reportcardaggregator.h"

namespace vantrel {

namespace {

using namespace Qt::StringLiterals;
using namespace reportcard;

// Splits the authorizations by each item's code. An item whose code is neither outbound nor
// inbound counts only in the total, so the two shares need not add up to 100 %.
void collectFileAccess(const Card &card, Card::DatumCommon &datum)
{
    const BrowserItemList authorizations = card.resultsFor(K::authorizedFileAccess, datum);
    // Captures the list by reference. This is safe because the lambda is called only inside this
    // function.
    auto ofKind = [&authorizations](XMLQueryType kind) {
        return itemsWhere(authorizations, [kind](const BrowserItem &item) { return item.code == kind; });
    };
    datum.keyValueStore.insert(u"FAA_authorizedFileAccess"_s, authorizations);
    datum.keyValueStore.insert(u"FAA_outboundAuthorizations"_s, ofKind(K::outboundAuthorization));
    datum.keyValueStore.insert(u"FAA_inboundAuthorizations"_s, ofKind(K::inboundAuthorization));
    Card::tagDatumItems(datum);
}

// The same help text is shared by the outbound and inbound rows.
const QString kDirectionHelp
    = u"If you have both relevant databases in your database design report, each designated access authorization "
      u"should appear twice.  Once as an outbound authorization in the file where it was defined, and once as an "
      u"inbound authorization in the external file that was referenced."_s;

// One total count row, followed by the outbound and inbound shares, both measured against that
// total.
const QList<Card::RowSpec> kRows {
    { .figure = Figure::count,
        .title = u"File Access Authorizations"_s,
        .id = u"FAA_authorizedFileAccess"_s,
        .itemName = u"File Access Authorizations"_s,
        .query = K::authorizedFileAccess,
        .help = u"File access authorizations are powerful for restricting access to particular files, but can lead "
                u"to a development challenge when trying to do something necessary which nonetheless violates those "
                u"restrictions."_s,
        .label = u"file access authorizations per file"_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Outbound"_s,
        .id = u"FAA_outboundAuthorizations"_s,
        .itemName = u"Outbound File Access Authorizations"_s,
        .query = K::outboundAuthorization,
        .base = u"FAA_authorizedFileAccess"_s,
        .help = kDirectionHelp,
        .label = u"of file access authorizations are outbound"_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Inbound"_s,
        .id = u"FAA_inboundAuthorizations"_s,
        .itemName = u"Inbound File Access Authorizations"_s,
        .query = K::inboundAuthorization,
        .base = u"FAA_authorizedFileAccess"_s,
        .help = kDirectionHelp,
        .label = u"of file access authorizations are inbound"_s },
};

} // namespace

// Runs collectFileAccess on each file's datum, then builds the block from kRows.
ReportCardAggregator::BlockPtr ReportCardAggregator::generateFileAccessBlock(const XmlNodeList &nodes)
{
    return runBlockFrame(nodes, [this](DatumCommon &datum) {
        collectFileAccess(*this, datum);
    }).block(u"File Access Authorizations"_s, kRows);
}

} // namespace vantrel
