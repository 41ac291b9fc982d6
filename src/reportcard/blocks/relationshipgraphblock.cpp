// The Relationship Graph block: table occurrences and relationships, and the
// relationships that are multi-predicate, sorted, cascading, auto-creating or
// broken.
#include "model/textcompare.h"
#include "reportcard/blocks/blockhelpers.h"
#include "reportcard/reportcardaggregator.h"

namespace vantrel {

using namespace reportcard;

namespace {

const QLatin1StringView kTrue("True");

// Two or more join predicates; a relationship whose count is missing or not a
// number has none to speak of.
bool hasSeveralPredicates(const BrowserItem &relationship)
{
    const std::optional<qint64> count
        = parseStrictInteger(relationship.detailData.value(QStringLiteral("RELATIONSHIP_Predicates")));
    return count && *count >= 2;
}

bool isDamaged(const BrowserItem &relationship)
{
    const auto found = relationship.detailData.constFind(QStringLiteral("RELATIONSHIP_BrokenPredicates"));
    return found == relationship.detailData.cend() || !found->isEmpty();
}

bool eitherSide(const BrowserItem &relationship, const char *left, const char *right)
{
    return detailIs(relationship, QString::fromLatin1(left), kTrue)
        || detailIs(relationship, QString::fromLatin1(right), kTrue);
}

using Row = ReportCardAggregator::Row;
using Frame = ReportCardAggregator::BlockFrame;

// Counted with repeats (a relationship sorted both ways counts twice), listed
// and counted per file without them.
Row sortedRelationshipsRow(const ReportCardAggregator &card, const Frame &frame)
{
    const QString id = QStringLiteral("RG_relationshipsSortedSet");
    const QString label = QStringLiteral(" of relationships are sorted");
    const qsizetype sortings = frame.merged(QStringLiteral("RG_relationshipsSortedArray")).size();
    const qsizetype relationships = frame.merged(QStringLiteral("RG_relationships")).size();
    Row row {
        card.indentSpaces + QStringLiteral("Sorted Relationships"), id, card.basicNumberFormatter0.format(sortings),
        card.percentNumberFormatter2.format(relationships ? double(sortings) / double(relationships) : 0.0) + label,
        QStringLiteral("A high number of sorted relationships will almost certainly have a negative impact on "
                       "performance.<br>Note: If a relationship is sorted in both directions, it will be counted "
                       "twice, but only displayed once if clicked on."),
        {},
        frame.aggregateItem(QStringLiteral("Sorted Relationships"), id, XMLQueryType::relationships, frame.merged(id))
    };
    if (frame.severalFiles()) {
        for (const ReportCardAggregator::DatumCommon &datum : frame.datums) {
            const qsizetype sorted = datum.keyValueStore.value(id).size();
            const qsizetype all = datum.keyValueStore.value(QStringLiteral("RG_relationships")).size();
            row.tooltipRows.append({ datum.fileName, card.basicNumberFormatter0.format(sorted),
                all ? card.percentNumberFormatter2.format(double(sorted) / double(all)) + label : QString() });
        }
    }
    return row;
}

Row relationshipsPerTableOccurrenceRow(const ReportCardAggregator &card, const Frame &frame)
{
    const QString id = QStringLiteral("RelationshipsPerTableOccurrence");
    const auto perOccurrence = [&card](qsizetype relationships, qsizetype occurrences) {
        return card.basicNumberFormatter2.format(occurrences ? double(relationships) / double(occurrences) : 0.0);
    };
    Row row { card.indentSpaces + QStringLiteral("Relationships per Table Occurrence"), id,
        perOccurrence(frame.merged(QStringLiteral("RG_relationships")).size(),
            frame.merged(QStringLiteral("RG_tableOccurrences")).size()),
        QString(),
        QStringLiteral("A high number of Relationships per TableOccurrence likely indicates that there are multiple "
                       "relationship performing similar functions, or large quanitites of business rules being "
                       "implemented in the relationship graph.  This can make changing any single relationship or "
                       "table occurrence complicated."),
        {},
        frame.aggregateItem(QStringLiteral("Relationships per Table Occurrence"), id, XMLQueryType::relationships,
            frame.merged(QStringLiteral("RG_relationships"))) };
    if (frame.severalFiles()) {
        for (const ReportCardAggregator::DatumCommon &datum : frame.datums) {
            row.tooltipRows.append({ datum.fileName,
                perOccurrence(datum.keyValueStore.value(QStringLiteral("RG_relationships")).size(),
                    datum.keyValueStore.value(QStringLiteral("RG_tableOccurrences")).size()),
                QString() });
        }
    }
    return row;
}

} // namespace

ReportCardAggregator::BlockPtr ReportCardAggregator::generateRelationshipGraphBlock(const XmlNodeList &nodes)
{
    using K = XMLQueryType;
    const BlockFrame frame = runBlockFrame(nodes, [this](DatumCommon &datum) {
        const BrowserItemList occurrences = resultsFor(K::tableOccurrences, datum);
        const BrowserItemList relationships = resultsFor(K::relationships, datum);
        const BrowserItemList sorted = itemsWhere(relationships, [](const BrowserItem &r) {
            return detailIs(r, QStringLiteral("RELATIONSHIP_LeftTableSort"), kTrue);
        }) + itemsWhere(relationships, [](const BrowserItem &r) {
            return detailIs(r, QStringLiteral("RELATIONSHIP_RightTableSort"), kTrue);
        });
        KeyValueStore &store = datum.keyValueStore;
        store.insert(QStringLiteral("RG_tableOccurrences"), occurrences);
        store.insert(QStringLiteral("RG_relationships"), relationships);
        store.insert(QStringLiteral("RG_tosWithZeroRelationships"), itemsWhere(occurrences, [](const BrowserItem &to) {
            return detailIs(to, QStringLiteral("TABLEOCCURRENCE_RelationshipCount"), QLatin1StringView("0"));
        }));
        store.insert(QStringLiteral("RG_relationshipsSortedArray"), sorted);
        store.insert(QStringLiteral("RG_relationshipsSortedSet"), distinctItems(sorted));
        store.insert(QStringLiteral("RG_relationshipsMultiPredicate"), itemsWhere(relationships, hasSeveralPredicates));
        store.insert(QStringLiteral("RG_relationshipsDamaged"), itemsWhere(relationships, isDamaged));
        store.insert(
            QStringLiteral("RG_relationshipsCascadingDelete"), itemsWhere(relationships, [](const BrowserItem &r) {
                return eitherSide(r, "RELATIONSHIP_LeftTableDelete", "RELATIONSHIP_RightTableDelete");
            }));
        store.insert(QStringLiteral("RG_relationshipsAutoCreate"), itemsWhere(relationships, [](const BrowserItem &r) {
            return eitherSide(r, "RELATIONSHIP_LeftTableCreate", "RELATIONSHIP_RightTableCreate");
        }));
        tagDatumItems(datum);
    });

    const QString relationshipsKey = QStringLiteral("RG_relationships");
    auto block = std::make_shared<Block>(QStringLiteral("Relationship Graph"));
    block->rows.append(frame.countRow(QStringLiteral("Table Occurrence Count"), QStringLiteral("RG_tableOccurrences"),
        QStringLiteral("Table Occurrences"), K::tableOccurrences,
        QStringLiteral("A high number of table occurrences likely suggests increased complexity.  A small number of "
                       "table occurrences may (or may not) suggest lower complexity."),
        QStringLiteral("table occurrences per file average")));
    block->rows.append(frame.percentRow(indentSpaces + QStringLiteral("Table Occurrences with Zero Relationships"),
        QStringLiteral("RG_tosWithZeroRelationships"), QStringLiteral("Table Occurrences with Zero Relationships"),
        K::tableOccurrences, QStringLiteral("RG_tableOccurrences"),
        QStringLiteral("A high number of table occurrences with zero relationships suggests a heavy reliance on the "
                       "ExecuteSQL() function."),
        QStringLiteral("of table occurrences have zero relationships")));
    block->rows.append(frame.countRow(QStringLiteral("Relationship Count"), relationshipsKey,
        QStringLiteral("Relationships"), K::relationships,
        QStringLiteral("A high number of relationships likely suggests increased complexity.  A small number of "
                       "relationships may (or may not) suggest lower complexity."),
        QStringLiteral("relationships per file average")));
    block->rows.append(frame.percentRow(indentSpaces + QStringLiteral("Relationships with Multiple Predicates"),
        QStringLiteral("RG_relationshipsMultiPredicate"), QStringLiteral("Relationships with Multiple Predicates"),
        K::relationships, relationshipsKey,
        QStringLiteral("A high number of multi-predicate relationships suggests a degree of complexity."),
        QStringLiteral("of relationships have multiple predicates")));
    block->rows.append(sortedRelationshipsRow(*this, frame));
    block->rows.append(frame.percentRow(indentSpaces + QStringLiteral("Relationships with Auto-Create"),
        QStringLiteral("RG_relationshipsAutoCreate"), QStringLiteral("Relationships with Auto-Create"),
        K::relationships, relationshipsKey,
        QStringLiteral("Relationships with auto-create strongly suggest the use of record creation in a portal within "
                       "the user interface."),
        QStringLiteral("of relationships permit the creation of related records on one or both sides.")));
    block->rows.append(frame.percentRow(indentSpaces + QStringLiteral("Relationships with Cascading Delete"),
        QStringLiteral("RG_relationshipsCascadingDelete"), QStringLiteral("Relationships with Cascading Delete"),
        K::relationships, relationshipsKey,
        QStringLiteral("Relationships with auto-create are great for helpful for maintaining referential integrity, "
                       "but can periodically have a performance impact when multiple levels of delete are triggered "
                       "by the deletion of a single record."),
        QStringLiteral("of relationships will delete related records automatically.")));
    block->rows.append(frame.percentRow(
        indentSpaces + QStringLiteral("Broken Relationships, or with Mismatched Field Types"),
        QStringLiteral("RG_relationshipsDamaged"), QStringLiteral("Relationships Broken or Mismatched"),
        K::relationships, relationshipsKey,
        QStringLiteral("If a field or table is deleted (or the file is missing from the DDR), relationships can hang "
                       "around, suggesting a maintenance issue.  While there are periodically valid uses, predicates "
                       "with mismatched field types can cause inconsistent behavior."),
        QStringLiteral("of relationships have broken connections or mismatched field types")));
    block->rows.append(relationshipsPerTableOccurrenceRow(*this, frame));
    return block;
}

} // namespace vantrel
