/*
 * Tests how the function-flag keys of detail data follow the FunctionFlags preference. Each stored
 * entry maps a function name to a category, and a script or step is flagged in a category when a
 * function of that name appears in its calculations. Each test clears the preference before and
 * after it runs, writes entries through the shared store, and reads the six flags joined in key
 * order.
 */
#include "detailfixture.h"

#include "platform/preferencekeys.h"
#include "platform/preferencemanager.h"
#include "platform/preferencestore.h"

using namespace vantrel;
using namespace vantrel::test::detail;

namespace {

// A script whose calculations call Let (in a disabled step), Position and the
// custom function Tax; and a step without any calculation.
const char kScript[] = R"xml(<Script id="1" name="s">
  <StepList>
    <Step enable="False" id="141" name="Set Variable">
      <Calculation><![CDATA[Let ( a = 1 ; a )]]></Calculation>
      <DisplayCalculation>
        <Chunk type="FunctionRef">Let</Chunk>
        <Chunk type="NoRef"> ( a = 1 ; a )</Chunk>
      </DisplayCalculation>
    </Step>
    <Step enable="True" id="68" name="If">
      <DisplayCalculation>
        <Chunk type="FunctionRef">Position</Chunk>
        <Chunk type="CustomFunctionRef">Tax</Chunk>
      </DisplayCalculation>
    </Step>
    <Step enable="True" id="89" name="# (comment)"/>
  </StepList>
</Script>)xml";

class FunctionFlagDetailData : public ::testing::Test
{
protected:
    void SetUp() override { store().remove(PreferenceKey::FunctionFlags); }
    void TearDown() override { store().remove(PreferenceKey::FunctionFlags); }

    // Calling shared() before returning the store makes sure the manager exists before any test
    // writes entries.
    static PreferenceStore &store()
    {
        // The manager watches the store it was created on.
        PreferenceManager::shared();
        return PreferenceStore::shared();
    }

    static void flag(std::initializer_list<std::pair<const char *, const char *>> entries)
    {
        QList<QVariantMap> list;
        for (const auto &[function, category] : entries)
            list.append(functionFlagEntry(QString::fromUtf8(function), QString::fromUtf8(category)));
        store().setDictionaryList(PreferenceKey::FunctionFlags, list);
    }

    DetailData flagsOf(const char *xpath) const
    {
        return generator.functionFlagDetailData(xpathFirstNode(document.node(), xpath));
    }

    // A missing key reads as an empty string, so an absent flag shows as an empty slot between
    // commas.
    static QString all(const DetailData &flags)
    {
        QStringList values;
        for (const char *key : kFunctionFlagKeys)
            values.append(flags.value(QString::fromLatin1(key)));
        return values.join(u',');
    }

    // value() throws if kScript fails to parse, so a broken fixture stops the test rather than
    // giving an empty document.
    XmlDocument document = XmlDocument::parse(QByteArray(kScript)).document.value();
    DetailDataGenerator generator;
};

// Key order of all(): TakesParameters, TakesResults, ExecuteSQL, Evaluate, UserDefined1, UserDefined2.

TEST_F(FunctionFlagDetailData, NoFunctionAtAllLeavesEveryKeyEmpty)
{
    // A step without any calculation still gets all six keys, each empty rather than False, even
    // though Let is flagged.
    flag({{"Let", "User Defined 1"}});
    const DetailData flags = flagsOf("//Step[@id='89']");
    EXPECT_EQ(sortedKeys(flags), expectedKeys({}, true));
    EXPECT_EQ(utf8(all(flags)), ",,,,,");
}

TEST_F(FunctionFlagDetailData, NothingStoredMeansNothingFlagged)
{
    // With no entries stored, each key is False, even for a script that does call functions.
    EXPECT_EQ(utf8(all(flagsOf("/Script"))), "False,False,False,False,False,False");
}

TEST_F(FunctionFlagDetailData, CategoriesMatchExactNamesAnywhereBelowTheElement)
{
    // Let only occurs in a disabled step; Tax is a custom function.
    flag({{"Let", "User Defined 1"}, {"Tax", "Get(ScriptParameter)"}, {"Tax", "ExecuteSQL()"},
          {"position", "Evaluate()"}, {"Position ", "User Defined 2"}, {"Case", "Get(ScriptResult)"}});
    // Matching is exact: 'position' and 'Position ' flag nothing and Case never occurs, so only
    // Let (UserDefined1) and Tax (TakesParameters, ExecuteSQL) flag the script, and Let counts
    // even though its step is disabled.
    EXPECT_EQ(utf8(all(flagsOf("/Script"))), "True,False,True,False,True,False");
    // Step 68 holds Tax but not Let, so UserDefined1 drops to False there.
    EXPECT_EQ(utf8(all(flagsOf("//Step[@id='68']"))), "True,False,True,False,False,False");
}

TEST_F(FunctionFlagDetailData, ALaterChangeOfThePreferencesReachesLaterRequestsOnly)
{
    flag({{"Let", "User Defined 1"}});
    const DetailData before = flagsOf("/Script");
    flag({{"Position", "User Defined 2"}});
    const DetailData after = flagsOf("/Script");
    // Each request reads the preferences as they stand at that moment: the result taken before the
    // change keeps UserDefined1, and the one taken after has only UserDefined2.
    EXPECT_EQ(utf8(all(before)), "False,False,False,False,True,False");
    EXPECT_EQ(utf8(all(after)), "False,False,False,False,False,True");
}

} // namespace
