/*
 * Tests the detail data built for value lists, relationships, join predicates, file references and
 * authorization entries. Each test picks one element of the families fixture or the bundled sample
 * by XPath and pairs it with an XMLQueryType. It then compares the key-to-text map that comes
 * back, value by value, as UTF-8. Small helpers build the XPath for a named value list, a
 * relationship id or a file reference id. Relationship and predicate tests pin that sides come out
 * in name order whichever side the XML puts them on. File reference tests cover path kind flags
 * and password masking.
 */
#include "familiesfixture.h"

#include "detail/graphdetaildata.h"

using namespace vantrel;
using namespace vantrel::test;
using namespace vantrel::test::detail;

namespace {

using Expected = std::initializer_list<std::pair<const char *, const char *>>;

// Checks only the listed keys; any other keys in data go unexamined. Each failure message carries
// the key, so a mismatch names its entry.
void expectValues(const DetailData &data, Expected expected)
{
    for (const auto &[key, value] : expected)
        EXPECT_EQ(utf8(data.value(QString::fromLatin1(key))), value) << key;
}

// Selects the value list whose name attribute equals name and reads it with the value list query
// type.
DetailData valueList(const char *name)
{
    return familiesDetailData(QStringLiteral("//ValueListCatalog/ValueList[@name='%1']").arg(QString::fromUtf8(name)),
                              XMLQueryType::valueList);
}

// code defaults to the plain relationship reading. Passing relationshipB reads the very same
// element through the other query type, as the mirrored checks below do.
DetailData relationship(int id, XMLQueryType code = XMLQueryType::relationship)
{
    return familiesDetailData(QStringLiteral("//RelationshipList/Relationship[@id='%1']").arg(id), code);
}

// Every value list carries the same five keys whatever its source. Only the key matching the
// source is filled; the others stay present but empty.
TEST(ValueListDetailData, EachSourceFillsItsOwnKey)
{
    const DetailData custom = valueList("Order Status");
    EXPECT_EQ(sortedKeys(custom), sortedList({"COMMON_FMPID", "VALUELIST_Source", "VALUELIST_Values",
                                              "VALUELIST_Reference", "VALUELIST_External"}));
    expectValues(custom, {{"COMMON_FMPID", "1"},
                          {"VALUELIST_Source", "Custom"},
                          {"VALUELIST_Values", "\"a\", \"b\""},
                          {"VALUELIST_Reference", ""},
                          {"VALUELIST_External", ""}});
    // A list drawn from two fields names both, each as occurrence::field, under Reference, and
    // leaves Values empty.
    expectValues(valueList("Codes"), {{"VALUELIST_Values", ""},
                                      {"VALUELIST_Reference", "Fields: \"Zeta::OrderID\" and \"Zeta::Code\""}});
    // With a single field the label is the singular "Field:".
    expectValues(valueList("Notes"), {{"VALUELIST_Reference", "Field: \"Orders::Note\""}});
    // An external source fills External and empties Reference. The list name reads as the
    // missing-list placeholder while the file name still comes through.
    expectValues(valueList("Remote Status"),
                 {{"VALUELIST_Source", "External"},
                  {"VALUELIST_Reference", ""},
                  {"VALUELIST_External", "List: \"<Value List Missing>\", File: \"Products\""}});
}

// The expected order puts lowercase "alpha" before "Zeta". A plain code-point comparison would put
// "Z" (90) ahead of "a" (97), so the side ordering cannot be a case-sensitive compare.
TEST(RelationshipDetailData, SidesAreOrderedByNameWhateverSideTheDDRPutsThemOn)
{
    // The DDR has Zeta on the left; "alpha" sorts first.
    const DetailData ordered = relationship(1);
    // Sixteen keys in all for the plain relationship reading; the values below cover fifteen of
    // them.
    EXPECT_EQ(ordered.size(), 16);
    expectValues(ordered, {{"COMMON_FMPID", "1"},
                           {"RELATIONSHIP_LeftTable", "alpha"},
                           {"RELATIONSHIP_LeftBaseTable", "Orders"},
                           {"RELATIONSHIP_LeftTableRemoteFile", ""},
                           {"RELATIONSHIP_LeftTableDelete", "False"},
                           {"RELATIONSHIP_LeftTableCreate", "True"},
                           {"RELATIONSHIP_LeftTableSort", "True"},
                           {"RELATIONSHIP_RightTable", "Zeta"},
                           {"RELATIONSHIP_RightBaseTable", "Lines"},
                           {"RELATIONSHIP_RightTableDelete", "True"},
                           {"RELATIONSHIP_RightTableCreate", "False"},
                           {"RELATIONSHIP_RightTableSort", "False"},
                           {"RELATIONSHIP_Predicates", "2"},
                           {"RELATIONSHIP_SelfJoin", "False"},
                           // The second predicate has no left field.
                           {"RELATIONSHIP_BrokenPredicates", "Red"}});

    // The relationshipB reading yields only ten keys. It has no base tables, remote files,
    // self-join or broken-predicate entries, yet its sides follow the same name order.
    const DetailData mirrored = relationship(1, XMLQueryType::relationshipB);
    EXPECT_EQ(sortedKeys(mirrored),
              sortedList({"COMMON_FMPID", "RELATIONSHIP_RightTable", "RELATIONSHIP_RightTableDelete",
                          "RELATIONSHIP_RightTableCreate", "RELATIONSHIP_RightTableSort", "RELATIONSHIP_LeftTable",
                          "RELATIONSHIP_LeftTableDelete", "RELATIONSHIP_LeftTableCreate", "RELATIONSHIP_LeftTableSort",
                          "RELATIONSHIP_Predicates"}));
    expectValues(mirrored, {{"RELATIONSHIP_RightTable", "Zeta"},
                            {"RELATIONSHIP_RightTableDelete", "True"},
                            {"RELATIONSHIP_RightTableSort", "False"},
                            {"RELATIONSHIP_LeftTable", "alpha"},
                            {"RELATIONSHIP_LeftTableCreate", "True"},
                            {"RELATIONSHIP_LeftTableSort", "True"},
                            {"RELATIONSHIP_Predicates", "2"}});
}

// Relationship 3 shows that no predicates gives a count of "0" and an empty broken flag rather
// than "False". In relationship 4 both bases resolve to "UNKNOWN", and equal bases make it a
// self-join. In relationship 5 the missing right side yields "[ERROR]" for its name and flags,
// while its remote file stays empty and its base reads "UNKNOWN".
TEST(RelationshipDetailData, SelfJoinsMissingSidesAndUnknownOccurrences)
{
    // Two occurrences of one base table, no predicates.
    expectValues(relationship(3), {{"RELATIONSHIP_SelfJoin", "True"},
                                   {"RELATIONSHIP_Predicates", "0"},
                                   {"RELATIONSHIP_BrokenPredicates", ""},
                                   {"RELATIONSHIP_LeftTableSort", ""}});
    // Neither name is in the table list: both bases unknown, so "the same".
    expectValues(relationship(4), {{"RELATIONSHIP_LeftTable", "Ghost"},
                                   {"RELATIONSHIP_LeftBaseTable", "UNKNOWN"},
                                   {"RELATIONSHIP_RightBaseTable", "UNKNOWN"},
                                   {"RELATIONSHIP_SelfJoin", "True"}});
    // Only a left side: the right side reads as an error, the left is still reported.
    expectValues(relationship(5), {{"RELATIONSHIP_LeftTable", "Orders"},
                                   {"RELATIONSHIP_LeftBaseTable", "Orders"},
                                   {"RELATIONSHIP_RightTable", "[ERROR]"},
                                   {"RELATIONSHIP_RightTableDelete", "[ERROR]"},
                                   {"RELATIONSHIP_RightTableCreate", "[ERROR]"},
                                   {"RELATIONSHIP_RightTableSort", "[ERROR]"},
                                   {"RELATIONSHIP_RightTableRemoteFile", ""},
                                   {"RELATIONSHIP_RightBaseTable", "UNKNOWN"},
                                   {"RELATIONSHIP_SelfJoin", "False"}});
}

// Putting alpha on the left also turns the operator around: Zeta::OrderID < alpha::Total becomes
// alpha::Total > Zeta::OrderID, which is the same condition read from the other side.
TEST(PredicateDetailData, APredicateWrittenFromTheSecondSideIsReadMirrored)
{
    // XPath positions are 1-based, so [1] is the first predicate of relationship 1.
    const DetailData mirrored = familiesDetailData(
        QStringLiteral("//Relationship[@id='1']/JoinPredicateList/JoinPredicate[1]"), XMLQueryType::predicate);
    // Eleven keys, and unlike the other element kinds there is no COMMON_FMPID among them.
    EXPECT_EQ(sortedKeys(mirrored),
              sortedList({"PREDICATE_LeftTable", "PREDICATE_LeftBaseTable", "PREDICATE_LeftTableRemoteFile",
                          "PREDICATE_LeftFieldName", "PREDICATE_Condition", "PREDICATE_RightFieldName",
                          "PREDICATE_RightTable", "PREDICATE_RightBaseTable", "PREDICATE_RightTableRemoteFile",
                          "PREDICATE_SelfJoin", "PREDICATE_BrokenPredicate"}));
    // Zeta::OrderID < alpha::Total, told from alpha's side.
    expectValues(mirrored, {{"PREDICATE_LeftTable", "alpha"},
                            {"PREDICATE_LeftBaseTable", "Orders"},
                            {"PREDICATE_LeftFieldName", "Total"},
                            {"PREDICATE_Condition", ">"},
                            {"PREDICATE_RightFieldName", "OrderID"},
                            {"PREDICATE_RightTable", "Zeta"},
                            {"PREDICATE_RightBaseTable", "Lines"},
                            {"PREDICATE_SelfJoin", "False"}});

    // Relationship 2 already has Orders, the name that sorts first, on the left, so nothing is
    // swapped.
    const DetailData direct = familiesDetailData(
        QStringLiteral("//Relationship[@id='2']/JoinPredicateList/JoinPredicate"), XMLQueryType::predicate);
    expectValues(direct, {{"PREDICATE_LeftTable", "Orders"},
                          {"PREDICATE_LeftFieldName", "OrderID"},
                          {"PREDICATE_Condition", "="},
                          {"PREDICATE_RightFieldName", "OrderID"},
                          {"PREDICATE_RightTable", "Zeta"}});

    // The DDR leaves this predicate's left field empty. After the swap the empty field shows up on
    // the right, Note moves to the left, and the predicate is flagged "Red".
    const DetailData missingField = familiesDetailData(
        QStringLiteral("//Relationship[@id='1']/JoinPredicateList/JoinPredicate[2]"), XMLQueryType::predicate);
    expectValues(missingField, {{"PREDICATE_LeftFieldName", "Note"},
                                {"PREDICATE_RightFieldName", ""},
                                {"PREDICATE_BrokenPredicate", "Red"}});
}

// The * matches any child kind of the catalog, so FileMaker and ODBC sources are both found by id
// alone.
DetailData fileReference(int id)
{
    return familiesDetailData(QStringLiteral("//ExternalDataSourcesCatalog/*[@id='%1']").arg(id),
                              XMLQueryType::fileReference);
}

TEST(FileReferenceDetailData, PathKindsOfEachPathListEntry)
{
    // The key set has 23 entries even for a FileMaker reference; only some are checked here.
    const DetailData products = fileReference(1);
    EXPECT_EQ(products.size(), 23);
    expectValues(products, {{"COMMON_FMPID", "1"},
                            {"FILEREF_Type", "FileMaker"},
                            {"FILEREF_Link", "Products_fmp12.xml"},
                            {"FILEREF_PathList", "file:Products fmnet:/*/Products"},
                            {"FILEREF_PathRelative", "True"},
                            {"FILEREF_PathAbsolute", "False"},
                            {"FILEREF_PathRemote", "True"},
                            {"FILEREF_PathVariable", "False"},
                            {"FILEREF_PathUNKNOWN", "False"},
                            {"FILEREF_PathPrimary", "Relative"},
                            {"FILEREF_Password", ""}});
    // No path list: one empty path of unknown kind.
    expectValues(fileReference(2), {{"FILEREF_PathList", ""},
                                    {"FILEREF_PathUNKNOWN", "True"},
                                    {"FILEREF_PathRelative", "False"},
                                    {"FILEREF_PathPrimary", "[Unknown]"}});
    // One reference can set Absolute and Variable at once.
    expectValues(fileReference(3), {{"FILEREF_PathAbsolute", "True"},
                                    {"FILEREF_PathVariable", "True"},
                                    {"FILEREF_PathPrimary", "Absolute"}});
}

// A set password reads as eight asterisks. The loop scans every value, so the fixture's password
// text cannot surface under any other key either.
TEST(FileReferenceDetailData, PasswordsAreMaskedUnlessEmpty)
{
    const DetailData odbc = fileReference(4);
    expectValues(odbc, {{"FILEREF_Type", "ODBC"},
                        {"FILEREF_DSN", "Warehouse"},
                        {"FILEREF_PromptForLogin", "False"},
                        {"FILEREF_UseSso", "False"},
                        {"FILEREF_Username", "\"reader\""},
                        {"FILEREF_Password", "********"},
                        {"FILEREF_filterTableName", "ITEMS"},
                        {"FILEREF_filterSchemaName", "dbo"},
                        {"FILEREF_filterCatalogName", "main"},
                        {"FILEREF_filterTypeBasedFilter", "False"},
                        {"FILEREF_filterRetrieveTables", "True"},
                        {"FILEREF_filterRetrieveViews", "False"},
                        {"FILEREF_filterRetrieveSystemTables", "False"}});
    for (auto it = odbc.cbegin(); it != odbc.cend(); ++it)
        EXPECT_FALSE(it.value().contains(QStringLiteral("s3cret"))) << utf8(it.key());
    // An empty password stays empty instead of being masked, so it is told apart from a set one.
    EXPECT_EQ(utf8(fileReference(5).value(QStringLiteral("FILEREF_Password"))), "");

    // The detail page's hover-to-reveal cell still reaches the text.
    EXPECT_EQ(utf8(vantrel::detail::fileReferencePasswordText(
                  familiesNode(QStringLiteral("//ExternalDataSourcesCatalog/*[@id='4']")))),
              "\"s3cret\" & \"!\"");
}

// Prefixes map to kinds: "file:" is Relative, "filemac:" and "filewin:" are Absolute, "fmnet:" is
// Remote. The match is case-sensitive ("FILE:" is unknown), a bare "file" still counts as
// Relative, and empty or other schemes are "[Unknown]".
TEST(FileReferenceDetailData, PathTypeNames)
{
    const std::pair<const char *, const char *> cases[] = {
        {"file:Orders", "Relative"},    {"filemac:/Volumes/x", "Absolute"}, {"filewin:/C:/x", "Absolute"},
        {"fmnet:/host/Orders", "Remote"}, {"FILE:Orders", "[Unknown]"},     {"", "[Unknown]"},
        {"file", "Relative"},           {"http://x", "[Unknown]"}};
    for (const auto &[path, type] : cases)
        EXPECT_EQ(utf8(vantrel::detail::filePathTypeName(QString::fromUtf8(path))), type) << path;
}

// Type comes from which element is read, Inbound or Outbound. Both kinds fill the same AUTHFILES
// keys, and the date text is passed through as written.
TEST(AuthFilesDetailData, DirectionFromTheElement)
{
    expectValues(familiesDetailData(QStringLiteral("//InboundAuthorization"), XMLQueryType::inboundAuthorization),
                 {{"COMMON_FMPID", "1"},
                  {"AUTHFILES_Type", "Inbound"},
                  {"AUTHFILES_AuthorizedBy", "Admin"},
                  {"AUTHFILES_DateAuthorized", "9/2/2025 10:13:05 AM"}});
    expectValues(familiesDetailData(QStringLiteral("//OutboundAuthorization"), XMLQueryType::outboundAuthorization),
                 {{"AUTHFILES_Type", "Outbound"}, {"AUTHFILES_AuthorizedBy", "Ada"}});
}

// Both relationship query types run over each relationship here. No value anywhere may be exactly
// "[ERROR]", so the sample must hold no relationship with a missing side.
TEST(GraphDetailData, EveryElementOfTheSampleGetsItsKeys)
{
    const std::pair<const char *, XMLQueryType> catalogs[] = {
        {"//ValueListCatalog/ValueList", XMLQueryType::valueList},
        {"//RelationshipList/Relationship", XMLQueryType::relationship},
        {"//RelationshipList/Relationship", XMLQueryType::relationshipB},
        {"//RelationshipList/Relationship/JoinPredicateList/JoinPredicate", XMLQueryType::predicate},
        {"//ExternalDataSourcesCatalog/*", XMLQueryType::fileReference},
        {"//AuthFileCatalog/Inbound/InboundAuthorization", XMLQueryType::inboundAuthorization},
    };
    for (const auto &[xpath, code] : catalogs) {
        const XmlNodeList nodes = sampleNodes(QStringLiteral("Orders.fmp12"), QString::fromLatin1(xpath));
        // Guards against the inner loop passing without checking anything if the XPath matched no
        // node.
        EXPECT_FALSE(nodes.isEmpty()) << xpath;
        for (const XmlNode &node : nodes) {
            // Goes through the sample controller with an item built for the node, instead of
            // through familiesDetailData.
            const DetailData data = sampleController()->detailDataForBrowserItem(*itemFor(node, code));
            EXPECT_FALSE(data.isEmpty()) << xpath;
            EXPECT_FALSE(data.values().contains(QStringLiteral("[ERROR]"))) << xpath;
        }
    }
    // The sample's second file reference lists a local and a server path.
    const XmlNode products =
        sampleNodes(QStringLiteral("Orders.fmp12"), QStringLiteral("//ExternalDataSourcesCatalog/FileReference[@id='2']"))
            .value(0);
    expectValues(sampleController()->detailDataForBrowserItem(*itemFor(products, XMLQueryType::fileReference)),
                 {{"FILEREF_PathRelative", "True"}, {"FILEREF_PathRemote", "True"}, {"FILEREF_PathPrimary", "Relative"}});
}

} // namespace
