/*
 * Tests the script cyclomatic complexity metric on scripts built from short step tokens. stepXml
 * turns one token into a Step element, and scriptDocument expands repeats and wraps the steps in a
 * minimal one-script report. Each case checks the metric from scriptCyclomaticComplexity directly
 * and also as the SCRIPT_CyclomaticComplexity value of the generator's script detail data. The
 * cases fix which enabled steps add a branch, that disabled steps add none, and how a top-level
 * exit ends the count.
 */
#include "detailfixture.h"

#include "detail/scriptcomplexity.h"

#include <QtCore/QByteArray>

#include <map>
#include <string>
#include <vector>

using namespace vantrel;
using namespace vantrel::test::detail;

namespace {

// A step token: a step name from the table below, "-" in front for a
// disabled step, "*N" behind to repeat it N times.
struct ComplexityCase {
    const char *name;
    std::vector<std::string> steps;
    // The metric as an int; the detail-data check compares its std::to_string form with the stored
    // text.
    int expected;
};

void PrintTo(const ComplexityCase &c, std::ostream *os)
{
    *os << c.name;
}

// A leading '-' sets enable to False. A body ending in "</Step" already holds child elements, so
// only ">" is appended, e.g. GoToRecordExit gives <Step enable="True" id="16"><Exit
// state="True"/></Step>. Any other body is closed as an empty element with "/>". An unknown token
// makes map::at throw std::out_of_range.
QByteArray stepXml(std::string token)
{
    static const std::map<std::string, QByteArray> kSteps{
        {"If", R"(id="68")"},
        {"Else", R"(id="69")"},
        {"ElseIf", R"(id="125")"},
        {"EndIf", R"(id="70")"},
        {"Loop", R"(id="71")"},
        {"ExitLoopIf", R"(id="72")"},
        {"EndLoop", R"(id="73")"},
        {"GoToRecordExit", R"(id="16"><Exit state="True"/></Step)"},
        {"GoToRecordStay", R"(id="16"><Exit state="False"/></Step)"},
        {"GoToRecordNoOption", R"(id="16")"},
        {"GoToPortalRowExit", R"(id="99"><Exit state="True"/></Step)"},
        {"GoToPortalRowStay", R"(id="99"><Exit state="False"/></Step)"},
        {"Halt", R"(id="90")"},
        {"Exit", R"(id="103")"},
        {"Comment", R"(id="89")"},
        {"SetField", R"(id="76")"},
    };
    const bool disabled = token.front() == '-';
    if (disabled)
        token.erase(0, 1);
    const QByteArray body = kSteps.at(token);
    QByteArray xml = "<Step enable=\"" + QByteArray(disabled ? "False" : "True") + "\" " + body;
    xml += body.endsWith("</Step") ? QByteArray(">") : QByteArray("/>");
    return xml;
}

// A token such as "SetField*500" is split at '*': std::stoi reads the repeat count after it, and
// the text before it names the step. Without '*', substr(0, npos) keeps the whole token and the
// step appears once.
XmlDocument scriptDocument(const std::vector<std::string> &tokens)
{
    QByteArray steps;
    for (const std::string &token : tokens) {
        const auto star = token.find('*');
        const int repeat = star == std::string::npos ? 1 : std::stoi(token.substr(star + 1));
        const QByteArray xml = stepXml(token.substr(0, star));
        for (int i = 0; i < repeat; ++i)
            steps += xml;
    }
    const QByteArray xml = "<FMPReport><File name=\"T.fmp12\"><ScriptCatalog><Script id=\"1\" name=\"S\"><StepList>"
        + steps + "</StepList></Script></ScriptCatalog></File></FMPReport>";
    XmlParseResult result = XmlDocument::parse(xml);
    // Parsing must succeed without recovery, so a malformed token fails here; value_or then hands
    // back an empty document, and the later checks fail against it.
    EXPECT_TRUE(result.ok() && !result.recovered) << result.error.toStdString();
    return result.document.value_or(XmlDocument());
}

class ScriptComplexity : public testing::TestWithParam<ComplexityCase> {};

// The metric on its own and as the script family's key, which reuses the
// step list it has already walked.
TEST_P(ScriptComplexity, CountsOnlyTheFlowControlOfEnabledSteps)
{
    const XmlDocument document = scriptDocument(GetParam().steps);
    const XmlNode script = xpathFirstNode(document.node(), "//Script");
    EXPECT_EQ(scriptCyclomaticComplexity(script), GetParam().expected);

    DetailDataGenerator generator;
    const DetailData data = generator.detailDataForBrowserItem(*itemFor(script, XMLQueryType::script));
    EXPECT_EQ(utf8(data.value(QStringLiteral("SCRIPT_CyclomaticComplexity"))), std::to_string(GetParam().expected));
}

// With nothing counted the metric is 1. Each enabled If or Exit Loop If raises it by one, and so
// does a Go to Record or Go to Portal Row step whose Exit option is True. Else, Else If, Loop, and
// a missing or False Exit option add nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptComplexity,
    testing::Values(
        ComplexityCase{"NoSteps", {}, 1},
        ComplexityCase{"OnlyCommentsAndDisabledSteps", {"Comment", "-If", "-Loop", "-ExitLoopIf", "Comment"}, 1},
        ComplexityCase{"FiveHundredOrdinarySteps", {"SetField*500"}, 1},
        ComplexityCase{"IfEndIf", {"If", "SetField", "EndIf"}, 2},
        ComplexityCase{"IfElseEndIf", {"If", "Else", "EndIf"}, 2},
        ComplexityCase{"ElseIfWeighsAsElse", {"If", "ElseIf", "Else", "EndIf"}, 2},
        ComplexityCase{"LoopWithoutExit", {"Loop", "SetField", "EndLoop"}, 1},
        ComplexityCase{"LoopWithExitLoopIf", {"Loop", "ExitLoopIf", "EndLoop"}, 2},
        ComplexityCase{"GoToRecordWithExitOn", {"Loop", "GoToRecordExit", "EndLoop"}, 2},
        ComplexityCase{"GoToRecordWithExitOff", {"Loop", "GoToRecordStay", "EndLoop"}, 1},
        ComplexityCase{"GoToRecordWithoutExitOption", {"Loop", "GoToRecordNoOption", "EndLoop"}, 1},
        ComplexityCase{"GoToPortalRowWithExitOn", {"Loop", "GoToPortalRowExit", "EndLoop"}, 2},
        ComplexityCase{"GoToPortalRowWithExitOff", {"Loop", "GoToPortalRowStay", "EndLoop"}, 1},
        ComplexityCase{"ExitInsideIf", {"If", "Exit", "EndIf"}, 1},
        ComplexityCase{"ThreeExitsInsideIfs", {"If", "Exit", "EndIf", "If", "Exit", "EndIf", "If", "Exit", "EndIf"}, 3},
        // The top-level exit ends the script: the If after it is not counted.
        ComplexityCase{"TopLevelExitTruncates", {"Exit", "If", "EndIf"}, 1},
        ComplexityCase{"TopLevelHaltTruncates", {"SetField", "Halt", "If", "Else", "EndIf"}, 1},
        // A disabled exit is no exit at all.
        ComplexityCase{"DisabledExitDoesNotTruncate", {"-Exit", "If", "EndIf"}, 2},
        // The unmatched End If sends the depth below zero, so the exit after
        // it is not top-level and truncates nothing.
        ComplexityCase{"DisabledIfLeavesEndIfUnmatched", {"-If", "EndIf", "Exit"}, 1},
        ComplexityCase{"NestedLoopInsideIf", {"If", "Loop", "ExitLoopIf", "EndLoop", "EndIf"}, 3}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
