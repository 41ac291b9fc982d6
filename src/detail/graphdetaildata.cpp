/*
 * Builds the detail dictionaries of value lists, relationships, predicates, file references and
 * authorizations, each read fresh from its element. Relationships and predicates share one view of
 * the two sides: nameOrderedSides sorts LeftTable and RightTable by name, and relationshipSide
 * resolves each one through a TableOccurrenceLookup built from the loaded files. As a result both
 * kinds report the same left and right. The mirrored relationship form skips all of this and swaps
 * the DDR's sides as written. Missing sides show as "[ERROR]", and broken-predicate colours come
 * from predicateFieldTypeMismatch through the query controller.
 */
#include "detail/graphdetaildata.h"

#include "detail/detaildatagenerator.h"
#include "detail/detailsupport.h"
#include "graph/tableoccurrenceindex.h"
#include "model/elementtypetexts.h"
#include "model/texthelpers.h"
#include "model/xpathhelpers.h"
#include "detail/predicatetexts.h"

#include <QtCore/QStringList>

namespace vantrel {

namespace detail {

QString maskedPasswordText(const QString &password)
{
    // Any non-empty password becomes the same eight asterisks, so neither its text nor its length
    // shows; an empty one stays empty, so a missing password is still visible.
    return password.isEmpty() ? QString() : QStringLiteral("********");
}

QString fileReferencePasswordText(const XmlNode &fileReference)
{
    // The calculation text of the Password element, passed through stripLineBreaks; in this file
    // it only feeds maskedPasswordText.
    return stripLineBreaks(xpathFirstStringValue(fileReference, "./Password/Calculation"));
}

QString filePathTypeName(const QString &path)
{
    // The scheme is the text before the first colon; with no colon indexOf gives -1 and left
    // returns the whole path, so a bare path is compared as a scheme.
    const QString scheme = path.left(path.indexOf(u':'));
    if (scheme == u"file")
        return QStringLiteral("Relative");
    if (scheme == u"filemac" || scheme == u"filewin")
        return QStringLiteral("Absolute");
    if (scheme == u"fmnet")
        return QStringLiteral("Remote");
    // For example "filemac:/Disk/Name" gives "Absolute", and an empty path gives "[Unknown]".
    return QStringLiteral("[Unknown]");
}

} // namespace detail

namespace {

using detail::countText;
using detail::flagText;

// What a side missing from the DDR shows in place of its attributes and its sort.
const QString kError = QStringLiteral("[ERROR]");

// One side of a relationship as the name-ordered forms report it.
struct RelationshipSide {
    XmlNode node; // null when the relationship lacks this side
    QString name;
    QString remoteFile;
    QString baseTable;
};

// `occurrences` answers from the document of the relationship (or predicate).
RelationshipSide relationshipSide(const XmlNode &side, const TableOccurrenceLookup &occurrences)
{
    RelationshipSide result;
    result.node = side;
    if (!side.isNull()) {
        result.name = xpathFirstStringValue(side, "./@name");
        result.remoteFile = occurrences.externalDataSourceFileName(attributeValue(side, "name"));
    }
    // A null side has an empty name and still goes through this lookup; any miss reports
    // "UNKNOWN".
    const XmlNode occurrence = occurrences.tableOccurrence(result.name);
    result.baseTable = occurrence.isNull() ? QStringLiteral("UNKNOWN") : attributeValue(occurrence, "baseTable");
    return result;
}

// The two sides ordered by name, so the side whose name sorts first is "left"
// whatever side the DDR puts it on.
std::pair<RelationshipSide, RelationshipSide> nameOrderedSides(
    const XmlNode &relationship, const TableOccurrenceLookup &occurrences)
{
    // Both sides are collected in one list so the sort can swap them; a missing side leaves the
    // list short.
    XmlNodeList sides = xpathNodes(relationship, "./LeftTable | ./RightTable");
    // Sorting is by the name attribute, so for example LeftTable "Orders" and RightTable
    // "Customers" come back with Customers as the left side.
    sortNodesByName(sides);
    // With one side or none, the missing positions come back as null nodes, and those sides report
    // "[ERROR]".
    return { relationshipSide(sides.value(0), occurrences), relationshipSide(sides.value(1), occurrences) };
}

QString sideAttribute(const RelationshipSide &side, const char *attribute)
{
    // Only a missing side gives "[ERROR]"; a present side without the attribute gives whatever
    // attributeValue returns.
    return side.node.isNull() ? kError : attributeValue(side.node, attribute);
}

QString sideSort(const RelationshipSide &side)
{
    return side.node.isNull() ? kError : xpathFirstStringValue(side.node, "./SortList/@value");
}

bool isSelfJoin(const RelationshipSide &left, const RelationshipSide &right)
{
    // Both the remote files and the base tables must match, so two occurrences of one local table
    // count as a self-join.
    return left.remoteFile == right.remoteFile && left.baseTable == right.baseTable;
}

// "Red" when a field of a predicate cannot be followed to its definition,
// otherwise "Yellow" when two compared fields differ in type, otherwise empty.
QString brokenPredicatesColour(const XmlNodeList &predicates, QueryController *queryController)
{
    bool mismatch = false;
    for (const XmlNode &predicate : predicates) {
        const PredicateFieldTypeCheck check = predicateFieldTypeMismatch(predicate, queryController);
        // The first unresolved field ends the loop, so later predicates are not checked; a type
        // mismatch counts only when no field is unresolved.
        if (check.unresolved)
            return QStringLiteral("Red");
        mismatch = mismatch || check.mismatch;
    }
    return mismatch ? QStringLiteral("Yellow") : QString();
}

} // namespace

DetailData DetailDataGenerator::valueListDetailData(const XmlNode &valueList) const
{
    // Source decides which one of the three texts below gets filled; the other two stay empty, and
    // a source that is none of the three leaves all of them empty.
    const QString source = xpathFirstStringValue(valueList, "./Source/@value");
    const QString q = QStringLiteral("\"");

    QString values;
    if (source == u"Custom") {
        QString text = xpathFirstStringValue(valueList, "./CustomValues/Text");
        // Each CR or LF becomes quote-comma-quote, so "A\rB" yields "A", "B" once it is wrapped
        // below; a CR LF pair gives an empty item between the two values.
        text.replace(u'\r', QStringLiteral("\", \"")).replace(u'\n', QStringLiteral("\", \""));
        values = q + text + q;
    }
    QString reference;
    if (source == u"Field") {
        const QString primary = xpathFirstStringValue(valueList, "./PrimaryField/Field/@table") + QStringLiteral("::") +
                                xpathFirstStringValue(valueList, "./PrimaryField/Field/@name");
        // A SecondaryField element, even an empty one, switches to the two-field text.
        if (!xpathFirstNode(valueList, "./SecondaryField").isNull()) {
            const QString secondary = xpathFirstStringValue(valueList, "./SecondaryField/Field/@table") +
                                      QStringLiteral("::") +
                                      xpathFirstStringValue(valueList, "./SecondaryField/Field/@name");
            reference = QStringLiteral("Fields: ") + q + primary + q + QStringLiteral(" and ") + q + secondary + q;
        } else {
            reference = QStringLiteral("Field: ") + q + primary + q;
        }
    }
    QString external;
    if (source == u"External") {
        QString listName = xpathFirstStringValue(valueList, "./External/ValueList/@name");
        // Only a missing list name gets the placeholder; the file name is used as read, whether
        // empty or not.
        if (listName.isEmpty())
            listName = QStringLiteral("<Value List Missing>");
        external = QStringLiteral("List: ") + q + listName + q + QStringLiteral(", File: ") + q +
                   xpathFirstStringValue(valueList, "./External/FileReference/@name") + q;
    }

    DetailData data;
    data.insert(QStringLiteral("COMMON_FMPID"), attributeValue(valueList, "id"));
    data.insert(QStringLiteral("VALUELIST_Source"), source);
    data.insert(QStringLiteral("VALUELIST_Values"), values);
    data.insert(QStringLiteral("VALUELIST_Reference"), reference);
    data.insert(QStringLiteral("VALUELIST_External"), external);
    return data;
}

DetailData DetailDataGenerator::relationshipDetailData(const XmlNode &relationship, bool mirrored) const
{
    DetailData data;
    data.insert(QStringLiteral("COMMON_FMPID"), attributeValue(relationship, "id"));
    // Counted in both forms; in the name-ordered form the predicates are also checked for broken
    // fields.
    const XmlNodeList predicates = xpathNodes(relationship, "./JoinPredicateList/JoinPredicate");

    // The mirrored form has only names, cascade flags, sorts and the count; base tables, remote
    // files, self-join and broken predicates are absent from its dictionary.
    if (mirrored) {
        // The DDR's right side reported as left, as written: no sorting, no lookups.
        data.insert(QStringLiteral("RELATIONSHIP_RightTable"), xpathFirstStringValue(relationship, "./LeftTable/@name"));
        data.insert(QStringLiteral("RELATIONSHIP_RightTableDelete"),
                    xpathFirstStringValue(relationship, "./LeftTable/@cascadeDelete"));
        data.insert(QStringLiteral("RELATIONSHIP_RightTableCreate"),
                    xpathFirstStringValue(relationship, "./LeftTable/@cascadeCreate"));
        data.insert(QStringLiteral("RELATIONSHIP_RightTableSort"),
                    xpathFirstStringValue(relationship, "./LeftTable/SortList/@value"));
        data.insert(QStringLiteral("RELATIONSHIP_LeftTable"), xpathFirstStringValue(relationship, "./RightTable/@name"));
        data.insert(QStringLiteral("RELATIONSHIP_LeftTableDelete"),
                    xpathFirstStringValue(relationship, "./RightTable/@cascadeDelete"));
        data.insert(QStringLiteral("RELATIONSHIP_LeftTableCreate"),
                    xpathFirstStringValue(relationship, "./RightTable/@cascadeCreate"));
        data.insert(QStringLiteral("RELATIONSHIP_LeftTableSort"),
                    xpathFirstStringValue(relationship, "./RightTable/SortList/@value"));
        data.insert(QStringLiteral("RELATIONSHIP_Predicates"), countText(predicates.size()));
        return data;
    }

    // The lookup is built on each call from the current files and the relationship, whose document
    // it answers from.
    const auto [left, right] = nameOrderedSides(relationship, TableOccurrenceLookup(m_files.xmlFileDataArray(), relationship));
    data.insert(QStringLiteral("RELATIONSHIP_LeftTable"), sideAttribute(left, "name"));
    data.insert(QStringLiteral("RELATIONSHIP_LeftBaseTable"), left.baseTable);
    data.insert(QStringLiteral("RELATIONSHIP_LeftTableRemoteFile"), left.remoteFile);
    data.insert(QStringLiteral("RELATIONSHIP_LeftTableDelete"), sideAttribute(left, "cascadeDelete"));
    data.insert(QStringLiteral("RELATIONSHIP_LeftTableCreate"), sideAttribute(left, "cascadeCreate"));
    data.insert(QStringLiteral("RELATIONSHIP_LeftTableSort"), sideSort(left));
    data.insert(QStringLiteral("RELATIONSHIP_RightTable"), sideAttribute(right, "name"));
    data.insert(QStringLiteral("RELATIONSHIP_RightBaseTable"), right.baseTable);
    data.insert(QStringLiteral("RELATIONSHIP_RightTableRemoteFile"), right.remoteFile);
    data.insert(QStringLiteral("RELATIONSHIP_RightTableDelete"), sideAttribute(right, "cascadeDelete"));
    data.insert(QStringLiteral("RELATIONSHIP_RightTableCreate"), sideAttribute(right, "cascadeCreate"));
    data.insert(QStringLiteral("RELATIONSHIP_RightTableSort"), sideSort(right));
    data.insert(QStringLiteral("RELATIONSHIP_Predicates"), countText(predicates.size()));
    data.insert(QStringLiteral("RELATIONSHIP_SelfJoin"), flagText(isSelfJoin(left, right)));
    // Empty, "Yellow" or "Red" for the relationship's whole predicate list.
    data.insert(QStringLiteral("RELATIONSHIP_BrokenPredicates"), brokenPredicatesColour(predicates, myQueryController));
    return data;
}

DetailData DetailDataGenerator::predicateDetailData(const XmlNode &predicate) const
{
    // A predicate always sits in a relationship's predicate list; one that
    // does not gets "[ERROR]" sides.
    const XmlNode relationship = xpathFirstNode(predicate, "./../..");
    // The lookup is anchored on the predicate itself, so it needs no relationship.
    const TableOccurrenceLookup occurrences(m_files.xmlFileDataArray(), predicate);
    // Without a relationship both sides are null: their names are empty and every side attribute
    // reads "[ERROR]".
    const auto [left, right] = relationship.isNull()
        ? std::pair { relationshipSide({}, occurrences), relationshipSide({}, occurrences) }
        : nameOrderedSides(relationship, occurrences);

    // Read from the side whose name sorts first, the predicate may be mirrored.
    const bool mirrored = xpathFirstStringValue(predicate, "./LeftField/Field/@table") != left.name;
    // Example: sides Orders and Customers sort to Customers on the left; a predicate whose
    // LeftField table is Orders is mirrored, so its RightField becomes the left field and
    // predicateOperatorText is told it is mirrored. With no relationship, left.name is empty, so
    // any non-empty LeftField table reads as mirrored.
    const QString leftField = xpathFirstStringValue(predicate, mirrored ? "./RightField/Field/@name" : "./LeftField/Field/@name");
    const QString rightField = xpathFirstStringValue(predicate, mirrored ? "./LeftField/Field/@name" : "./RightField/Field/@name");

    DetailData data;
    data.insert(QStringLiteral("PREDICATE_LeftTable"), sideAttribute(left, "name"));
    data.insert(QStringLiteral("PREDICATE_LeftBaseTable"), left.baseTable);
    data.insert(QStringLiteral("PREDICATE_LeftTableRemoteFile"), left.remoteFile);
    data.insert(QStringLiteral("PREDICATE_LeftFieldName"), leftField);
    data.insert(QStringLiteral("PREDICATE_Condition"), predicateOperatorText(attributeValue(predicate, "type"), mirrored));
    data.insert(QStringLiteral("PREDICATE_RightFieldName"), rightField);
    data.insert(QStringLiteral("PREDICATE_RightTable"), sideAttribute(right, "name"));
    data.insert(QStringLiteral("PREDICATE_RightBaseTable"), right.baseTable);
    data.insert(QStringLiteral("PREDICATE_RightTableRemoteFile"), right.remoteFile);
    data.insert(QStringLiteral("PREDICATE_SelfJoin"), flagText(isSelfJoin(left, right)));
    // A single predicate gets the same colour rule as a whole relationship.
    data.insert(QStringLiteral("PREDICATE_BrokenPredicate"), brokenPredicatesColour({predicate}, myQueryController));
    return data;
}

DetailData DetailDataGenerator::fileReferenceDetailData(const XmlNode &fileReference) const
{
    // The paths are separated by CR; both the split below and the stripped FILEREF_PathList start
    // from this text.
    const QString pathList = attributeValue(fileReference, "pathList");
    QStringList types;
    // One type per path, in order; an empty pathList still yields one empty path, typed
    // "[Unknown]".
    for (const QString &path : pathList.split(u'\r'))
        types.append(detail::filePathTypeName(path));

    DetailData data;
    data.insert(QStringLiteral("COMMON_FMPID"), attributeValue(fileReference, "id"));
    // The element name alone decides: any element other than FileReference reports the second
    // type.
    data.insert(QStringLiteral("FILEREF_Type"),
                fileReference.hasName("FileReference") ? QStringLiteral("FileMaker") : QStringLiteral("ODBC"));
    data.insert(QStringLiteral("FILEREF_Link"), attributeValue(fileReference, "link"));
    data.insert(QStringLiteral("FILEREF_PathList"), stripLineBreaks(pathList));
    // Each Path flag is true when any path of the list has that type; PathPrimary is the type of
    // the first path.
    data.insert(QStringLiteral("FILEREF_PathRelative"), flagText(types.contains(QStringLiteral("Relative"))));
    data.insert(QStringLiteral("FILEREF_PathAbsolute"), flagText(types.contains(QStringLiteral("Absolute"))));
    data.insert(QStringLiteral("FILEREF_PathRemote"), flagText(types.contains(QStringLiteral("Remote"))));
    // True when globalVariableNames finds any name in the raw path list.
    data.insert(QStringLiteral("FILEREF_PathVariable"), flagText(!globalVariableNames(pathList).isEmpty()));
    data.insert(QStringLiteral("FILEREF_PathUNKNOWN"), flagText(types.contains(QStringLiteral("[Unknown]"))));
    data.insert(QStringLiteral("FILEREF_PathPrimary"), types.value(0));
    data.insert(QStringLiteral("FILEREF_DSN"), attributeValue(fileReference, "DSN"));
    data.insert(QStringLiteral("FILEREF_PromptForLogin"), attributeValue(fileReference, "promptForLogin"));
    data.insert(QStringLiteral("FILEREF_UseSso"), attributeValue(fileReference, "useSso"));
    data.insert(QStringLiteral("FILEREF_SsoSPn"), xpathFirstStringValue(fileReference, "./ssoSpn"));
    data.insert(QStringLiteral("FILEREF_Username"),
                stripLineBreaks(xpathFirstStringValue(fileReference, "./Username/Calculation")));
    // Detail data reaches the table, CSV and diffable text: never the password itself.
    data.insert(QStringLiteral("FILEREF_Password"),
                detail::maskedPasswordText(detail::fileReferencePasswordText(fileReference)));
    data.insert(QStringLiteral("FILEREF_filterTableName"), xpathFirstStringValue(fileReference, "./FilterTables/@tableName"));
    data.insert(QStringLiteral("FILEREF_filterSchemaName"),
                xpathFirstStringValue(fileReference, "./FilterTables/@schemaName"));
    data.insert(QStringLiteral("FILEREF_filterCatalogName"),
                xpathFirstStringValue(fileReference, "./FilterTables/@catalogName"));
    data.insert(QStringLiteral("FILEREF_filterTypeBasedFilter"),
                xpathFirstStringValue(fileReference, "./FilterTables/@typeBasedFilter"));
    data.insert(QStringLiteral("FILEREF_filterRetrieveTables"),
                xpathFirstStringValue(fileReference, "./FilterTables/@retrieveTables"));
    data.insert(QStringLiteral("FILEREF_filterRetrieveViews"),
                xpathFirstStringValue(fileReference, "./FilterTables/@retrieveViews"));
    data.insert(QStringLiteral("FILEREF_filterRetrieveSystemTables"),
                xpathFirstStringValue(fileReference, "./FilterTables/@retrieveSystemTables"));
    return data;
}

DetailData DetailDataGenerator::authFilesDetailData(const XmlNode &authorization) const
{
    DetailData data;
    data.insert(QStringLiteral("COMMON_FMPID"), attributeValue(authorization, "id"));
    // Likewise, any element not named OutboundAuthorization reports Inbound.
    data.insert(QStringLiteral("AUTHFILES_Type"), authorization.hasName("OutboundAuthorization")
                                                      ? QStringLiteral("Outbound")
                                                      : QStringLiteral("Inbound"));
    data.insert(QStringLiteral("AUTHFILES_AuthorizedBy"), attributeValue(authorization, "user"));
    data.insert(QStringLiteral("AUTHFILES_DateAuthorized"), attributeValue(authorization, "date"));
    return data;
}

} // namespace vantrel
