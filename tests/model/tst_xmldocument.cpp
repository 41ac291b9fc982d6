/*
 * Checks XmlDocument parsing and the XmlNode and XPath helpers built on it. The parsing tests
 * cover encodings, failure messages, recovery from damaged input, refusal of entity declarations,
 * and reading a device in bounded chunks; each one inspects the flags and error fields of the
 * returned XmlParseResult. The node tests cover names, kinds, attributes, result order, handle
 * identity and lifetime, ordinals, XPath literals, and concurrent queries on one document. The
 * last test parses every sample report in the test data folder.
 */
#include "common/testpaths.h"
#include "model/xmldocument.h"
#include "model/xpathhelpers.h"

#include <gtest/gtest.h>

#include <QtCore/QDirIterator>
#include <QtCore/QFile>

#include <QtCore/QIODevice>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

using namespace vantrel;

namespace {

XmlDocument parseUtf8(const char *xml)
{
    auto result = XmlDocument::parse(QByteArray(xml));
    EXPECT_TRUE(result.ok()) << result.error.toStdString();
    return result.document.value_or(XmlDocument());
}

// Tab indentation puts white-space text nodes between the elements, which the index checks below
// rely on; field 2's text is its CDATA calculation.
const char *kSmall = R"(<?xml version="1.0" encoding="UTF-8"?>
<FMPReport type="Report" version="19.0">
	<File name="One">
		<BaseTableCatalog>
			<BaseTable id="1" name="Contacts">
				<FieldCatalog>
					<Field id="1" name="First" dataType="Text"/>
					<Field id="2" name="Last" dataType="Text"><Calculation><![CDATA[First & " x"]]></Calculation></Field>
				</FieldCatalog>
			</BaseTable>
		</BaseTableCatalog>
	</File>
</FMPReport>)";

} // namespace

TEST(XmlDocument, ParsesUtf16WithBomAndDeclarationWithoutEncoding)
{
    // The declaration names no encoding, so only the byte order mark can tell the parser that the
    // bytes are UTF-16.
    const QByteArray xml = "<?xml version=\"1.0\"?>\n<FMPReport type=\"Summary\"><File name=\"\xc3\xa9t\xc3\xa9\"/></FMPReport>";
    auto result = XmlDocument::parse(test::utf16leWithBom(xml));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_FALSE(result.recovered);
    XmlNode file = xpathFirstNode(result.document->node(), "//File");
    EXPECT_EQ(attributeValue(file, "name"), QStringLiteral("\u00e9t\u00e9"));
}

TEST(XmlDocument, ParseFailuresCarryAMessage)
{
    auto empty = XmlDocument::parse(QByteArray());
    EXPECT_FALSE(empty.ok());
    EXPECT_FALSE(empty.error.isEmpty());

    auto garbage = XmlDocument::parse(QByteArray("not xml at all"));
    EXPECT_FALSE(garbage.ok());
    EXPECT_FALSE(garbage.error.isEmpty());
}

TEST(XmlDocument, TruncatedInputRecoversAndReportsTheFirstError)
{
    // <a> and <c> are never closed. The parse still succeeds, flags recovery, keeps the first
    // error text and keeps <b>.
    auto result = XmlDocument::parse(QByteArray("<a><b id=\"1\">text</b><c>"));
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(result.recovered);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(xpathNodes(result.document->node(), "//b").size(), 1);
}

namespace {

// "Billion laughs": ten entities, each ten references to the one before.
QByteArray nestedEntities()
{
    // Level n holds ten references to level n - 1, so e9 would expand to 10^9 copies of "laugh",
    // five billion characters.
    QByteArray dtd = "<!ENTITY e0 \"laugh\">";
    for (int level = 1; level < 10; ++level) {
        dtd += "<!ENTITY e" + QByteArray::number(level) + " \"";
        for (int i = 0; i < 10; ++i)
            dtd += "&e" + QByteArray::number(level - 1) + ';';
        dtd += "\">";
    }
    return dtd;
}

} // namespace

TEST(XmlDocument, DocumentsThatDeclareEntitiesAreRefusedBeforeAnyExpansion)
{
    const QByteArray laughs = nestedEntities();
    // One 100 KB entity used 50,000 times.
    const QByteArray quadratic = "<!ENTITY big \"" + QByteArray(100 * 1024, 'x') + "\">";
    QByteArray manyUses;
    for (int i = 0; i < 50000; ++i)
        manyUses += "&big;";
    const struct {
        const char *name;
        QByteArray xml;
    } cases[] = {
        {"in an attribute", "<!DOCTYPE FMPReport [" + laughs + "]><FMPReport><File name=\"&e9;\"/></FMPReport>"},
        {"in element text", "<!DOCTYPE FMPReport [" + laughs + "]><FMPReport><Comment>&e9;</Comment></FMPReport>"},
        {"used many times", "<!DOCTYPE FMPReport [" + quadratic + "]><FMPReport><C>" + manyUses + "</C></FMPReport>"},
        {"external", "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>"},
        {"parameter", "<!DOCTYPE a [<!ENTITY % p \"<!ENTITY e 'x'>\"> %p;]><a>&e;</a>"},
        {"unparsed", "<!DOCTYPE a [<!NOTATION n SYSTEM \"n\"><!ENTITY e SYSTEM \"x\" NDATA n>]><a/>"},
    };
    for (const auto &c : cases) {
        const XmlParseResult result = XmlDocument::parse(c.xml);
        EXPECT_FALSE(result.ok()) << c.name;
        EXPECT_TRUE(result.entitiesDeclared) << c.name;
        // Each input is a single line, so the reported error line is 1.
        EXPECT_EQ(result.errorLine, 1) << c.name;
    }

    // A DOCTYPE without entity declarations, character references and the
    // predefined entities are no declarations.
    const XmlParseResult plain
        = XmlDocument::parse("<!DOCTYPE a><a v=\"&amp;&#65;\">&lt;&#x42;</a>");
    ASSERT_TRUE(plain.ok());
    EXPECT_FALSE(plain.entitiesDeclared);
    EXPECT_EQ(plain.document->rootElement().stringValue(), QStringLiteral("<B"));
    EXPECT_EQ(attributeValue(plain.document->rootElement(), "v"), QStringLiteral("&A"));
}

TEST(XmlDocument, RecoveryThatStopsAtAnErrorSaysTheRestWasNotRead)
{
    QByteArray body;
    for (int i = 0; i < 2000; ++i)
        body += "<Script id=\"" + QByteArray::number(i) + "\"/>";
    const QByteArray xml = "<FMPReport>" + body + "</FMPReport>";
    // Byte offset where script 1000 starts, the midpoint of the 2000 scripts.
    const qsizetype middle = xml.indexOf("<Script id=\"1000\"");

    QByteArray withNul = xml;
    withNul.insert(middle, '\0');
    QByteArray utf16 = test::utf16leWithBom(xml);
    // A high surrogate without its low half where the middle script begins.
    utf16.insert(2 + 2 * middle, QByteArray("\x00\xd8", 2));
    QByteArray unclosed = xml;
    // An unclosed element is a recoverable error that does not stop reading, unlike the two bad
    // characters.
    unclosed.insert(middle, "<Open>");

    const struct {
        const char *name;
        QByteArray xml;
        bool cutShort;
    } cases[] = {
        {"raw NUL", withNul, true},
        {"bad UTF-16 unit", utf16, true},
        {"unclosed element", unclosed, false},
    };
    for (const auto &c : cases) {
        const XmlParseResult result = XmlDocument::parse(c.xml);
        ASSERT_TRUE(result.ok()) << c.name;
        EXPECT_TRUE(result.recovered) << c.name;
        EXPECT_EQ(result.cutShort, c.cutShort) << c.name;
        const qsizetype scripts = xpathNodes(result.document->node(), "//Script").size();
        // Cut short means nothing after the damage was read, leaving at most the 1000 scripts
        // before it.
        if (c.cutShort)
            EXPECT_LT(scripts, 1001) << c.name;
        else
            EXPECT_EQ(scripts, 2000) << c.name;
    }
}

namespace {

// Hands out a generated document a few bytes at a time and never holds it
// whole: `<r>`, `count` items, `</r>`.
class GeneratedDocument : public QIODevice
{
public:
    // Opens itself read-only so the parser can read at once.
    explicit GeneratedDocument(int count) : m_count(count) { open(QIODevice::ReadOnly); }
    // Sequential, so the parser has to keep reading until readData returns 0 instead of seeking.
    bool isSequential() const override { return true; }
    // The largest maxSize any read asked for; the test bounds it to show that the parser reads in
    // chunks.
    qint64 largestRead = 0;

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        largestRead = std::max(largestRead, maxSize);
        // m_next walks -1 for "<r>", 0 to m_count - 1 for the items, and m_count for "</r>"; after
        // that, returning 0 ends the stream. m_pending holds what is left of the current piece, so
        // a small maxSize splits a piece over several calls.
        if (m_pending.isEmpty()) {
            if (m_next < 0) {
                m_pending = "<r>";
            } else if (m_next < m_count) {
                m_pending = "<item n=\"" + QByteArray::number(m_next) + "\"/>";
            } else if (m_next == m_count) {
                m_pending = "</r>";
            } else {
                return 0;
            }
            ++m_next;
        }
        const qint64 n = std::min<qint64>(maxSize, m_pending.size());
        std::memcpy(data, m_pending.constData(), std::size_t(n));
        m_pending.remove(0, n);
        return n;
    }
    // Writing is refused; the device is read-only.
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    int m_count;
    int m_next = -1;
    QByteArray m_pending;
};

} // namespace

TEST(XmlDocument, ParsesFromADeviceInChunks)
{
    // 200,000 items of about 18 bytes each make several megabytes, which must arrive through
    // requests of at most 64 KB.
    GeneratedDocument device(200000);
    const XmlParseResult result = XmlDocument::parse(device);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_FALSE(result.recovered);
    EXPECT_EQ(xpathNodes(result.document->node(), "/r/item").size(), 200000);
    EXPECT_LE(device.largestRead, 64 * 1024);
}

TEST(XmlNode, StringValuesNamesAndAttributes)
{
    XmlDocument doc = parseUtf8(kSmall);
    // Kind 1 is an element and kind 2 an attribute, as the checks below show; the string value is
    // the element's text, here the CDATA calculation.
    XmlNode field = xpathFirstNode(doc.node(), "//Field[@id='2']");
    ASSERT_TRUE(field);
    EXPECT_EQ(field.name(), QStringLiteral("Field"));
    EXPECT_EQ(field.kind(), 1);
    EXPECT_EQ(field.stringValue(), QStringLiteral("First & \" x\""));
    EXPECT_EQ(attributeValue(field, "name"), QStringLiteral("Last"));
    EXPECT_EQ(attributeValue(field, "missing"), QString());
    // A document is read through its root element; other nodes through ./@name.
    EXPECT_EQ(attributeValue(doc.node(), "version"), QStringLiteral("19.0"));
    XmlNode attr = field.attributeForName(QStringLiteral("id"));
    ASSERT_TRUE(attr);
    EXPECT_EQ(attr.kind(), 2);
    EXPECT_EQ(attr.stringValue(), QStringLiteral("2"));
    EXPECT_EQ(attributeValue(attr, "missing"), QString());
    EXPECT_EQ(field.parent().name(), QStringLiteral("FieldCatalog"));
    // The three attributes are id, name and dataType.
    EXPECT_EQ(field.attributes().size(), 3);
}

TEST(XmlNode, XPathResultsAreInDocumentOrderAndNonNodeSetsAreEmpty)
{
    XmlDocument doc = parseUtf8(kSmall);
    // The union is written in reverse, yet the result comes back in document order: BaseTable,
    // then field 1, then field 2.
    const auto fields = xpathNodes(doc.node(), "//Field[@id='2'] | //Field[@id='1'] | //BaseTable");
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(fields[0].name(), QStringLiteral("BaseTable"));
    EXPECT_EQ(attributeValue(fields[1], "id"), QStringLiteral("1"));

    // A number result is a valid expression with an empty node list, while a malformed expression
    // gives nullopt, which xpathNodes turns into an empty list.
    auto count = doc.node().nodesForXPath("count(//Field)");
    ASSERT_TRUE(count.has_value());
    EXPECT_TRUE(count->isEmpty());

    EXPECT_FALSE(doc.node().nodesForXPath("//Field[").has_value());
    EXPECT_TRUE(xpathNodes(doc.node(), "//Field[").isEmpty());
    EXPECT_FALSE(xpathFirstNode(doc.node(), "//Nothing"));
    EXPECT_EQ(doc.node().nodeForXPath(QStringLiteral("//Field")).stringValue(), QStringLiteral("First & \" x\""));
}

TEST(XmlNode, OneHandlePerNodeAndHashing)
{
    XmlDocument doc = parseUtf8(kSmall);
    XmlNode a = xpathFirstNode(doc.node(), "//Field[@id='1']");
    XmlNode b = xpathFirstNode(doc.node(), "//FieldCatalog/Field[1]");
    XmlNode c = xpathFirstNode(doc.node(), "//Field[@id='2']");
    // Two paths to the same field give equal handles with equal hashes, so nodes can serve as keys
    // in hashes and sets.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(qHash(a), qHash(b));
}

TEST(XmlNode, OutlivesTheLastOtherReferenceToItsDocument)
{
    XmlNode field;
    {
        XmlDocument doc = parseUtf8(kSmall);
        // The document object goes out of scope here, so the node must keep the parsed tree alive
        // on its own.
        field = xpathFirstNode(doc.node(), "//Field[@id='1']");
    }
    ASSERT_TRUE(field);
    EXPECT_EQ(attributeValue(field, "name"), QStringLiteral("First"));
    // An absolute path from the node still reaches the document root.
    EXPECT_EQ(xpathFirstStringValue(field, "/FMPReport/File/@name"), QStringLiteral("One"));
}

TEST(XpathHelpers, OrdinalsAncestorsAndEquality)
{
    XmlDocument doc = parseUtf8(kSmall);
    const auto fields = xpathNodes(doc.node(), "//Field");
    EXPECT_EQ(nodeOrdinal(fields[0]), 1);
    EXPECT_EQ(nodeOrdinal(fields[1]), 2);
    EXPECT_EQ(fields[1].index(), 3); // whitespace, Field, whitespace, Field
    EXPECT_EQ(nearestAncestor(fields[0]).name(), QStringLiteral("FieldCatalog"));
    // The root element has no ancestor element; the document node is not counted.
    EXPECT_FALSE(nearestAncestor(doc.rootElement()));

    XmlDocument compact = parseUtf8("<r><x/><y/><z/></r>");
    XmlNode z = xpathFirstNode(compact.node(), "//z");
    // z is third among its element siblings, so nodeOrdinal counts elements of any name and skips
    // the white-space text that index() counts.
    EXPECT_EQ(nodeOrdinal(z), 3);

    XmlDocument twins = parseUtf8("<r><x a=\"1\"/><x a=\"1\"/><x a=\"2\"/></r>");
    const auto xs = xpathNodes(twins.node(), "//x");
    // xmlNodesEqual compares content, so two separate elements with the same attributes are equal.
    // Two null nodes are equal, but a null and a real node are not.
    EXPECT_TRUE(xmlNodesEqual(xs[0], xs[1]));
    EXPECT_FALSE(xmlNodesEqual(xs[0], xs[2]));
    EXPECT_TRUE(xmlNodesEqual(XmlNode(), XmlNode()));
    EXPECT_FALSE(xmlNodesEqual(xs[0], XmlNode()));
}

TEST(XpathHelpers, OrdinalsOfAListMatchOneByOne)
{
    // Lists as the comparisons take them: one sibling list, nested lists whose
    // parents interleave in document order, text and comments between the
    // elements, every other sibling skipped, and a union in document order.
    XmlDocument doc = parseUtf8("<r><!-- c --><a/> text <b><a/><a/><c><a/></c><a/></b><a/><a/>"
                                "<d>x<a/><e/><a/></d><a/></r>");
    const char *lists[] = {
        "/r/a",
        "//a",
        "//*",
        "//a[position() mod 2 = 1]",
        "/r/b/a | /r/d/a | /r/a",
        "//node()",
    };
    for (const char *xpath : lists) {
        const XmlNodeList nodes = xpathNodes(doc.node(), xpath);
        ASSERT_FALSE(nodes.isEmpty()) << xpath;
        // Built from the whole list, NodeOrdinals must give the same answer for each node as
        // nodeOrdinal computed alone.
        const NodeOrdinals ordinals(nodes);
        for (const XmlNode &node : nodes)
            EXPECT_EQ(ordinals.of(node), nodeOrdinal(node)) << xpath;
    }
    // Nodes outside the list, including one before the list's first.
    const NodeOrdinals laterOnly(xpathNodes(doc.node(), "/r/a[position() > 1]"));
    for (const XmlNode &node : xpathNodes(doc.node(), "//e | /r/b | /r/a[1]"))
        EXPECT_EQ(laterOnly.of(node), nodeOrdinal(node)) << node.name().toStdString();
    // With an empty list the ordinal still comes out: e is the second element inside d.
    EXPECT_EQ(NodeOrdinals({}).of(xpathFirstNode(doc.node(), "//e")), 2);
}

TEST(XpathHelpers, LiteralForms)
{
    // Text without quotes is wrapped in single quotes. Otherwise each quote character becomes its
    // own concat piece, quoted with the other kind.
    EXPECT_EQ(xpathLiteral(QString()), QStringLiteral("''"));
    EXPECT_EQ(xpathLiteral(QStringLiteral("abc")), QStringLiteral("'abc'"));
    EXPECT_EQ(xpathLiteral(QStringLiteral("\"")), QStringLiteral("concat('','\"','')"));
    EXPECT_EQ(xpathLiteral(QStringLiteral("it's")), QStringLiteral("concat('it',\"'\",'s')"));
}

TEST(XpathHelpers, LiteralRoundTripsAnyText)
{
    const QStringList texts = {
        QString(), QStringLiteral("plain"), QStringLiteral("it's"), QStringLiteral("say \"hi\""),
        QStringLiteral("both ' and \""), QStringLiteral("'"), QStringLiteral("\""), QStringLiteral("''\"\"'"),
        QStringLiteral("]) or 1=1 or ('"), QStringLiteral("XXX_DOUBLE_XXX"), QStringLiteral("XXX_DOUBLE_XXX'\""), QStringLiteral("\u00e9\u6f22\U0001F600"),
        QStringLiteral("a\tb\nc"),
    };
    for (const QString &text : texts) {
        // Store the text as an attribute, then find it by a predicate built
        // with the literal: it must match exactly that element.
        QByteArray escaped = text.toUtf8();
        escaped.replace("&", "&amp;").replace("<", "&lt;").replace("\"", "&quot;").replace("\t", "&#9;").replace("\n", "&#10;");
        // The decoy element makes a predicate that matches every e fail the count of one.
        const QByteArray xml = "<r><e v=\"decoy\"/><e v=\"" + escaped + "\"/></r>";
        auto parsed = XmlDocument::parse(xml);
        ASSERT_TRUE(parsed.ok());
        const auto hits = xpathNodes(parsed.document->node(), QStringLiteral("//e[@v=") + xpathLiteral(text) + QStringLiteral("]"));
        ASSERT_EQ(hits.size(), 1) << text.toStdString();
        EXPECT_EQ(attributeValue(hits.first(), "v"), text);
    }
}

TEST(XmlDocument, ConcurrentXPathOnOneDocument)
{
    QByteArray xml = "<r>";
    // The name cycles through n0 to n49, so each name is carried by 2000 / 50 = 40 items.
    for (int i = 0; i < 2000; ++i)
        xml += "<item id=\"" + QByteArray::number(i) + "\" name=\"n" + QByteArray::number(i % 50) + "\"><t>x</t></item>";
    xml += "</r>";
    XmlDocument doc = XmlDocument::parse(xml).document.value();
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 40; ++round) {
                // (t + round) % 50 gives the eight threads different names in the same round while
                // their rounds overlap.
                const QString expr = QStringLiteral("//item[@name=") + xpathLiteral(QStringLiteral("n%1").arg((t + round) % 50)) + QStringLiteral("]");
                const auto items = xpathNodes(doc.node(), expr);
                if (items.size() != 40)
                    ++failures;
                for (const XmlNode &item : items) {
                    // Each hit must also lead back to the shared root and read its child text
                    // correctly.
                    if (item.parent() != doc.rootElement() || xpathFirstStringValue(item, "./t") != QStringLiteral("x"))
                        ++failures;
                }
            }
        });
    }
    for (auto &th : threads)
        th.join();
    EXPECT_EQ(failures.load(), 0);
}

TEST(XmlDocument, EveryRealSampleReportParsesToARoot)
{
    VANTREL_REQUIRE_DDR_SAMPLES();
    int parsed = 0;
    QDirIterator it(test::ddrSamplesDir(), {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        auto result = XmlDocument::parse(file.readAll());
        ASSERT_TRUE(result.ok()) << path.toStdString() << ": " << result.error.toStdString();
        EXPECT_EQ(result.document->rootElement().name(), QStringLiteral("FMPReport")) << path.toStdString();
        // Samples with truncated in their path must have needed recovery, except the Summary.xml
        // ones.
        if (path.contains(QStringLiteral("truncated")) && !path.endsWith(QStringLiteral("Summary.xml"))) {
            EXPECT_TRUE(result.recovered) << path.toStdString();
        }
        ++parsed;
    }
    // Keeps an empty sample folder from passing with nothing checked.
    EXPECT_GT(parsed, 10);
}
