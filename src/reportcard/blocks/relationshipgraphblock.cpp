// The Relationship Graph block: table occurrences and relationships, and the
// relationships that are multi-predicate, sorted, cascading, auto-creating or
// broken.
#include "model/textcompare.h"
#include "reportcard/blocks/blockhelpers.h"
#include "reportcard/reportcardaggregator.h"

namespace vantrel {

namespace {

using namespace Qt::StringLiterals;
using namespace reportcard;

// Compared with detail values through detailIs for the sort, delete and create flags.
const QLatin1StringView kTrue("True");

// Two or more join predicates; a relationship whose count is missing or not a
// number has none to speak of.
bool hasSeveralPredicates(const BrowserItem &relationship)
{
    // For example, "3" gives true and "1" gives false, while "", "two" or a missing detail give no
    // number and so false.
    const std::optional<qint64> count = parseStrictInteger(relationship.detailData.value(u"RELATIONSHIP_Predicates"_s));
    return count && *count >= 2;
}

bool isDamaged(const BrowserItem &relationship)
{
    const auto found = relationship.detailData.constFind(u"RELATIONSHIP_BrokenPredicates"_s);
    // A missing detail counts as damaged, and so does any non-empty value; only a present, empty
    // detail counts as intact.
    return found == relationship.detailData.cend() || !found->isEmpty();
}

bool eitherSide(const BrowserItem &relationship, const char *left, const char *right)
{
    // True when either side's flag matches "True"; a relationship flagged on both sides still
    // counts once.
    return detailIs(relationship, QString::fromLatin1(left), kTrue)
        || detailIs(relationship, QString::fromLatin1(right), kTrue);
}

using Row = Card::Row;
using Frame = Card::BlockFrame;

// Counted with repeats (a relationship sorted both ways counts twice), listed
// and counted per file without them.
Row sortedRelationshipsRow(const Frame &frame, const Card::RowSpec &spec)
{
    const Card &card = *frame.aggregator;
    const QString &id = spec.id;
    // Starts with a space so the label follows the formatted percentage directly.
    const QString label = u" "_s + spec.label;
    // The array list repeats a relationship sorted both ways, so this count includes repeats.
    const qsizetype sortings = frame.merged(u"RG_relationshipsSortedArray"_s).size();
    const qsizetype relationships = frame.merged(u"RG_relationships"_s).size();
    // With 10 relationships, 2 sorted both ways and 1 sorted left only, the row shows 5 and
    // 50.00%. If all 10 were sorted both ways, the percentage would read 200.00%. With no
    // relationships it shows 0.
    Row row { frame.title(spec), id, card.basicNumberFormatter0.format(sortings),
        card.percentNumberFormatter2.format(relationships ? double(sortings) / double(relationships) : 0.0) + label,
        spec.help, {}, frame.aggregateItem(spec.itemName, id, spec.query, frame.merged(id)) };
    if (frame.severalFiles()) {
        for (const Card::DatumCommon &datum : frame.datums) {
            // Per file the count reads id, the set, so tooltips count without repeats while the
            // headline counts with them. A file with no relationships gets an empty percentage.
            const qsizetype sorted = datum.keyValueStore.value(id).size();
            const qsizetype all = datum.keyValueStore.value(u"RG_relationships"_s).size();
            row.tooltipRows.append({ datum.fileName, card.basicNumberFormatter0.format(sorted),
                all ? card.percentNumberFormatter2.format(double(sorted) / double(all)) + label : QString() });
        }
    }
    return row;
}

Row relationshipsPerTableOccurrenceRow(const Frame &frame, const Card::RowSpec &spec)
{
    const Card &card = *frame.aggregator;
    const QString &id = spec.id;
    // Formats relationships over occurrences with two decimals: 30 over 12 gives 2.50, and 0
    // occurrences gives 0.00.
    const auto perOccurrence = [&card](qsizetype relationships, qsizetype occurrences) {
        return card.basicNumberFormatter2.format(occurrences ? double(relationships) / double(occurrences) : 0.0);
    };
    // The headline uses the merged lists of all files; the note column stays empty and the item
    // lists the relationships.
    Row row { frame.title(spec), id,
        perOccurrence(frame.merged(u"RG_relationships"_s).size(), frame.merged(u"RG_tableOccurrences"_s).size()),
        QString(), spec.help, {},
        frame.aggregateItem(spec.itemName, id, spec.query, frame.merged(u"RG_relationships"_s)) };
    if (frame.severalFiles()) {
        for (const Card::DatumCommon &datum : frame.datums) {
            // Each file's own ratio, computed from its own two lists, not a share of the headline.
            row.tooltipRows.append({ datum.fileName,
                perOccurrence(datum.keyValueStore.value(u"RG_relationships"_s).size(),
                    datum.keyValueStore.value(u"RG_tableOccurrences"_s).size()),
                QString() });
        }
    }
    return row;
}

void collectRelationshipGraph(const Card &card, Card::DatumCommon &datum)
{
    // The table occurrences of this file, which are the base of the zero-relationship row and the
    // divisor of relationships per occurrence.
    const BrowserItemList occurrences = card.resultsFor(K::tableOccurrences, datum);
    // The relationships of this file, the base of the relationship percent rows below.
    const BrowserItemList relationships = card.resultsFor(K::relationships, datum);
    // Left-sorted relationships followed by right-sorted ones; a relationship sorted both ways
    // appears in both halves, which the sorted row counts twice.
    const BrowserItemList sorted = itemsWhere(relationships, [](const BrowserItem &r) {
        return detailIs(r, u"RELATIONSHIP_LeftTableSort"_s, kTrue);
    }) + itemsWhere(relationships, [](const BrowserItem &r) {
        return detailIs(r, u"RELATIONSHIP_RightTableSort"_s, kTrue);
    });
    Card::KeyValueStore &store = datum.keyValueStore;
    store.insert(u"RG_tableOccurrences"_s, occurrences);
    store.insert(u"RG_relationships"_s, relationships);
    // Occurrences whose relationship count detail matches "0".
    store.insert(u"RG_tosWithZeroRelationships"_s, itemsWhere(occurrences, [](const BrowserItem &to) {
        return detailIs(to, u"TABLEOCCURRENCE_RelationshipCount"_s, QLatin1StringView("0"));
    }));
    store.insert(u"RG_relationshipsSortedArray"_s, sorted);
    // distinctItems removes the repeats for listing. The array and the set are kept under separate
    // keys because the sorted row needs both.
    store.insert(u"RG_relationshipsSortedSet"_s, distinctItems(sorted));
    store.insert(u"RG_relationshipsMultiPredicate"_s, itemsWhere(relationships, hasSeveralPredicates));
    // isDamaged also takes in relationships that lack the broken-predicates detail.
    store.insert(u"RG_relationshipsDamaged"_s, itemsWhere(relationships, isDamaged));
    // eitherSide keeps one entry per relationship even when both sides delete; the auto-create
    // list below works the same way.
    store.insert(u"RG_relationshipsCascadingDelete"_s, itemsWhere(relationships, [](const BrowserItem &r) {
        return eitherSide(r, "RELATIONSHIP_LeftTableDelete", "RELATIONSHIP_RightTableDelete");
    }));
    store.insert(u"RG_relationshipsAutoCreate"_s, itemsWhere(relationships, [](const BrowserItem &r) {
        return eitherSide(r, "RELATIONSHIP_LeftTableCreate", "RELATIONSHIP_RightTableCreate");
    }));
    // Called once every key of this file is stored.
    Card::tagDatumItems(datum);
}

// Rows appear in this order, and percent rows measure against the list named by base. The Sorted
// Relationships row uses the set key as its id, and the last row's id is no store key, so both
// rely on their make functions.
const QList<Card::RowSpec> kRows {
    { .figure = Figure::count,
        .title = u"Table Occurrence Count"_s,
        .id = u"RG_tableOccurrences"_s,
        .itemName = u"Table Occurrences"_s,
        .query = K::tableOccurrences,
        .help = u"A high number of table occurrences likely suggests increased complexity.  A small number of table "
                u"occurrences may (or may not) suggest lower complexity."_s,
        .label = u"table occurrences per file average"_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Table Occurrences with Zero Relationships"_s,
        .id = u"RG_tosWithZeroRelationships"_s,
        .itemName = u"Table Occurrences with Zero Relationships"_s,
        .query = K::tableOccurrences,
        .base = u"RG_tableOccurrences"_s,
        .help = u"A high number of table occurrences with zero relationships suggests a heavy reliance on the "
                u"ExecuteSQL() function."_s,
        .label = u"of table occurrences have zero relationships"_s },
    { .figure = Figure::count,
        .title = u"Relationship Count"_s,
        .id = u"RG_relationships"_s,
        .itemName = u"Relationships"_s,
        .query = K::relationships,
        .help = u"A high number of relationships likely suggests increased complexity.  A small number of "
                u"relationships may (or may not) suggest lower complexity."_s,
        .label = u"relationships per file average"_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Relationships with Multiple Predicates"_s,
        .id = u"RG_relationshipsMultiPredicate"_s,
        .itemName = u"Relationships with Multiple Predicates"_s,
        .query = K::relationships,
        .base = u"RG_relationships"_s,
        .help = u"A high number of multi-predicate relationships suggests a degree of complexity."_s,
        .label = u"of relationships have multiple predicates"_s },
    // Counted with repeats, listed without them.
    { .figure = Figure::custom,
        .indent = 1,
        .title = u"Sorted Relationships"_s,
        .id = u"RG_relationshipsSortedSet"_s,
        .itemName = u"Sorted Relationships"_s,
        .query = K::relationships,
        .help = u"A high number of sorted relationships will almost certainly have a negative impact on "
                u"performance.<br>Note: If a relationship is sorted in both directions, it will be counted twice, "
                u"but only displayed once if clicked on."_s,
        .label = u"of relationships are sorted"_s,
        .make = sortedRelationshipsRow },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Relationships with Auto-Create"_s,
        .id = u"RG_relationshipsAutoCreate"_s,
        .itemName = u"Relationships with Auto-Create"_s,
        .query = K::relationships,
        .base = u"RG_relationships"_s,
        .help = u"Relationships with auto-create strongly suggest the use of record creation in a portal within the "
                u"user interface."_s,
        .label = u"of relationships permit the creation of related records on one or both sides."_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Relationships with Cascading Delete"_s,
        .id = u"RG_relationshipsCascadingDelete"_s,
        .itemName = u"Relationships with Cascading Delete"_s,
        .query = K::relationships,
        .base = u"RG_relationships"_s,
        .help = u"Relationships with auto-create are great for helpful for maintaining referential integrity, but can "
                u"periodically have a performance impact when multiple levels of delete are triggered by the deletion "
                u"of a single record."_s,
        .label = u"of relationships will delete related records automatically."_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Broken Relationships, or with Mismatched Field Types"_s,
        .id = u"RG_relationshipsDamaged"_s,
        .itemName = u"Relationships Broken or Mismatched"_s,
        .query = K::relationships,
        .base = u"RG_relationships"_s,
        .help = u"If a field or table is deleted (or the file is missing from the DDR), relationships can hang "
                u"around, suggesting a maintenance issue.  While there are periodically valid uses, predicates with "
                u"mismatched field types can cause inconsistent behavior."_s,
        .label = u"of relationships have broken connections or mismatched field types"_s },
    { .figure = Figure::custom,
        .indent = 1,
        .title = u"Relationships per Table Occurrence"_s,
        .id = u"RelationshipsPerTableOccurrence"_s,
        .itemName = u"Relationships per Table Occurrence"_s,
        .query = K::relationships,
        .help = u"A high number of Relationships per TableOccurrence likely indicates that there are multiple "
                u"relationship performing similar functions, or large quanitites of business rules being implemented "
                u"in the relationship graph.  This can make changing any single relationship or table occurrence "
                u"complicated."_s,
        .make = relationshipsPerTableOccurrenceRow },
};

} // namespace

ReportCardAggregator::BlockPtr ReportCardAggregator::generateRelationshipGraphBlock(const XmlNodeList &nodes)
{
    // collectRelationshipGraph fills each datum it is handed; block() then builds kRows from the
    // stores.
    return runBlockFrame(nodes, [this](DatumCommon &datum) {
        collectRelationshipGraph(*this, datum);
    }).block(u"Relationship Graph"_s, kRows);
}

} // namespace vantrel
