/*
 * Parameterized GoogleTest cases that run a fixture XPath through fixtureDetailData with a query
 * type and check the DetailData map it returns. Each test first compares the map's whole sorted
 * key set with one of the key lists below, passed through expectedKeys. It then checks only the
 * key/value pairs its case names, so a case may list just the keys it is about. Tables, fields,
 * the serialized field form and two reference forms each have their own key list. A case's name is
 * also its test-instance name and what failures print.
 */
#include "detailfixture.h"

#include <QtCore/QMap>

#include <initializer_list>
#include <vector>
#include <utility>

using namespace vantrel;
using namespace vantrel::test::detail;

namespace {

// One parameter row. name becomes the instance suffix, xpath selects the fixture element, code is
// the query type, and values holds the pairs to check.
struct ExpectedValues {
    const char *name;
    const char *xpath;
    // Read only by the field suite. The table suite passes XMLQueryType::table itself, and
    // expectValues ignores this member.
    XMLQueryType code;
    // UTF-8 C strings. An empty expected value means the key must be present with empty text, not
    // absent.
    std::vector<std::pair<const char *, const char *>> values;
};

// Defined beside ExpectedValues in the same namespace, so GoogleTest finds it by
// argument-dependent lookup. A failing parameter then prints as its case name instead of a raw
// byte dump.
void PrintTo(const ExpectedValues &c, std::ostream *os)
{
    *os << c.name;
}

// Uses EXPECT rather than ASSERT, so one run reports every wrong pair. Each failure is tagged with
// its key. Keys that the case leaves out are not checked here; the key-set comparison in each test
// covers their presence.
void expectValues(const DetailData &data, const ExpectedValues &c)
{
    for (const auto &[key, value] : c.values) {
        const QString k = QString::fromUtf8(key);
        // Checked on its own line so that a missing key is reported as missing, apart from any
        // value mismatch on the next line.
        EXPECT_TRUE(data.contains(k)) << key;
        EXPECT_EQ(utf8(data.value(k)), value) << key;
    }
}

// auto with a braced list deduces std::initializer_list<const char *>, and its array lives as long
// as this namespace-scope variable. These are the ten keys the table test's key-set comparison is
// built from.
const auto kTableKeys = {"COMMON_FMPID",
                         "TABLE_RecordCount",
                         "TABLE_FieldCount",
                         "TABLE_Source",
                         "TABLE_TableOccurrenceCount",
                         "TABLE_TableOccurrenceNames",
                         "TABLE_ODBC_DataSource",
                         "TABLE_ODBC_Catalog",
                         "TABLE_ODBC_Schema",
                         "TABLE_ODBC_Table"};

// The seventeen field keys. Only this list is passed to expectedKeys with true.
const auto kFieldKeys = {"COMMON_FMPID",
                         "TABLEFIELD_TableName",
                         "TABLEFIELD_FMPFieldType",
                         "TABLEFIELD_FieldType",
                         "TABLEFIELD_DataType",
                         "TABLEFIELD_Comment",
                         "TABLEFIELD_Indexed",
                         "TABLEFIELD_IndexLanguage",
                         "TABLEFIELD_Serial",
                         "TABLEFIELD_AutoEntry",
                         "TABLEFIELD_Validation",
                         "TABLEFIELD_Global",
                         "TABLEFIELD_Repetitions",
                         "TABLEFIELD_UnstoredCalc",
                         "TABLEFIELD_CalcDef",
                         "TABLEFIELD_AutoCalcDef",
                         "TABLEFIELD_ValidationDef"};

// The eleven keys of the serialized field form. It drops field type, data type, validation and the
// calculation definitions, and adds the three serial settings.
const auto kSerialFieldKeys = {"COMMON_FMPID",
                               "TABLEFIELD_TableName",
                               "TABLEFIELD_FMPFieldType",
                               "TABLEFIELD_Comment",
                               "TABLEFIELD_Indexed",
                               "TABLEFIELD_Global",
                               "TABLEFIELD_Repetitions",
                               "TABLEFIELD_SerialNext",
                               "TABLEFIELD_SerialIncrement",
                               "TABLEFIELD_SerialGenerate",
                               "TABLEFIELD_AutoEntry"};

// The reference forms give only these three keys, without COMMON_FMPID.
const auto kReferenceKeys = {"TABLEFIELDREFERENCE_File", "TABLEFIELDREFERENCE_Location",
                             "TABLEFIELDREFERENCE_Description"};

// Empty fixture type; TEST_P needs a class to attach parameters to.
class TableDetailData : public testing::TestWithParam<ExpectedValues> {};

TEST_P(TableDetailData, GivesTheTenKeysWithTheirValues)
{
    // The query type is fixed at table here instead of being taken from GetParam().code.
    const DetailData data = fixtureDetailData(GetParam().xpath, XMLQueryType::table);
    EXPECT_EQ(sortedKeys(data), expectedKeys(kTableKeys, false));
    expectValues(data, GetParam());
}

// Each case's name becomes the instance suffix, for example
// Tables/TableDetailData.GivesTheTenKeysWithTheirValues/LocalTable, so names must be unique and
// made of letters, digits and underscores. LocalTable checks that the four ODBC keys are present
// but empty for a non-ODBC table. OdbcTable checks the ODBC values and leaves COMMON_FMPID
// unchecked.
INSTANTIATE_TEST_SUITE_P(
    Tables, TableDetailData,
    testing::Values(
        // Occurrences b, B and a come in plain character order: upper case first.
        ExpectedValues{"LocalTable",
                       "//BaseTable[@name='Items']",
                       XMLQueryType::table,
                       {{"COMMON_FMPID", "5"},
                        {"TABLE_RecordCount", "12"},
                        {"TABLE_FieldCount", "6"},
                        {"TABLE_Source", "FileMaker"},
                        {"TABLE_TableOccurrenceCount", "3"},
                        {"TABLE_TableOccurrenceNames", "B, a, b"},
                        {"TABLE_ODBC_DataSource", ""},
                        {"TABLE_ODBC_Catalog", ""},
                        {"TABLE_ODBC_Schema", ""},
                        {"TABLE_ODBC_Table", ""}}},
        ExpectedValues{"OdbcTable",
                       "//BaseTable[@name='Vendors']",
                       XMLQueryType::table,
                       {{"TABLE_RecordCount", "0"},
                        {"TABLE_FieldCount", "0"},
                        {"TABLE_Source", "ODBC"},
                        {"TABLE_TableOccurrenceCount", "1"},
                        {"TABLE_TableOccurrenceNames", "Vendors"},
                        {"TABLE_ODBC_DataSource", "SQL Store"},
                        {"TABLE_ODBC_Catalog", "stock"},
                        {"TABLE_ODBC_Schema", "dbo"},
                        {"TABLE_ODBC_Table", "vendors"}}},
        // An id with an apostrophe would break an expression built by pasting
        // it between quotes; as a literal it still finds its occurrence.
        ExpectedValues{"IdWithApostrophe",
                       "//BaseTable[@name='Odd']",
                       XMLQueryType::table,
                       {{"COMMON_FMPID", "7'x"},
                        {"TABLE_Source", "FileMaker"},
                        {"TABLE_FieldCount", "0"},
                        {"TABLE_TableOccurrenceCount", "1"},
                        {"TABLE_TableOccurrenceNames", "Odd One"}}}),
    [](const auto &info) { return std::string(info.param.name); });

// Same parameter type as the table suite, but its tests read each case's own query type.
class FieldDetailData : public testing::TestWithParam<ExpectedValues> {};

TEST_P(FieldDetailData, GivesTheSeventeenKeysAndTheFunctionFlags)
{
    // The query type varies per case: text, calculation, number, the SHADOW text type and
    // container.
    const DetailData data = fixtureDetailData(GetParam().xpath, GetParam().code);
    EXPECT_EQ(sortedKeys(data), expectedKeys(kFieldKeys, true));
    expectValues(data, GetParam());
}

// AutoEntry and Validation come as slash-joined lists, such as "CreationDate/Lookup". The Serial
// case expects five validation rules in one string. Empty strings such as an unset Repetitions
// must still be present keys.
INSTANTIATE_TEST_SUITE_P(
    Fields, FieldDetailData,
    testing::Values(
        ExpectedValues{"ValueLookupStrictNotEmpty",
                       "//Field[@name='Code' and @dataType]",
                       XMLQueryType::tableFieldText,
                       {{"COMMON_FMPID", "1"},
                        {"TABLEFIELD_TableName", "Items"},
                        {"TABLEFIELD_FMPFieldType", "Text"},
                        {"TABLEFIELD_FieldType", "Normal"},
                        {"TABLEFIELD_DataType", "Text"},
                        {"TABLEFIELD_Comment", "Stock code"},
                        {"TABLEFIELD_Indexed", "All"},
                        {"TABLEFIELD_IndexLanguage", "English"},
                        {"TABLEFIELD_Serial", "False"},
                        {"TABLEFIELD_AutoEntry", "CreationDate/Lookup"},
                        {"TABLEFIELD_Validation", "Strictly Numeric/Not Empty"},
                        {"TABLEFIELD_Global", "False"},
                        {"TABLEFIELD_Repetitions", ""},
                        {"TABLEFIELD_UnstoredCalc", "False"},
                        {"TABLEFIELD_CalcDef", ""},
                        {"TABLEFIELD_AutoCalcDef", ""},
                        {"TABLEFIELD_ValidationDef", ""}}},
        ExpectedValues{"UnstoredCalculation",
                       "//Field[@name='Total']",
                       XMLQueryType::tableFieldCalculation,
                       {{"COMMON_FMPID", "2"},
                        {"TABLEFIELD_FMPFieldType", "Calculation"},
                        {"TABLEFIELD_FieldType", "Calculated"},
                        {"TABLEFIELD_DataType", "Number"},
                        {"TABLEFIELD_Repetitions", "3"},
                        {"TABLEFIELD_UnstoredCalc", "True"},
                        {"TABLEFIELD_CalcDef", "Let ( x = 1 ; x )"},
                        {"TABLEFIELD_Indexed", ""},
                        {"TABLEFIELD_AutoEntry", ""},
                        {"TABLEFIELD_Validation", ""}}},
        // Not a calculation, so the storage flag does not make it unstored;
        // without an id the identifier is empty.
        ExpectedValues{"NormalWithoutId",
                       "//Field[@name='Plain']",
                       XMLQueryType::tableFieldNumber,
                       {{"COMMON_FMPID", ""},
                        {"TABLEFIELD_UnstoredCalc", "False"},
                        {"TABLEFIELD_Repetitions", ""},
                        {"TABLEFIELD_Global", "True"},
                        {"TABLEFIELD_Comment", ""}}},
        ExpectedValues{"SerialWithEveryOtherRule",
                       "//Field[@name='Serial']",
                       XMLQueryType::tableFieldNumber,
                       {{"TABLEFIELD_Serial", "True"},
                        {"TABLEFIELD_AutoEntry", "Serial/Calculation/Furigana"},
                        {"TABLEFIELD_Validation", "Max Length/Value List/Calculation/Unique/Existing"},
                        {"TABLEFIELD_AutoCalcDef", "Get ( RecordID )"},
                        {"TABLEFIELD_ValidationDef", "Self > 0"},
                        {"TABLEFIELD_Indexed", "None"},
                        {"TABLEFIELD_Repetitions", ""}}},
        ExpectedValues{"ExternalSupplemental",
                       "//Field[@name='Remote']",
                       XMLQueryType::tableFieldTextSHADOW,
                       {{"TABLEFIELD_FieldType", "ESS-Supplemental"}, {"TABLEFIELD_FMPFieldType", "Text (ESS)"}}},
        ExpectedValues{"Container",
                       "//Field[@name='Photo']",
                       XMLQueryType::tableFieldContainer,
                       {{"TABLEFIELD_FMPFieldType", "Container"}, {"TABLEFIELD_DataType", "Binary"}}}),
    [](const auto &info) { return std::string(info.param.name); });

// Queries the same element as the field case SerialWithEveryOtherRule, but with serializedField.
// That form yields the eleven serial keys, including next value 10 and increment 2.
TEST(SerializedFieldDetailData, GivesTheElevenSerialKeysWithoutValidationTypeOrFlags)
{
    const DetailData data = fixtureDetailData("//Field[@name='Serial']", XMLQueryType::serializedField);
    EXPECT_EQ(sortedKeys(data), expectedKeys(kSerialFieldKeys, false));
    // expectValues reads only the values here, so the empty xpath and the code in this row have no
    // effect.
    expectValues(data, {"Serial",
                        "",
                        XMLQueryType::serializedField,
                        {{"COMMON_FMPID", "4"},
                         {"TABLEFIELD_TableName", "Items"},
                         {"TABLEFIELD_FMPFieldType", "Number"},
                         {"TABLEFIELD_Comment", ""},
                         {"TABLEFIELD_Indexed", "None"},
                         {"TABLEFIELD_Global", "False"},
                         {"TABLEFIELD_Repetitions", ""},
                         {"TABLEFIELD_SerialNext", "10"},
                         {"TABLEFIELD_SerialIncrement", "2"},
                         {"TABLEFIELD_SerialGenerate", "OnCreation"},
                         {"TABLEFIELD_AutoEntry", "Serial/Calculation/Furigana"}}});
}

// The field-reference form for the left field of a join predicate. The Location names the
// relationship by its two sides, a and b.
TEST(ReferenceDetailData, FieldReferenceFormNamesTheOwnerAndThePlace)
{
    const DetailData data = fixtureDetailData("//JoinPredicate/LeftField/Field", XMLQueryType::tableField_Reference);
    EXPECT_EQ(sortedKeys(data), expectedKeys(kReferenceKeys, false));
    EXPECT_EQ(utf8(data.value(QStringLiteral("TABLEFIELDREFERENCE_File"))), "Depot.fmp12");
    EXPECT_EQ(utf8(data.value(QStringLiteral("TABLEFIELDREFERENCE_Location"))), "Relationship: a \u2799 b");
    EXPECT_EQ(utf8(data.value(QStringLiteral("TABLEFIELDREFERENCE_Description"))), "Relationship Predicate");
}

// The general reference form. In the Location path, each ancestor that carries a name shows it
// after a colon, such as File:Depot.fmp12 and Object:codeField; FieldObj and DDRInfo appear bare.
// The Description is the innermost element's name.
TEST(ReferenceDetailData, GeneralFormGivesThePathAndTheInnermostOwner)
{
    const DetailData data = fixtureDetailData("//Object[@name='codeField']/FieldObj/DDRInfo/Field", XMLQueryType::reference);
    EXPECT_EQ(sortedKeys(data), expectedKeys(kReferenceKeys, false));
    EXPECT_EQ(utf8(data.value(QStringLiteral("TABLEFIELDREFERENCE_File"))), "Depot.fmp12");
    EXPECT_EQ(utf8(data.value(QStringLiteral("TABLEFIELDREFERENCE_Location"))),
              "FMPReport/File:Depot.fmp12/LayoutCatalog/Layout:Entry/Object:codeField/FieldObj/DDRInfo/Field:Code");
    EXPECT_EQ(utf8(data.value(QStringLiteral("TABLEFIELDREFERENCE_Description"))), "Field");
}

} // namespace
