/*
 * Checks how a script's steps become browser items. Each Step element gives one item, in document
 * order, named by its step text with four spaces of indentation per open block. A script with no
 * steps gives a single "Empty Script" indicator instead. Fixture scripts pin the exact names, a
 * compact inline report covers line breaks in step text, and the real samples check that every
 * block closes at the indentation it opened with.
 */
#include "catalogfixture.h"

#include <gtest/gtest.h>

#include <QtCore/QStack>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// This path matches only the catalog's top-level scripts; scripts inside folders are not found by
// it.
const QString kScripts = QStringLiteral("/FMPReport/File/ScriptCatalog/Script");

QStringList stepNames(const BrowserItemList &items)
{
    QStringList names;
    for (const BrowserItemPtr &item : items)
        names.append(item->name);
    return names;
}

} // namespace

TEST(ScriptStepList, IndentsFourSpacesPerBlockLevel)
{
    struct Case {
        const char *script;
        QStringList names;
    };
    // Trace of "Unbalanced": End If takes the level from 0 to -1, and If [ 1 ] brings it back to
    // 0, so both Beeps after it stay flush. If [ 2 ] raises it to 1, and the last Beep gets four
    // spaces.
    const QList<Case> cases = {
        { "Branching",
            {
                QStringLiteral("If [ Get ( FoundCount ) > 0 ]"),
                QStringLiteral("    Set Field [ Orders::Code ; \"A&B\" ]"),
                QStringLiteral("Else"),
                QStringLiteral("    Loop"),
                QStringLiteral("        Exit Loop If [ 1 ]"), // disabled steps are listed too
                QStringLiteral("        "), // no StepText: indentation only
                QStringLiteral("    End Loop"),
                QStringLiteral("Else If [ $x ]"),
                QStringLiteral("    # first line second line third line"),
                QStringLiteral("End If"),
            } },
        // An unmatched End If takes the level to -1: nothing is indented until
        // the level climbs above zero again. A step without an id changes nothing.
        { "Unbalanced",
            {
                QStringLiteral("End If"),
                QStringLiteral("Beep"),
                QStringLiteral("If [ 1 ]"),
                QStringLiteral("Beep"),
                QStringLiteral("Beep"),
                QStringLiteral("If [ 2 ]"),
                QStringLiteral("    Beep"),
            } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.script);
        const XmlNode script = shopElementNamed(kScripts, QString::fromUtf8(c.script));
        ASSERT_TRUE(script);
        const BrowserItemList items = shopController()->buildBrowserItemListForScriptSteps(script);
        EXPECT_EQ(stepNames(items), c.names);
        const XmlNodeList steps = xpathNodes(script, "./StepList/Step");
        // Matching against the Step nodes shows one item per step in document order, with disabled
        // steps and steps without text included.
        ASSERT_EQ(items.size(), steps.size());
        for (qsizetype i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i]->code, XMLQueryType::step);
            EXPECT_EQ(items[i]->xmlNode, steps[i]);
            // The item holds its controller weakly; lock gives it back while the shared fixture
            // keeps it alive.
            EXPECT_EQ(items[i]->queryController.lock(), shopController());
            // Step items get no detail data when the list is built.
            EXPECT_TRUE(items[i]->detailData.isEmpty());
        }
    }
}

TEST(ScriptStepList, ScriptWithoutStepsIsOneEmptyScriptItem)
{
    for (const char *name : { "No Step List", "Empty Step List" }) {
        SCOPED_TRACE(name);
        const XmlNode script = shopElementNamed(kScripts, QString::fromUtf8(name));
        ASSERT_TRUE(script);
        const BrowserItemList items = shopController()->buildBrowserItemListForScriptSteps(script);
        // A missing StepList and an empty one give the same single indicator, with no XML node.
        ASSERT_EQ(items.size(), 1);
        EXPECT_EQ(items[0]->name, QStringLiteral("Empty Script"));
        EXPECT_EQ(items[0]->code, XMLQueryType::nothingfoundindicator);
        EXPECT_FALSE(items[0]->xmlNode);
        EXPECT_EQ(items[0]->queryController.lock(), shopController());
    }
}

TEST(ScriptStepList, CarriageReturnAndLineFeedEachBecomeASpace)
{
    // A single step whose text holds a carriage return, written as a character reference, followed
    // by a literal line feed.
    auto controller = controllerForReports({ { QStringLiteral("A.fmp12"),
        "<FMPReport><File name=\"A.fmp12\"><ScriptCatalog><Script id=\"1\" name=\"S\">"
        "<StepList><Step id=\"89\"><StepText>a&#13;\nb</StepText></Step></StepList>"
        "</Script></ScriptCatalog></File></FMPReport>",
        10 } });
    const XmlNode script = xpathFirstNode(controller->xmlFileDataArray().first()->xmlDocument->node(), "//Script");
    const BrowserItemList items = controller->buildBrowserItemListForScriptSteps(script);
    ASSERT_EQ(items.size(), 1);
    // "a", CR, LF, "b" becomes "a", two spaces, "b": each break is replaced on its own, not
    // collapsed into one.
    EXPECT_EQ(items[0]->name, QStringLiteral("a  b"));
}

// On real scripts every block closes at the indentation it opened with: an
// End If or End Loop lines up with its If or Loop, and Else / Else If with
// the If they belong to.
TEST(ScriptStepList, RealScriptsCloseBlocksAtTheirOpeningIndent)
{
    VANTREL_REQUIRE_DDR_SAMPLES();
    int scriptsChecked = 0;
    for (const QString &summary : realSampleSummaries()) {
        SCOPED_TRACE(summary.toStdString());
        const QueryControllerPtr controller = loadDDRIntoController(summary);
        for (const XMLFileDataPtr &file : controller->filesLargestFirst()) {
            for (const XmlNode &script : xpathNodes(file->xmlDocument->node(), "//ScriptCatalog//Script")) {
                const BrowserItemList items = controller->buildBrowserItemListForScriptSteps(script);
                ASSERT_FALSE(items.isEmpty());
                if (items.first()->code == XMLQueryType::nothingfoundindicator)
                    continue;
                ++scriptsChecked;
                // Indents at which the still-open blocks began, nested as the steps nest.
                QStack<qsizetype> openIndents;
                for (const BrowserItemPtr &item : items) {
                    const QString id = attributeValue(item->xmlNode, "id");
                    qsizetype indent = 0;
                    while (indent < item->name.size() && item->name.at(indent) == QLatin1Char(' '))
                        ++indent;
                    // Every indent must be a whole number of four-space levels.
                    ASSERT_EQ(indent % 4, 0) << item->name.toStdString();
                    // Ids that open a block push their indent. Ids that continue a block must sit
                    // at the indent on top of the stack, and ids that close one pop it and must
                    // match. With an empty stack a continuing or closing step is not checked, so
                    // an unmatched closer is ignored.
                    if (id == QLatin1String("68") || id == QLatin1String("71")) {
                        openIndents.push(indent);
                    } else if (!openIndents.isEmpty() && (id == QLatin1String("69") || id == QLatin1String("125"))) {
                        EXPECT_EQ(indent, openIndents.top()) << item->name.toStdString();
                    } else if (!openIndents.isEmpty() && (id == QLatin1String("70") || id == QLatin1String("73"))) {
                        EXPECT_EQ(indent, openIndents.pop()) << item->name.toStdString();
                    }
                }
            }
        }
    }
    // Guards against passing when every script was skipped as empty.
    EXPECT_GT(scriptsChecked, 0);
}
