/*
 * Checks an editable XML tree: parsing drops whitespace-only text between elements, and
 * serialisation writes end tags by default, with flags for compact empty elements or two-space
 * pretty printing. Text and attribute values are set and read literally, and handles stay usable
 * after their nodes are removed or moved with replaceChildren. XPath queries return nodes in
 * document order, and a plain walk (selectListNodes) must select the same nodes. Two parse entry
 * points report failures, one as an empty optional and one as an error code. Tree equality, texts
 * and digests must agree, and trees whose text would hide a difference are refused.
 */
#include "diff/editablexml.h"

#include <gtest/gtest.h>

using namespace vantrel;

namespace {

// Wraps the optional-returning parser; a failure is recorded together with the input text and an
// empty document is returned, so the test goes on and fails at its own checks.
EditableXmlDocument parse(const char *xml)
{
    auto doc = parseEditableXMLDocument(QString::fromUtf8(xml));
    EXPECT_TRUE(doc.has_value()) << xml;
    return doc.value_or(EditableXmlDocument());
}

// Compares and prints text as std::string, so a mismatch shows the actual text.
std::string str(const QString &s) { return s.toStdString(); }

// Shared input: indentation and newlines between elements, one self-closed Step and one written
// with an empty end tag, so tests can show both forms end up the same.
const char *kIndented = "<Script id=\"3\" name=\"Go\">\n"
                        "    <StepList>\n"
                        "        <Step id=\"1\" name=\"Comment\"/>\n"
                        "        <Step id=\"2\" name=\"Beep\"></Step>\n"
                        "    </StepList>\n"
                        "</Script>\n";

} // namespace

TEST(EditableXml, IndentationIsDroppedAndEmptyElementsGetEndTags)
{
    const EditableXmlDocument doc = parse(kIndented);
    const EditableXmlNode root = doc.rootElement();
    ASSERT_TRUE(root.isElement());
    // The whitespace-only text around StepList is gone, so the root has exactly one child.
    EXPECT_EQ(root.children().size(), 1);
    // By default every empty element is written with an end tag, including the Step that was
    // self-closed in the input.
    EXPECT_EQ(str(root.xmlString()),
        "<Script id=\"3\" name=\"Go\"><StepList><Step id=\"1\" name=\"Comment\"></Step>"
        "<Step id=\"2\" name=\"Beep\"></Step></StepList></Script>");
    // The compact flag writes both empty Steps self-closed, the one that had an end tag as well.
    EXPECT_EQ(str(root.xmlString(EditableXmlCompactEmptyElements)),
        "<Script id=\"3\" name=\"Go\"><StepList><Step id=\"1\" name=\"Comment\"/>"
        "<Step id=\"2\" name=\"Beep\"/></StepList></Script>");
}

TEST(EditableXml, PrettyPrintIndentsWithoutBlankEdges)
{
    const EditableXmlDocument doc = parse(kIndented);
    const QString pretty = doc.rootElement().xmlString(EditableXmlPrettyPrint);
    // Two spaces per level, and no newline at either end even though the input ended with one.
    EXPECT_EQ(str(pretty),
        "<Script id=\"3\" name=\"Go\">\n  <StepList>\n    <Step id=\"1\" name=\"Comment\"></Step>\n"
        "    <Step id=\"2\" name=\"Beep\"></Step>\n  </StepList>\n</Script>");
    // The whole document serialises the same way, without a declaration.
    EXPECT_EQ(str(doc.xmlString(EditableXmlPrettyPrint)), str(pretty));
}

TEST(EditableXml, SetStringValueIsLiteralAndReplacesChildren)
{
    EditableXmlDocument doc = parse("<Calc><Calculation><Text>a</Text><Chunk>b</Chunk></Calculation></Calc>");
    // value(0) yields a null node when nothing matches, so the ASSERT on setStringValue below
    // catches a missing Calculation.
    const EditableXmlNode calc = doc.rootElement().nodesForXPathOrEmpty(QStringLiteral("Calculation")).value(0);
    // The text is taken as is: "&amp;" is not read as an entity, so it is written out as
    // "&amp;amp;", and the Text and Chunk children are replaced by this one text.
    ASSERT_TRUE(calc.setStringValue(QStringLiteral("x < y & &amp; z")));
    EXPECT_EQ(str(doc.rootElement().xmlString()), "<Calc><Calculation>x &lt; y &amp; &amp;amp; z</Calculation></Calc>");
    EXPECT_EQ(str(calc.stringValue().value()), "x < y & &amp; z");

    // An attribute takes its value literally as well; quotes are escaped.
    const EditableXmlNode attr = calc.nodesForXPathOrEmpty(QStringLiteral("/Calc")).value(0);
    ASSERT_TRUE(attr.isElement());
    doc = parse("<A name=\"old\"/>");
    const EditableXmlNode name = doc.rootElement().nodesForXPathOrEmpty(QStringLiteral("./@name")).value(0);
    ASSERT_TRUE(name.isAttribute());
    ASSERT_TRUE(name.setStringValue(QStringLiteral("say \"hi\" & <go>")));
    // In an attribute, quotes, ampersand and both angle brackets are escaped; reading it back
    // returns the original text.
    EXPECT_EQ(str(doc.rootElement().xmlString()), "<A name=\"say &quot;hi&quot; &amp; &lt;go&gt;\"></A>");
    EXPECT_EQ(str(doc.rootElement().firstStringValueForXPath(QStringLiteral("@name"))), "say \"hi\" & <go>");
    // The empty text leaves an element empty.
    ASSERT_TRUE(doc.rootElement().setStringValue(QString()));
    EXPECT_EQ(str(doc.rootElement().xmlString()), "<A name=\"say &quot;hi&quot; &amp; &lt;go&gt;\"></A>");
}

TEST(EditableXml, HandlesOnRemovedNodesStayUsable)
{
    // Nested elements blanked outer first: the inner handle points into a
    // removed subtree, which lives on with the document.
    EditableXmlDocument doc = parse("<R><Calculation>a<Calculation>b</Calculation></Calculation></R>");
    // Document order puts the outer Calculation first, so it is blanked before the inner one.
    const EditableXmlNodeList calcs = doc.rootElement().nodesForXPathOrEmpty(QStringLiteral(".//Calculation"));
    ASSERT_EQ(calcs.size(), 2);
    // Blanking the outer element removes the inner one with its subtree; the second call then acts
    // on that detached node.
    for (const EditableXmlNode &c : calcs)
        c.setStringValue(QString());
    EXPECT_EQ(str(doc.rootElement().xmlString()), "<R><Calculation></Calculation></R>");
    // The detached inner element has no parent but still serialises, now emptied of its own text.
    EXPECT_TRUE(calcs[1].parent().isNull());
    EXPECT_EQ(str(calcs[1].xmlString()), "<Calculation></Calculation>");
}

TEST(EditableXml, ReplaceChildren)
{
    EditableXmlDocument doc = parse("<Group name=\"g\"><Script id=\"1\"/><Script id=\"2\"/></Group>");
    const EditableXmlNode root = doc.rootElement();
    // Handles are taken before the children are removed, so the same nodes can be put back later.
    const EditableXmlNodeList scripts = root.children();
    ASSERT_TRUE(root.replaceChildren({}));
    EXPECT_EQ(str(root.xmlString()), "<Group name=\"g\"></Group>");
    // Removed nodes have no parent and may be put back; nodes with a parent
    // are refused.
    ASSERT_TRUE(root.replaceChildren({ scripts[1], scripts[0] }));
    EXPECT_EQ(str(root.xmlString()), "<Group name=\"g\"><Script id=\"2\"></Script><Script id=\"1\"></Script></Group>");
    // scripts[0] now has a parent again, so it is refused and the order stays as the indices below
    // show.
    EXPECT_FALSE(root.replaceChildren({ scripts[0] }));
    EXPECT_EQ(scripts[0].index(), 1);
    EXPECT_EQ(scripts[1].index(), 0);
}

TEST(EditableXml, XPathResults)
{
    const EditableXmlDocument doc = parse(kIndented);
    const EditableXmlNode root = doc.rootElement();
    EXPECT_EQ(root.nodesForXPathOrEmpty(QStringLiteral(".//Step")).size(), 2);
    // count() yields a number, not nodes: nodesForXPath succeeds with a value, and the OrEmpty
    // form gives an empty list.
    EXPECT_TRUE(root.nodesForXPathOrEmpty(QStringLiteral("count(.//Step)")).isEmpty());
    EXPECT_TRUE(root.nodesForXPath(QStringLiteral("count(.//Step)")).has_value());
    // A malformed expression makes nodesForXPath return no value, and the OrEmpty form again an
    // empty list.
    EXPECT_FALSE(root.nodesForXPath(QStringLiteral(".//Step[")).has_value());
    EXPECT_TRUE(root.nodesForXPathOrEmpty(QStringLiteral(".//Step[")).isEmpty());
    // A missing attribute reads as an empty string.
    EXPECT_EQ(root.firstStringValueForXPath(QStringLiteral("./@missing")), QString());
    // Of the two Step names, the first in document order is returned.
    EXPECT_EQ(str(root.firstStringValueForXPath(QStringLiteral(".//Step/@name"))), "Comment");
    // Document order, whatever the union's order.
    const EditableXmlNodeList steps = root.nodesForXPathOrEmpty(QStringLiteral(".//Step[@id='2'] | .//Step[@id='1']"));
    ASSERT_EQ(steps.size(), 2);
    EXPECT_EQ(str(steps[0].firstStringValueForXPath(QStringLiteral("@id"))), "1");
    // The same node reached twice is one node.
    EXPECT_EQ(steps[0], root.nodesForXPathOrEmpty(QStringLiteral(".//Step")).value(0));
    EXPECT_EQ(steps[1].index(), 1);
    EXPECT_EQ(str(steps[1].name().value_or(QString())), "Step");
    // The document node itself has no name.
    EXPECT_FALSE(doc.node().name().has_value());
}

TEST(EditableXml, NonAsciiIsWrittenAsItself)
{
    const EditableXmlDocument doc = parse("<T name=\"Café ➜ 日本\">Grüße ✓</T>");
    // Non-ASCII characters are written as themselves, not as character references, in pretty print
    // as well.
    EXPECT_EQ(str(doc.rootElement().xmlString(EditableXmlPrettyPrint)), "<T name=\"Café ➜ 日本\">Grüße ✓</T>");
}

TEST(EditableXml, TextIsKeptAsItStands)
{
    // A backslash-N pair in a calculation is text like any other.
    const EditableXmlDocument doc = parse("<Text>a\\Nb</Text>");
    // The backslash and N stay two characters; nothing reads them as an escape.
    EXPECT_EQ(str(doc.rootElement().xmlString()), "<Text>a\\Nb</Text>");
}

TEST(EditableXml, ParseFailures)
{
    struct Case {
        const char *name;
        QString text;
        EditableXmlError::Code code;
    };
    // Empty input has its own code; every other failure here is Malformed.
    const Case cases[] = {
        { "empty", QString(), EditableXmlError::EmptyInput },
        { "unclosed", QStringLiteral("<a><b></a>"), EditableXmlError::Malformed },
        { "not xml", QStringLiteral("plain text"), EditableXmlError::Malformed },
        { "two roots", QStringLiteral("<a/><b/>"), EditableXmlError::Malformed },
        { "undefined entity", QStringLiteral("<a>&nope;</a>"), EditableXmlError::Malformed },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both entry points must fail on each input: the optional form with no value, the throwing
        // form with an EditableXmlError carrying the expected code.
        EXPECT_FALSE(parseEditableXMLDocument(c.text).has_value());
        try {
            makeXMLDocumentFromString(c.text, EditableXmlPrettyPrint);
            // Reached only when makeXMLDocumentFromString returns normally, which counts as a
            // failure.
            ADD_FAILURE() << "no error";
        } catch (const EditableXmlError &error) {
            EXPECT_EQ(error.code, c.code);
        }
    }
}

// Alike trees have equal texts and equal digests; unlike ones are told apart
// by name, attribute order, value, text kind or children, and by where a
// child or an attribute stands.
TEST(EditableXml, SameTreeMeansEqualTexts)
{
    struct Case {
        const char *a;
        const char *b;
        bool same;
    };
    // Attribute order, an extra empty attribute, CDATA against plain text, and a text or attribute
    // moved to another element each make the trees differ.
    const Case cases[] = {
        { "<a x=\"1\" y=\"2\"><b>t</b><!--c--><?p q?></a>", "<a x=\"1\" y=\"2\"><b>t</b><!--c--><?p q?></a>", true },
        { "<a x=\"1\" y=\"2\"/>", "<a y=\"2\" x=\"1\"/>", false },
        { "<a x=\"1\"/>", "<a x=\"2\"/>", false },
        { "<a x=\"1\"/>", "<a x=\"1\" y=\"\"/>", false },
        { "<a><b/></a>", "<a><c/></a>", false },
        { "<a><b/></a>", "<a><b/><b/></a>", false },
        { "<a>t</a>", "<a><![CDATA[t]]></a>", false },
        { "<a>t&amp;u</a>", "<a>t&amp;u</a>", true },
        { "<a>t</a>", "<a>u</a>", false },
        { "<a><b/>x</a>", "<a><b>x</b></a>", false },
        { "<a><b><c/></b></a>", "<a><b/><c/></a>", false },
        { "<a x=\"1\"><b/></a>", "<a><b x=\"1\"/></a>", false },
        { "<a x=\"ab\"/>", "<a xa=\"b\"/>", false },
        { "<a><b x=\"1\">t</b><b/></a>", "<a><b x=\"1\">t</b><b/></a>", true },
    };
    for (const Case &c : cases) {
        const EditableXmlDocument a = makeXMLDocumentFromString(QString::fromUtf8(c.a));
        const EditableXmlDocument b = makeXMLDocumentFromString(QString::fromUtf8(c.b));
        // sameTreeAs, equal texts and equal digests must agree case by case, and every tree here
        // must print as its tree.
        EXPECT_EQ(a.rootElement().sameTreeAs(b.rootElement()), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(a.rootElement().xmlString() == b.rootElement().xmlString(), c.same) << c.a << " / " << c.b;
        EXPECT_TRUE(a.rootElement().printsAsItsTree() && b.rootElement().printsAsItsTree()) << c.a << " / " << c.b;
        const auto digestA = a.rootElement().treeDigest();
        const auto digestB = b.rootElement().treeDigest();
        ASSERT_TRUE(digestA && digestB) << c.a << " / " << c.b;
        EXPECT_EQ(*digestA == *digestB, c.same) << c.a << " / " << c.b;
    }
    // Two null nodes do not count as the same tree.
    EXPECT_FALSE(EditableXmlNode().sameTreeAs(EditableXmlNode()));

    // Unlike trees that are written out alike are refused, so that a caller
    // compares their texts: an edit that leaves an empty text, namespaces.
    const EditableXmlDocument parsedEmpty = makeXMLDocumentFromString(QStringLiteral("<a><b></b></a>"));
    const EditableXmlDocument merged = makeXMLDocumentFromString(QStringLiteral("<a><b><![CDATA[]]></b></a>"));
    merged.rootElement().mergeCDataIntoText();
    ASSERT_EQ(parsedEmpty.rootElement().xmlString(), merged.rootElement().xmlString());
    // After the merge, an empty CDATA section leaves an empty text node, so the two trees print
    // alike but are not the same tree.
    ASSERT_FALSE(parsedEmpty.rootElement().sameTreeAs(merged.rootElement()));
    EXPECT_TRUE(parsedEmpty.rootElement().printsAsItsTree());
    // The merged tree is the one refused: it does not print as its tree and has no digest, so a
    // caller must compare texts.
    EXPECT_FALSE(merged.rootElement().printsAsItsTree());
    EXPECT_FALSE(merged.rootElement().treeDigest());
    // Any namespace declaration or prefixed name is refused in the same way.
    for (const char *refused : { "<a xmlns:p=\"u\"><p:b/></a>", "<a xmlns=\"u\"/>", "<p:a xmlns:p=\"u\"/>" }) {
        const EditableXmlDocument d = makeXMLDocumentFromString(QString::fromUtf8(refused));
        EXPECT_FALSE(d.rootElement().printsAsItsTree()) << refused;
        EXPECT_FALSE(d.rootElement().treeDigest()) << refused;
    }
    EXPECT_FALSE(EditableXmlNode().printsAsItsTree());
    EXPECT_FALSE(EditableXmlNode().treeDigest());
}

// The plain list expressions are found by a walk; every expression selects
// what XPath selects, in document order.
TEST(EditableXml, ListNodesAreWhatXPathSelects)
{
    const EditableXmlDocument d = makeXMLDocumentFromString(QStringLiteral(
        "<Object key=\"0\"><Object key=\"1\"><Object key=\"2\"/></Object><ParameterValues><Object key=\"3\"/>"
        "</ParameterValues><List xmlns:p=\"u\"><p:Object key=\"4\"/><Item n=\"1\"><Object key=\"5\"/></Item>"
        "<Item n=\"2\"/></List><List><Item n=\"3\"/></List><Object key=\"6\"/></Object>"));
    const EditableXmlNode root = d.rootElement();
    // Identifies each node by its name followed by its key or n attribute, so the two selections
    // can be compared as readable lists.
    const auto identities = [](const QList<EditableXmlNode> &nodes) {
        QStringList names;
        for (const EditableXmlNode &node : nodes)
            names.append(node.name().value_or(QString()) + u' '
                + node.firstStringValueForXPath(QStringLiteral("@key")) + node.firstStringValueForXPath(QStringLiteral("@n")));
        return names;
    };
    // For every expression, the walk must give the same nodes in the same order as XPath,
    // including expressions that match nothing.
    for (const char *xpath : { ".//Object", ".//Object[not(parent::ParameterValues)]", ".//Item", "./List/Item",
             "./List/Item/Object", "./Object", "./Missing/Item", ".//Missing", ".//Object[@key='2']",
             "./List/Item[2]", "descendant::Object" }) {
        const QString expression = QString::fromLatin1(xpath);
        EXPECT_EQ(identities(selectListNodes(root, expression)), identities(root.nodesForXPathOrEmpty(expression)))
            << xpath;
    }
    // The root (key 0) is left out because .// selects descendants only, key 3 by the
    // ParameterValues test, and key 4 because the prefixed p:Object is not matched by an
    // unprefixed name.
    EXPECT_EQ(identities(selectListNodes(root, QStringLiteral(".//Object[not(parent::ParameterValues)]"))),
        (QStringList { u"Object 1"_qs, u"Object 2"_qs, u"Object 5"_qs, u"Object 6"_qs }));
}

// The UTF-8 text the comparisons compare is the text itself, for documents,
// elements and texts alike.
TEST(EditableXml, Utf8TextIsTheText)
{
    const EditableXmlDocument indented = parse(kIndented);
    const EditableXmlDocument foreign = parse("<T name=\"Café ➜ 日本\"> Grüße ✓ <U/></T>");
    // The first child is text, kept because it holds more than whitespace.
    const EditableXmlNode text = foreign.rootElement().children().value(0);
    ASSERT_TRUE(text.isText());
    for (const EditableXmlNode &node :
        { indented.node(), indented.rootElement(), foreign.node(), foreign.rootElement(), text }) {
        // The check runs with no options, with pretty printing and with compact empty elements.
        for (int options : { 0, int(EditableXmlPrettyPrint), int(EditableXmlCompactEmptyElements) }) {
            SCOPED_TRACE(str(node.xmlString()) + " / " + std::to_string(options));
            // For every kind of node and option, the UTF-8 form equals the string form encoded as
            // UTF-8.
            EXPECT_EQ(node.xmlStringUtf8(options), node.xmlString(options).toUtf8());
        }
    }
    EXPECT_EQ(text.xmlStringUtf8().toStdString(), " Grüße ✓ ");
    // A null node gives empty UTF-8 text.
    EXPECT_TRUE(EditableXmlNode().xmlStringUtf8().isEmpty());
}
