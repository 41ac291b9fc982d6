#include "common/testpaths.h"
#include "model/xmldocument.h"
#include "model/xpathhelpers.h"

#include <gtest/gtest.h>

#include <QtCore/QDirIterator>
#include <QtCore/QFile>

#include <atomic>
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
    auto result = XmlDocument::parse(QByteArray("<a><b id=\"1\">text</b><c>"));
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(result.recovered);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(xpathNodes(result.document->node(), "//b").size(), 1);
}

TEST(XmlDocument, NoEntityExpansionOrExternalLoads)
{
    auto result = XmlDocument::parse(QByteArray(
        "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>"));
    ASSERT_TRUE(result.ok());
    EXPECT_FALSE(result.document->rootElement().stringValue().contains(QStringLiteral("root:")));
}

TEST(XmlNode, StringValuesNamesAndAttributes)
{
    XmlDocument doc = parseUtf8(kSmall);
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
    EXPECT_EQ(field.attributes().size(), 3);
}

TEST(XmlNode, XPathResultsAreInDocumentOrderAndNonNodeSetsAreEmpty)
{
    XmlDocument doc = parseUtf8(kSmall);
    const auto fields = xpathNodes(doc.node(), "//Field[@id='2'] | //Field[@id='1'] | //BaseTable");
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(fields[0].name(), QStringLiteral("BaseTable"));
    EXPECT_EQ(attributeValue(fields[1], "id"), QStringLiteral("1"));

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
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(qHash(a), qHash(b));
}

TEST(XmlNode, OutlivesTheLastOtherReferenceToItsDocument)
{
    XmlNode field;
    {
        XmlDocument doc = parseUtf8(kSmall);
        field = xpathFirstNode(doc.node(), "//Field[@id='1']");
    }
    ASSERT_TRUE(field);
    EXPECT_EQ(attributeValue(field, "name"), QStringLiteral("First"));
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
    EXPECT_FALSE(nearestAncestor(doc.rootElement()));

    XmlDocument compact = parseUtf8("<r><x/><y/><z/></r>");
    XmlNode z = xpathFirstNode(compact.node(), "//z");
    EXPECT_EQ(nodeOrdinal(z), 3);

    XmlDocument twins = parseUtf8("<r><x a=\"1\"/><x a=\"1\"/><x a=\"2\"/></r>");
    const auto xs = xpathNodes(twins.node(), "//x");
    EXPECT_TRUE(xmlNodesEqual(xs[0], xs[1]));
    EXPECT_FALSE(xmlNodesEqual(xs[0], xs[2]));
    EXPECT_TRUE(xmlNodesEqual(XmlNode(), XmlNode()));
    EXPECT_FALSE(xmlNodesEqual(xs[0], XmlNode()));
}

TEST(XpathHelpers, LiteralForms)
{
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
    for (int i = 0; i < 2000; ++i)
        xml += "<item id=\"" + QByteArray::number(i) + "\" name=\"n" + QByteArray::number(i % 50) + "\"><t>x</t></item>";
    xml += "</r>";
    XmlDocument doc = XmlDocument::parse(xml).document.value();
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 40; ++round) {
                const QString expr = QStringLiteral("//item[@name=") + xpathLiteral(QStringLiteral("n%1").arg((t + round) % 50)) + QStringLiteral("]");
                const auto items = xpathNodes(doc.node(), expr);
                if (items.size() != 40)
                    ++failures;
                for (const XmlNode &item : items) {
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
        if (path.contains(QStringLiteral("truncated")) && !path.endsWith(QStringLiteral("Summary.xml"))) {
            EXPECT_TRUE(result.recovered) << path.toStdString();
        }
        ++parsed;
    }
    EXPECT_GT(parsed, 10);
}
