/*
 * Checks the detail data for scripts, script folders and script steps. Each case gives an XPath
 * into the fixture, an item type and the key-value pairs expected. fixtureDetailData turns the
 * node and type into DetailData. Each test first compares the complete sorted key set with the
 * family's key list, then checks the listed values as exact UTF-8 text. The folder test also
 * requires every key other than the id, the menu flag and the path to be empty.
 */
#include "detailfixture.h"

#include <initializer_list>
#include <vector>
#include <utility>

using namespace vantrel;
using namespace vantrel::test::detail;

namespace {

struct ScriptCase {
    const char *name;
    const char *xpath;
    // Used as the query type only by the script suite; the folder and step suites pass a fixed
    // type instead.
    XMLQueryType code;
    // Only these keys are value-checked; any other key is covered by the key-set comparison alone.
    std::vector<std::pair<const char *, const char *>> values;
};

void PrintTo(const ScriptCase &c, std::ostream *os)
{
    *os << c.name;
}

// Passed to expectedKeys with true, so the script key set compared is that helper's result, not
// this list alone.
const auto kScriptKeys = {"COMMON_FMPID",
                          "SCRIPT_IncludeInMenu",
                          "SCRIPT_FullAccess",
                          "SCRIPT_StepCount",
                          "SCRIPT_StepCountActive",
                          "SCRIPT_StepCountInactive",
                          "SCRIPT_StepCountComment",
                          "SCRIPT_ReturnsResults",
                          "SCRIPT_PSOS",
                          "SCRIPT_HaltStep",
                          "SCRIPT_CallsScripts",
                          "SCRIPT_CallsRemoteScripts",
                          "SCRIPT_Path",
                          "SCRIPT_CyclomaticComplexity",
                          "SCRIPT_CompleteText"};

// Compared as the bare sorted list, so a folder must carry exactly these seventeen keys.
const auto kFolderKeys = {"COMMON_FMPID",
                          "SCRIPT_IncludeInMenu",
                          "SCRIPT_FullAccess",
                          "SCRIPT_StepCountActive",
                          "SCRIPT_StepCountInactive",
                          "SCRIPT_StepCountComment",
                          "SCRIPT_ReturnsResults",
                          "SCRIPT_TakesParameters",
                          "SCRIPT_TakesResults",
                          "SCRIPT_ExecuteSQL",
                          "SCRIPT_CallsScripts",
                          "SCRIPT_CallsRemoteScripts",
                          "SCRIPT_PSOS",
                          "SCRIPT_HaltStep",
                          "SCRIPT_Path",
                          "SCRIPT_UserDefined1",
                          "SCRIPT_UserDefined2"};

// Expanded by expectedKeys with true in the same way as the script keys.
const auto kStepKeys = {"COMMON_FMPID",   "STEP_StepNumber",        "STEP_Disabled",  "STEP_ScriptName",
                        "STEP_GroupPath", "STEP_VerifySSLDisabled", "STEP_PluginStep"};

// Checks presence and value separately, so a listed key must exist as well as match, and each
// failure message names the key.
void expectValues(const DetailData &data, const ScriptCase &c)
{
    for (const auto &[key, value] : c.values) {
        const QString k = QString::fromUtf8(key);
        EXPECT_TRUE(data.contains(k)) << key;
        EXPECT_EQ(utf8(data.value(k)), value) << key;
    }
}

class ScriptDetailData : public testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptDetailData, GivesTheFifteenKeysAndTheFunctionFlags)
{
    const DetailData data = fixtureDetailData(GetParam().xpath, GetParam().code);
    // Holds for every case, including the one queried as scriptSeparator, so that type must yield
    // the same key set as a script.
    EXPECT_EQ(sortedKeys(data), expectedKeys(kScriptKeys, true));
    expectValues(data, GetParam());
}

// In the nested case the counts only add up with the step that has no enable attribute: 3 active
// plus 2 inactive is 5 of the 6 steps. The path joins the enclosing folder names with '/',
// outermost first, and a script at top level has an empty path.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptDetailData,
    testing::Values(
        // Two folders deep; a disabled comment counts as a step and as
        // inactive but not as a comment; a disabled call step calls nothing;
        // a step without "enable" is neither active nor inactive; an exit
        // without a result calculation returns nothing.
        ScriptCase{"NestedWithDisabledSteps",
                   "//Script[@name='Nested']",
                   XMLQueryType::script,
                   {{"COMMON_FMPID", "1"},
                    {"SCRIPT_IncludeInMenu", "True"},
                    {"SCRIPT_FullAccess", "True"},
                    {"SCRIPT_StepCount", "6"},
                    {"SCRIPT_StepCountActive", "3"},
                    {"SCRIPT_StepCountInactive", "2"},
                    {"SCRIPT_StepCountComment", "1"},
                    {"SCRIPT_ReturnsResults", "False"},
                    {"SCRIPT_PSOS", "False"},
                    {"SCRIPT_HaltStep", "False"},
                    {"SCRIPT_CallsScripts", "False"},
                    {"SCRIPT_CallsRemoteScripts", "False"},
                    {"SCRIPT_Path", "Outer/Inner"},
                    {"SCRIPT_CyclomaticComplexity", "1"},
                    {"SCRIPT_CompleteText", ""}}},
        ScriptCase{"WithoutSteps",
                   "//Script[@name='Empty']",
                   XMLQueryType::script,
                   {{"COMMON_FMPID", "2"},
                    {"SCRIPT_IncludeInMenu", "False"},
                    {"SCRIPT_StepCount", "0"},
                    {"SCRIPT_StepCountActive", "0"},
                    {"SCRIPT_StepCountInactive", "0"},
                    {"SCRIPT_StepCountComment", "0"},
                    {"SCRIPT_ReturnsResults", "False"},
                    {"SCRIPT_PSOS", "False"},
                    {"SCRIPT_HaltStep", "False"},
                    {"SCRIPT_CallsScripts", "False"},
                    {"SCRIPT_CallsRemoteScripts", "False"},
                    {"SCRIPT_Path", ""},
                    {"SCRIPT_CyclomaticComplexity", "1"}}},
        // Halt and Exit at top level: the steps after the last exit are not
        // counted, and two exits with one node each leave the metric at 0.
        ScriptCase{"RemoteServerHaltResult",
                   "/FMPReport/File/ScriptCatalog/Script[@name='Tidy']",
                   XMLQueryType::script,
                   {{"SCRIPT_StepCount", "5"},
                    {"SCRIPT_StepCountActive", "5"},
                    {"SCRIPT_StepCountInactive", "0"},
                    {"SCRIPT_ReturnsResults", "True"},
                    {"SCRIPT_PSOS", "True"},
                    {"SCRIPT_HaltStep", "True"},
                    {"SCRIPT_CallsScripts", "True"},
                    {"SCRIPT_CallsRemoteScripts", "True"},
                    {"SCRIPT_CyclomaticComplexity", "0"}}},
        // The file reference has no id; the exit's calculation has no chunk.
        ScriptCase{"LocalCallEmptyResult",
                   "//Script[@name='Local Call']",
                   XMLQueryType::scriptSeparator,
                   {{"COMMON_FMPID", "4"},
                    {"SCRIPT_CallsScripts", "True"},
                    {"SCRIPT_CallsRemoteScripts", "False"},
                    {"SCRIPT_ReturnsResults", "False"}}}),
    [](const auto &info) { return std::string(info.param.name); });

class ScriptFolderDetailData : public testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptFolderDetailData, GivesTheSeventeenKeysMostlyEmpty)
{
    // The type is always scriptGroup here, whatever the case holds.
    const DetailData data = fixtureDetailData(GetParam().xpath, XMLQueryType::scriptGroup);
    EXPECT_EQ(sortedKeys(data), sortedList(kFolderKeys));
    expectValues(data, GetParam());
    // Only COMMON_FMPID, SCRIPT_IncludeInMenu and SCRIPT_Path may carry text; the other fourteen
    // keys, such as the step counts, must be empty for a folder.
    for (const QString &key : data.keys()) {
        if (key != QLatin1String("COMMON_FMPID") && key != QLatin1String("SCRIPT_IncludeInMenu")
            && key != QLatin1String("SCRIPT_Path")) {
            EXPECT_TRUE(data.value(key).isEmpty()) << utf8(key);
        }
    }
}

// A folder's path lists only the folders around it, so Outer at top level gives "" and Inner
// inside it gives "Outer".
INSTANTIATE_TEST_SUITE_P(Folders, ScriptFolderDetailData,
                         testing::Values(ScriptCase{"TopLevel",
                                                    "//Group[@name='Outer']",
                                                    XMLQueryType::scriptGroup,
                                                    {{"COMMON_FMPID", "10"},
                                                     {"SCRIPT_IncludeInMenu", "True"},
                                                     {"SCRIPT_Path", ""}}},
                                         ScriptCase{"Nested",
                                                    "//Group[@name='Inner']",
                                                    XMLQueryType::scriptGroup,
                                                    {{"COMMON_FMPID", "11"},
                                                     {"SCRIPT_IncludeInMenu", "False"},
                                                     {"SCRIPT_Path", "Outer"}}}),
                         [](const auto &info) { return std::string(info.param.name); });

class StepDetailData : public testing::TestWithParam<ScriptCase> {};

TEST_P(StepDetailData, GivesTheSevenKeysAndTheFunctionFlags)
{
    const DetailData data = fixtureDetailData(GetParam().xpath, XMLQueryType::step);
    EXPECT_EQ(sortedKeys(data), expectedKeys(kStepKeys, true));
    expectValues(data, GetParam());
}

// STEP_StepNumber is the 1-based position that matches the XPath index. STEP_Disabled is "True" or
// "False" from the enable attribute and empty when that attribute is missing.
// STEP_VerifySSLDisabled is empty for the first case's step and "False" for the plugin step.
INSTANTIATE_TEST_SUITE_P(
    Steps, StepDetailData,
    testing::Values(ScriptCase{"DisabledThirdStepInFolders",
                               "//Script[@name='Nested']/StepList/Step[3]",
                               XMLQueryType::step,
                               {{"COMMON_FMPID", "1"},
                                {"STEP_StepNumber", "3"},
                                {"STEP_Disabled", "True"},
                                {"STEP_ScriptName", "Nested"},
                                {"STEP_GroupPath", "Outer/Inner"},
                                {"STEP_VerifySSLDisabled", ""},
                                {"STEP_PluginStep", "False"}}},
                    ScriptCase{"WithoutEnable",
                               "//Script[@name='Nested']/StepList/Step[5]",
                               XMLQueryType::step,
                               {{"COMMON_FMPID", "80"}, {"STEP_StepNumber", "5"}, {"STEP_Disabled", ""}}},
                    ScriptCase{"PluginVerifyingCertificates",
                               "//Script[@name='Tidy']/StepList/Step[5]",
                               XMLQueryType::step,
                               {{"COMMON_FMPID", "186"},
                                {"STEP_Disabled", "False"},
                                {"STEP_ScriptName", "Tidy"},
                                {"STEP_GroupPath", ""},
                                {"STEP_VerifySSLDisabled", "False"},
                                {"STEP_PluginStep", "True"}}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
