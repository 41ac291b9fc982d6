#include "query/callchainfixture.h"
#include "query/catalogfixture.h"

#include "model/xpathhelpers.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;
using namespace Qt::StringLiterals;

namespace {

// One line per item: caller file/id/name/full access, line, parameter, then
// the called file/id/name.
QStringList preCacheLines(const QueryController &controller)
{
    QStringList lines;
    for (const ScriptCallChainPreCacheItem &item : controller.usage().scriptReferencesPreCache()) {
        lines << item.sourceFileName + u'|' + item.sourceScriptID + u'|' + item.sourceScriptName + u'|'
                + item.sourceScriptFullAccess + u'|' + QString::number(item.sourceScriptLine) + u'|'
                + item.sourceScriptParameter + u" -> "_s + item.destinationFileName + u'|' + item.destinationScriptID
                + u'|' + item.destinationScriptName;
    }
    return lines;
}

QStringList scriptNames(const XmlNodeList &scripts)
{
    QStringList names;
    for (const XmlNode &script : scripts)
        names << attributeValue(script, "name");
    return names;
}

} // namespace

// Every enabled calling step of every file, files in summary order, steps in
// document order: the disabled call is missing, a step without a Script child
// keeps empty ids, a reference to a file outside the summary has no file, one
// to a summary file that failed to load still names it.
TEST(ScriptCallPreCacheTest, ListsEveryEnabledCallingStep)
{
    const QueryControllerPtr controller = callChainController();
    controller->usage().preCacheScriptCallChainReferences();
    const QString odd = u"It's \"odd\" \\ </script><b>x</b> \u2028end"_s;
    const QStringList expected {
        u"Calls.fmp12|1|Start|True|1|1 -> Calls.fmp12|2|Middle"_s,
        u"Calls.fmp12|1|Start|True|3| -> Lib.fmp12|1|Lib Entry"_s,
        u"Calls.fmp12|1|Start|True|4| -> Calls.fmp12|99|Deleted"_s,
        u"Calls.fmp12|1|Start|True|5| -> |7|Far"_s,
        u"Calls.fmp12|1|Start|True|6| -> Calls.fmp12||"_s,
        u"Calls.fmp12|1|Start|True|7| -> Calls.fmp12|2|Middle"_s,
        u"Calls.fmp12|1|Start|True|8| -> Gone.fmp12|1|Gone Script"_s,
        u"Calls.fmp12|2|Middle|False|1| -> Calls.fmp12|3|Leaf"_s,
        u"Calls.fmp12|2|Middle|False|2| -> Calls.fmp12|3|Leaf"_s,
        u"Calls.fmp12|4|Ping||1| -> Calls.fmp12|5|Pong"_s,
        u"Calls.fmp12|5|Pong||1| -> Calls.fmp12|4|Ping"_s,
        u"Calls.fmp12|8|Again||1| -> Calls.fmp12|8|Again"_s,
        u"Calls.fmp12|9|"_s + odd + u"||1| -> Calls.fmp12|3|Leaf"_s,
        u"Calls.fmp12|9|"_s + odd + u"||2| -> Calls.fmp12|1|Start"_s,
        u"Lib.fmp12|1|Lib Entry|False|1| -> Calls.fmp12|1|Start"_s,
        u"Lib.fmp12|1|Lib Entry|False|2| -> Lib.fmp12|2|Lib Helper"_s,
    };
    EXPECT_EQ(preCacheLines(*controller), expected);
}

TEST(ScriptCallPreCacheTest, CallersComeFromThePreCacheOncePerScript)
{
    const QueryControllerPtr controller = callChainController();
    const auto callersOf = [&](const QString &file, const QString &name) {
        return scriptNames(controller->usage().callingScriptNodes(callChainScript(controller, file, name)));
    };
    const QString odd = u"It's \"odd\" \\ </script><b>x</b> \u2028end"_s;
    // Middle calls Leaf from two steps and shows once.
    EXPECT_EQ(callersOf(u"Calls.fmp12"_s, u"Leaf"_s), (QStringList { u"Middle"_s, odd }));
    EXPECT_EQ(callersOf(u"Calls.fmp12"_s, u"Start"_s), (QStringList { odd, u"Lib Entry"_s }));
    EXPECT_EQ(callersOf(u"Lib.fmp12"_s, u"Lib Entry"_s), QStringList { u"Start"_s });
    EXPECT_EQ(callersOf(u"Calls.fmp12"_s, u"Again"_s), QStringList { u"Again"_s });
    // Its only caller is a disabled step.
    EXPECT_TRUE(callersOf(u"Calls.fmp12"_s, u"Lonely"_s).isEmpty());
    EXPECT_TRUE(controller->usage().callingScriptNodes(XmlNode()).isEmpty());
}

// The summary names the library "Library.fmp12" while its report calls
// itself "Lib.fmp12": the callers are still found, by the file itself.
TEST(ScriptCallPreCacheTest, CallersAcrossFilesMatchTheFileNotItsName)
{
    const QueryControllerPtr controller = callChainController(u"SummaryRenamed.xml"_s);
    const XmlNode entry = callChainScript(controller, u"Library.fmp12"_s, u"Lib Entry"_s);
    ASSERT_FALSE(entry.isNull());
    EXPECT_EQ(scriptNames(controller->usage().callingScriptNodes(entry)), QStringList { u"Start"_s });
    EXPECT_EQ(controller->usage().scriptReferencesPreCache().at(1).destinationFileName, u"Library.fmp12"_s);
}

TEST(ScriptCallPreCacheTest, CalledByItemsCarryDetailsAndTheCallersFile)
{
    const QueryControllerPtr controller = callChainController();
    const BrowserItemList items
        = controller->usage().calledByScriptsItems(callChainScript(controller, u"Calls.fmp12"_s, u"Start"_s));
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.at(1)->name, u"Lib Entry"_s);
    EXPECT_EQ(items.at(1)->code, XMLQueryType::script);
    EXPECT_EQ(items.at(1)->detailData.value(u"AGGREGATE_FileName"_s), u"Lib.fmp12"_s);
    EXPECT_GT(items.at(1)->detailData.size(), 1);
    EXPECT_TRUE(
        controller->usage().calledByScriptsItems(callChainScript(controller, u"Calls.fmp12"_s, u"Lonely"_s)).isEmpty());
}

// Enough calling steps to be read on several cores: every script calls the
// next, a disabled call and a call nested in a folder step's Script stand
// between them, and the lines come in document order all the same.
TEST(ScriptCallPreCacheTest, ManyCallingStepsKeepTheirOrder)
{
    constexpr int scripts = 3000;
    QByteArray xml = "<FMPReport><File name=\"Many.fmp12\"><ScriptCatalog>";
    QStringList expected;
    for (int i = 1; i <= scripts; ++i) {
        const QByteArray n = QByteArray::number(i);
        const QByteArray next = QByteArray::number(i % scripts + 1);
        xml += "<Script id=\"" + n + "\" name=\"S" + n + "\" runFullAccess=\"False\"><StepList>"
            "<Step enable=\"False\" id=\"1\" name=\"Perform Script\"><Script id=\"" + n + "\" name=\"S" + n
            + "\"/></Step>"
            "<Step enable=\"True\" id=\"1\" name=\"Perform Script\"><Calculation>" + n + "</Calculation><Script id=\""
            + next + "\" name=\"S" + next + "\"/></Step>"
            "<Step enable=\"True\" id=\"89\" name=\"# (comment)\"/></StepList></Script>";
        expected << u"Many.fmp12|%1|S%1|False|2|%1 -> Many.fmp12|%2|S%2"_s.arg(i).arg(i % scripts + 1);
    }
    xml += "</ScriptCatalog></File></FMPReport>";
    const QueryControllerPtr controller = controllerForReports({ { u"Many.fmp12"_s, xml, xml.size() } });
    controller->usage().preCacheScriptCallChainReferences();
    EXPECT_EQ(preCacheLines(*controller), expected);
}
