/*
 * Renders the relationship page and the single-predicate page from one shared builder.
 * RelationshipSides reads a Relationship node once, orders its two table occurrences by name and
 * records which XML side, LeftField or RightField, feeds each column. appendRelationship then
 * writes the title and a three-column sides table with base tables, remote files and predicate
 * rows; on the relationship page it also adds the cascade and sort options. A predicate page
 * builds its sides from the relationship two levels above the predicate, so both pages show the
 * same columns.
 */
#include "sidebar/pages/pages.h"

#include "model/elementtypetexts.h"
#include "model/querytypepresentation.h"
#include "model/xpathhelpers.h"
#include "detail/predicatetexts.h"
#include "query/querycontroller.h"
#include "sidebar/htmlblocks.h"
#include "sidebar/sidebargenerator.h"

using namespace Qt::StringLiterals;

namespace vantrel::sidebar {

namespace {

// The two table occurrences of a relationship in name order (so the page
// does not depend on which one the graph has on the left), and the way its
// predicates read from side A to side B.
struct RelationshipSides {
    XmlNode relationship;
    XmlNode a;
    XmlNode b;
    QString nameA;
    QString nameB;
    QString fieldSideA = u"LeftField"_s;
    QString fieldSideB = u"RightField"_s;
    bool reversed = false;

    explicit RelationshipSides(const XmlNode &relationshipNode)
        : relationship(relationshipNode)
    {
        XmlNodeList tables = xpathNodes(relationship, "./LeftTable | ./RightTable");
        sortNodesByName(tables);
        // QList::value gives a default-constructed node for a missing index, so a relationship
        // with fewer than two table children leaves the sides empty instead of indexing out of
        // range.
        a = tables.value(0);
        b = tables.value(1);
        nameA = xpathFirstStringValue(a, "./@name");
        nameB = xpathFirstStringValue(b, "./@name");
        // When name order puts the XML's right-hand table first, the predicate field paths swap
        // too, so column A always shows occurrence A's field. Example: Left "Orders" and Right
        // "Customers" sort to A = Customers, so fieldSideA becomes RightField and reversed is
        // true. With no tables, the swap is skipped.
        if (!tables.isEmpty() && a != xpathFirstNode(relationship, "./LeftTable"))
            std::swap(fieldSideA, fieldSideB);
        // reversed is passed to predicateOperatorText together with the predicate type, so the
        // operator text is built knowing whether A is the XML's right side.
        reversed = xpathFirstStringValue(relationship, "./LeftTable/@name") != nameA;
    }
};

// Every row of the sides table has this shape: A's content, the label in the middle, then B's
// content.
QString sidesRow(const QString &a, const QString &label, const QString &b)
{
    return htmlRow(contentCell(a) + labelCell(label) + contentCell(b));
}

// The path is absolute, so the context only selects the document; the name goes through
// xpathLiteral before it is spliced into the predicate.
XmlNode tableListEntry(const XmlNode &context, const QString &name)
{
    return xpathFirstNode(
        context, u"/FMPReport/File/RelationshipGraph/TableList/Table[@name="_s + xpathLiteral(name) + u"]"_s);
}

QString predicateRow(const RelationshipSides &sides, const XmlNode &predicate, QueryController *engine)
{
    QString op = predicateOperatorText(attributeValue(predicate, "type"), sides.reversed);
    const PredicateFieldTypeCheck check = predicateFieldTypeMismatch(predicate, engine);
    // Both markers can be added, giving "<operator> [BROKEN] [TYPE MISMATCH]" when the check flags
    // both.
    if (check.unresolved)
        op += u" [BROKEN]"_s;
    if (check.mismatch)
        op += u" [TYPE MISMATCH]"_s;
    return sidesRow(xpathFirstStringValue(predicate, u"./"_s + sides.fieldSideA + u"/Field/@name"_s), op,
        xpathFirstStringValue(predicate, u"./"_s + sides.fieldSideB + u"/Field/@name"_s));
}

// Each Sort child becomes one line from the generator's sortListText, and the lines are joined
// with carriage returns; a side with no Sort children gives an empty cell.
QString sortText(const SidebarGenerator &generator, const XmlNode &side)
{
    QStringList lines;
    for (const XmlNode &sort : xpathNodes(side, "./SortList/Sort"))
        lines.append(generator.sortListText(sort, true));
    return lines.join(u'\r');
}

// One option row when either side has the option set ("True").
QString optionRow(const RelationshipSides &sides, const char *xpath, const QString &label)
{
    const QString a = xpathFirstStringValue(sides.a, xpath);
    const QString b = xpathFirstStringValue(sides.b, xpath);
    if (a != u"True"_s && b != u"True"_s)
        return {};
    return sidesRow(a, label, b);
}

// The title table and the sides table; `predicates` are the rows to show, and
// the cascade and sort options only on the relationship's own page.
void appendRelationship(const SidebarGenerator &generator, const BrowserItem &item, const RelationshipSides &sides,
    const XmlNodeList &predicates, bool withOptions, QString &page)
{
    page += sectionHeaderTableH1(
        u"Relationship: "_s + sides.nameA + u' ' + arrowGlyph(DisplayArrows::BasicRight) + u' ' + sides.nameB);

    QString rows = htmlRow(headerCellH2(labelSpan(u"Table Occurrence A"_s)) + headerCellH2(labelSpan(u" "_s))
        + headerCellH2(labelSpan(u"Table Occurrence B"_s)));
    rows += sidesRow(sides.nameA, u"Table"_s, sides.nameB);

    // The Base Table row needs both TableList entries; if either name has none, the row is left
    // out.
    const XmlNode entryA = tableListEntry(sides.relationship, sides.nameA);
    if (entryA) {
        const XmlNode entryB = tableListEntry(sides.relationship, sides.nameB);
        if (entryB)
            rows += sidesRow(attributeValue(entryA, "baseTable"), u"Base Table"_s, attributeValue(entryB, "baseTable"));
    }

    const QString remoteA = externalDataSourceFileName(sides.a, attributeValue(sides.a, "name"));
    const QString remoteB = externalDataSourceFileName(sides.b, attributeValue(sides.b, "name"));
    // The Remote File row shows when at least one side resolves to an external file, so the other
    // cell may be empty.
    if (!remoteA.isEmpty() || !remoteB.isEmpty())
        rows += sidesRow(remoteA, u"Remote File"_s, remoteB);

    // Holding the shared_ptr across the loop keeps the controller alive while each predicateRow
    // uses the raw pointer.
    const std::shared_ptr<QueryController> engine = generator.engineFor(item);
    for (const XmlNode &predicate : predicates)
        rows += predicateRow(sides, predicate, engine.get());

    // The sort row appears when either side's SortList value is "True", and it then lists both
    // sides' sort lines.
    if (withOptions) {
        rows += optionRow(sides, "./@cascadeCreate", u"Auto-Create"_s);
        rows += optionRow(sides, "./@cascadeDelete", u"Auto-Delete"_s);
        if (xpathFirstStringValue(sides.a, "./SortList/@value") == u"True"_s
            || xpathFirstStringValue(sides.b, "./SortList/@value") == u"True"_s) {
            rows += sidesRow(sortText(generator, sides.a), u"Sort"_s, sortText(generator, sides.b));
        }
    }
    page += htmlTable(rows);
}

} // namespace

void relationshipPage(const SidebarGenerator &generator, const BrowserItem &item, QString &page)
{
    // The relationship page passes every JoinPredicate of the relationship and turns the options
    // on.
    const RelationshipSides sides(item.xmlNode);
    appendRelationship(
        generator, item, sides, xpathNodes(item.xmlNode, "./JoinPredicateList/JoinPredicate"), true, page);
}

void predicatePage(const SidebarGenerator &generator, const BrowserItem &item, QString &page)
{
    // Outside a relationship's predicate list the sides stay empty.
    const RelationshipSides sides(xpathFirstNode(item.xmlNode, "./../.."));
    // The list holds only this predicate, so the table shows a single predicate row and no
    // options.
    appendRelationship(generator, item, sides, { item.xmlNode }, false, page);
}

} // namespace vantrel::sidebar
