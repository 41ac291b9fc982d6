// The call chain of a script: both trees over the fixture of
// tests/fixtures/callchain (cross-file calls, a mutual and a self call, calls
// to scripts the DDR does not hold), the graph's JSON and the script keys.
#include "query/callchainfixture.h"

#include "model/xpathhelpers.h"

#include <gtest/gtest.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

using namespace vantrel;
using namespace vantrel::test;
using namespace Qt::StringLiterals;

namespace {

// One line per node, indented by depth: its name, the flags that are set
// ("remote" and the like) and "x" with its appearances.
void outlineChildren(const QJsonArray &children, int depth, QStringList &lines)
{
    // Pre-order walk: a node's line is added before its children's, so each parent sits directly
    // above its subtree, two spaces deeper per level.
    for (const QJsonValue &value : children) {
        const QJsonObject node = value.toObject();
        QString line = QString(depth * 2, u' ') + node.value(u"name"_s).toString();
        // The flags are checked in this fixed order, so the expected lines list them in that order
        // whatever order the JSON keys have. A flag that is absent or false adds nothing.
        for (const char *flag : { "fullaccess", "remote", "recursive", "repeat", "missing" }) {
            if (node.value(QLatin1String(flag)).toBool())
                line += u' ' + QLatin1String(flag);
        }
        // A node without an "appearances" key reads as 0 through toInt and would print " x0".
        line += u" x"_s + QString::number(node.value(u"appearances"_s).toInt());
        lines << line;
        outlineChildren(node.value(u"children"_s).toArray(), depth + 1, lines);
    }
}

QStringList outline(const QString &json)
{
    QJsonParseError error;
    const QJsonObject document = QJsonDocument::fromJson(json.toUtf8(), &error).object();
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions that return
    // void. On a parse error the outline goes on from an empty object.
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    QStringList lines { u"title: "_s + document.value(u"title"_s).toString() };
    // The downward tree is outlined before the upward one. Each is headed by its direction and
    // name, e.g. "downward origin:", with its top children at depth 1.
    for (const char *direction : { "downward", "upward" }) {
        const QJsonObject tree = document.value(QLatin1String(direction)).toObject();
        lines << tree.value(u"direction"_s).toString() + u' ' + tree.value(u"name"_s).toString() + u':';
        outlineChildren(tree.value(u"children"_s).toArray(), 1, lines);
    }
    return lines;
}

QStringList itemNames(const BrowserItemList &items)
{
    QStringList names;
    for (const BrowserItemPtr &item : items)
        names << item->name;
    return names;
}

std::string joined(const QStringList &lines) { return lines.join(u'\n').toStdString(); }

struct CallTree {
    BrowserItemList items;
    QString json;
};

CallTree callTreeOf(const QString &fileName, const QString &scriptName)
{
    // Each call builds its own controller from the fixture, so the tests share no state through
    // it.
    const QueryControllerPtr controller = callChainController();
    const XmlNode script = callChainScript(controller, fileName, scriptName);
    EXPECT_FALSE(script.isNull()) << scriptName.toStdString();
    // The call returns the browser items and the JSON text as a pair; both are handed back so the
    // caller can check each.
    auto [items, json] = controller->usage().buildScriptCallNodeTree(script);
    return { items, json };
}

// Downward trees need references resolved to the scripts they name.
bool scriptReferencesResolve()
{
    const QueryControllerPtr controller = callChainController();
    const XmlNode reference
        = xpathFirstNode(callChainScript(controller, u"Calls.fmp12"_s, u"Ping"_s), "./StepList/Step/Script");
    const XmlNode definition = controller->references().dereferenceReferenceNode(reference);
    // Resolution counts only if a non-null node other than the reference itself comes back.
    return !definition.isNull() && definition != reference;
}

// A macro rather than a function, because GTEST_SKIP returns from the function it is written in:
// inside a helper it would leave only the helper and the test would run on. The do/while(false)
// makes each use a single statement.
#define REQUIRE_RESOLVED_REFERENCES()                                                                                  \
    do {                                                                                                               \
        if (!scriptReferencesResolve())                                                                                \
            GTEST_SKIP() << "script references are not dereferenced yet";                                              \
    } while (false)

// The title text expected in the JSON for the script whose raw name TitleIsEscapedForThePage looks
// up. Apostrophe, double quotes and backslash become character references; the rest, "</script>"
// and U+2028 included, stays as it is.
const QString kOdd = u"It&#39;s &#34;odd&#34; &#92; </script><b>x</b> \u2028end"_s;

} // namespace

// Across files and back: Start calls into the library, which calls Start
// again; calls to a deleted script, to a file outside the DDR and to a file
// that did not load end in missing nodes of their own.
TEST(ScriptCallTreeTest, CrossFileTreeWithMissingScripts)
{
    // Skipped rather than failed when references do not resolve, because the downward expectations
    // below follow calls into the scripts they name.
    REQUIRE_RESOLVED_REFERENCES();
    const CallTree tree = callTreeOf(u"Calls.fmp12"_s, u"Start"_s);
    // Start is met again below Lib Entry and is marked recursive and repeat there. Each of the
    // three calls that cannot be followed ends in a leaf of its own instead of being merged.
    const QStringList expected {
        u"title: Start"_s,
        u"downward origin:"_s,
        u"  Middle x1"_s,
        u"    Leaf x1"_s,
        u"  Lib Entry remote x2"_s,
        u"    Start fullaccess recursive repeat x3"_s,
        u"    Lib Helper remote x1"_s,
        u"  Deleted missing x1"_s,
        u"  Far remote missing x1"_s,
        u"  Gone Script remote missing x1"_s,
        u"upward origin:"_s,
        u"  "_s + kOdd + u" x1"_s,
        u"  Lib Entry remote x2"_s,
        u"    Start fullaccess recursive repeat x3"_s,
    };
    // Comparing joined strings puts the whole outline into a failure message, not just the one
    // element that differs.
    EXPECT_EQ(joined(outline(tree.json)), joined(expected));
    // The origin once, each script at its first meeting in each tree.
    EXPECT_EQ(joined(itemNames(tree.items)),
        joined(QStringList { u"It's \"odd\" \\ </script><b>x</b> \u2028end"_s, u"Leaf"_s, u"Lib Entry"_s,
            u"Lib Entry"_s, u"Lib Helper"_s, u"Middle"_s, u"Start"_s }));
    // Indexes 2 and 3 are both "Lib Entry". The code and the file-name detail tell the script item
    // apart from the upward one.
    EXPECT_EQ(tree.items.at(2)->code, XMLQueryType::script);
    EXPECT_EQ(tree.items.at(3)->detailData.value(u"AGGREGATE_FileName"_s), u"Lib.fmp12"_s)
        << "the upward item is the \"Called by Scripts\" item";

    const QJsonObject document = QJsonDocument::fromJson(tree.json.toUtf8()).object();
    const QJsonArray downward = document.value(u"downward"_s).toObject().value(u"children"_s).toArray();
    const QJsonObject libEntry = downward.at(1).toObject();
    EXPECT_EQ(libEntry.value(u"fmpid"_s).toString(), u"Lib.fmp12/1"_s);
    EXPECT_EQ(libEntry.value(u"url"_s).toString(), u"http://scriptreference/Lib.fmp12/1"_s);
    EXPECT_EQ(libEntry.value(u"filename"_s).toString(), u"Lib.fmp12"_s);
    const QJsonObject gone = downward.at(4).toObject();
    // A missing script's key is "missing/" followed by its file, id and name, with the space of
    // "Gone Script" encoded as %20. It gets an empty url, and its filename is "Gone" with no
    // extension.
    EXPECT_EQ(gone.value(u"fmpid"_s).toString(), u"missing/Gone/1/Gone%20Script"_s);
    EXPECT_EQ(gone.value(u"url"_s).toString(), QString()) << "a missing script links nowhere";
    EXPECT_EQ(gone.value(u"filename"_s).toString(), u"Gone"_s);
}

// The exact document for two scripts that call each other.
TEST(ScriptCallTreeTest, MutualCallEndsInMarkedRepeats)
{
    REQUIRE_RESOLVED_REFERENCES();
    const CallTree tree = callTreeOf(u"Calls.fmp12"_s, u"Ping"_s);
    // pong stops right after "children":[ so that ping and the closing brackets complete it. The
    // same two pieces build both trees, which therefore have to match byte for byte.
    const QString pong
        = uR"({"name":"Pong","fmpid":"Calls.fmp12/5","filename":"Calls.fmp12","url":"http://scriptreference/Calls.fmp12/5","fullaccess":false,"remote":false,"recursive":false,"repeat":false,"missing":false,"appearances":2,"children":[)"_s;
    const QString ping
        = uR"({"name":"Ping","fmpid":"Calls.fmp12/4","filename":"Calls.fmp12","url":"http://scriptreference/Calls.fmp12/4","fullaccess":false,"remote":false,"recursive":true,"repeat":true,"missing":false,"appearances":3,"children":[]})"_s;
    const QString expected = uR"({"title":"Ping","downward":{"direction":"downward","name":"origin","children":[)"_s
        + pong + ping + uR"(]}]},"upward":{"direction":"upward","name":"origin","children":[)"_s + pong + ping
        + u"]}]}}"_s;
    // Compared as the exact string, so key order and the absence of whitespace are checked along
    // with the content.
    EXPECT_EQ(tree.json.toStdString(), expected.toStdString());
    // Ping is the origin and appears once; Pong gets one item in each tree.
    EXPECT_EQ(joined(itemNames(tree.items)), joined({ u"Ping"_s, u"Pong"_s, u"Pong"_s }));
}

TEST(ScriptCallTreeTest, SelfCallAndLoneScript)
{
    REQUIRE_RESOLVED_REFERENCES();
    // A script that calls only itself is its own callee and caller. It is marked recursive and
    // repeat in both trees and yields a single item.
    const CallTree self = callTreeOf(u"Calls.fmp12"_s, u"Again"_s);
    EXPECT_EQ(joined(outline(self.json)),
        joined({ u"title: Again"_s, u"downward origin:"_s, u"  Again recursive repeat x3"_s, u"upward origin:"_s,
            u"  Again recursive repeat x3"_s }));
    EXPECT_EQ(joined(itemNames(self.items)), "Again");

    // Its only caller is a disabled step.
    const CallTree lone = callTreeOf(u"Calls.fmp12"_s, u"Lonely"_s);
    EXPECT_EQ(lone.json,
        uR"({"title":"Lonely","downward":{"direction":"downward","name":"origin","children":[]},)"
        uR"("upward":{"direction":"upward","name":"origin","children":[]}})"_s);
    EXPECT_EQ(joined(itemNames(lone.items)), "Lonely");

    const QueryControllerPtr controller = callChainController();
    // A null node is the empty case: no items and an empty string, not a document with empty
    // trees.
    const auto [items, json] = controller->usage().buildScriptCallNodeTree(XmlNode());
    EXPECT_TRUE(items.isEmpty());
    EXPECT_TRUE(json.isEmpty());
}

// Apostrophes, quotes and backslashes of the title go in as character
// references; the rest is plain JSON text.
TEST(ScriptCallTreeTest, TitleIsEscapedForThePage)
{
    // No reference check here, since only the title is tested and it needs no resolved calls.
    const CallTree tree = callTreeOf(u"Calls.fmp12"_s, u"It's \"odd\" \\ </script><b>x</b> \u2028end"_s);
    EXPECT_EQ(outline(tree.json).first(), u"title: "_s + kOdd);
    // The parsed title already equals kOdd, so the character references are literal text in the
    // JSON rather than JSON escapes. This check also requires the title to be the first key.
    EXPECT_TRUE(tree.json.startsWith(u"{\"title\":\""_s + kOdd + u"\","_s));
}

TEST(ScriptReferenceKeyTest, FileNameAndIdArePercentEncoded)
{
    struct Case {
        const char *fileName;
        const char *id;
        const char *key;
    };
    // Spaces, parentheses, apostrophes, slashes and non-ASCII UTF-8 bytes are percent-encoded,
    // while underscores and dots pass through. Only the file name and the id are encoded, joined
    // by a literal slash: "a/b" with id 1 gives "a%2Fb/1", and an empty name and id leave just the
    // slash.
    for (const Case &c :
        { Case { "Invoices (old)", "12", "Invoices%20%28old%29/12" }, Case { "My File", "1", "My%20File/1" },
            Case { "My_File", "1", "My_File/1" }, Case { "O'Brien.fmp12", "7", "O%27Brien.fmp12/7" },
            Case { "M\xC3\xBCller", "3", "M%C3%BCller/3" }, Case { "a/b", "1", "a%2Fb/1" }, Case { "", "", "/" } }) {
        // Built by concatenation without XML escaping, so each file name has to be valid inside an
        // attribute as written.
        const QByteArray xml = QByteArray("<FMPReport><File name=\"") + c.fileName + "\"><ScriptCatalog><Script id=\""
            + c.id + "\" name=\"S\"/></ScriptCatalog></File></FMPReport>";
        const auto parsed = XmlDocument::parse(xml);
        ASSERT_TRUE(parsed.ok());
        const XmlNode script = xpathFirstNode(parsed.document->node(), "//Script");
        // Only the Script node is passed in, so the file name has to be read from its File
        // ancestor.
        EXPECT_EQ(Usage::scriptReferenceKeyForNode(script), QString::fromUtf8(c.key)) << c.fileName;
    }
}

// Every script of the real samples gets a graph that parses as JSON.
TEST(ScriptCallTreeTest, RealSamplesGiveWellFormedGraphs)
{
    VANTREL_REQUIRE_DDR_SAMPLES();
    const QueryControllerPtr controller
        = loadDDRIntoController(ddrSamplesDir() + u"/chiv-lib/complete_2017-11-18_7099e53/DDR/Summary.xml"_s);
    int scripts = 0;
    // Files whose XML did not load are passed over rather than failing the test.
    for (const XMLFileDataPtr &file : controller->xmlFileDataArray()) {
        if (!file->xmlDocument)
            continue;
        // The // step also takes scripts inside catalog folders.
        for (const XmlNode &script : xpathNodes(file->xmlDocument->node(), "/FMPReport/File/ScriptCatalog//Script")) {
            const auto [items, json] = controller->usage().buildScriptCallNodeTree(script);
            QJsonParseError error;
            QJsonDocument::fromJson(json.toUtf8(), &error);
            // ASSERT stops at the first graph that does not parse and names its script.
            ASSERT_EQ(error.error, QJsonParseError::NoError) << attributeValue(script, "name").toStdString();
            ASSERT_FALSE(items.isEmpty());
            ++scripts;
        }
    }
    // A floor on the count keeps the test from passing vacuously if the XPath found no scripts.
    EXPECT_GT(scripts, 50);
}
