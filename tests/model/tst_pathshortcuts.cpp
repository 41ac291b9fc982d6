// The path shortcuts of xpathNodes / xpathFirstNode and the subtree
// searches of descendantelements.h answer without the XPath engine; each must
// give exactly the nodes, in the same order, that the engine gives.

#include "model/descendantelements.h"
#include "model/xmldocument.h"
#include "model/xpathhelpers.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

// Repeated names at several depths, a namespaced element and attribute that a
// plain name must not match, an attribute with an entity in its value, text
// between elements, an empty attribute and a missing one.
const char kReport[] = R"(<?xml version="1.0"?>
<FMPReport xmlns:x="urn:x"><File name="F">
  <BaseTableCatalog>
    <BaseTable name="T1">
      <FieldCatalog>
        <Field id="1" name="a"><Storage index="All" global="False"/><Storage index="Second"/></Field>
        <Field id="2" name="b"><Storage/><x:Storage index="Namespaced"/><Calculation>1 + <![CDATA[2]]></Calculation></Field>
        <Field id="3" name="c" x:index="no"><Storage index=""/>
          <DisplayCalculation><Chunk type="FunctionRef">Abs</Chunk><Chunk type="CustomFunctionRef">Mine</Chunk>
            <Chunk type="FieldRef"><Field name="a"/></Chunk><Chunk type="Function&amp;Ref">Odd</Chunk></DisplayCalculation>
        </Field>
      </FieldCatalog>
    </BaseTable>
  </BaseTableCatalog>
  <ScriptCatalog><Script name="s"><StepList>
    <Step id="1" source="">plain</Step><Step id="2" source="Plug"><Step id="3" source="In"><Step id="5"/></Step></Step><Step id="4"/>
  </StepList></Script></ScriptCatalog>
</File><File name="G"><ScriptCatalog><Script><StepList><Step source="Other"/></StepList></Script></ScriptCatalog></File></FMPReport>)";

XmlDocument report()
{
    auto parsed = XmlDocument::parse(QByteArray(kReport));
    EXPECT_TRUE(parsed.ok()) << parsed.error.toStdString();
    return parsed.document.value_or(XmlDocument());
}

// The engine's answer, never the shortcut's.
XmlNodeList engine(const XmlNode &context, const char *expression)
{
    return context.nodesForXPath(expression).value_or(XmlNodeList());
}

} // namespace

TEST(PathShortcuts, SimplePathsGiveTheEnginesNodesInOrder)
{
    const XmlDocument doc = report();
    const XmlNodeList fields = engine(doc.node(), "//Field[@id]");
    ASSERT_EQ(fields.size(), 3);
    const XmlNode calculationChunk = engine(doc.node(), "//Chunk[@type='FieldRef']/Field").value(0);
    ASSERT_FALSE(calculationChunk.isNull());

    struct Case {
        XmlNode context;
        const char *expression;
    };
    const XmlNode catalog = engine(doc.node(), "//FieldCatalog").value(0);
    const XmlNode innermostStep = engine(doc.node(), "//Step[@id='5']").value(0);
    ASSERT_FALSE(innermostStep.isNull());
    const Case cases[] = {
        { fields[0], "./Storage/@index" }, // two Storage children: both, first first
        { fields[0], "./Storage" },
        { fields[1], "./Storage/@index" }, // a plain Storage without it, a namespaced one with it
        { fields[1], "./Calculation" }, // text and CDATA in its string value
        { fields[2], "./@index" }, // only a namespaced attribute of that name
        { fields[2], "./Storage/@index" }, // present and empty
        { fields[2], "./@name" }, { fields[2], "./Missing/@name" }, { catalog, "./Field/Storage/@index" },
        { catalog, "./Field/@id" }, { fields[1], "../../@name" }, { fields[1], "../Field/@name" },
        { calculationChunk, "../../Chunk/@type" }, { calculationChunk, "../../../../../@name" }, // up to BaseTable
        { doc.node(), "/FMPReport/File/@name" }, // two files
        { fields[1], "/FMPReport/File/ScriptCatalog/Script/StepList/Step/@source" }, { doc.node(), "./FMPReport/File" },
        { doc.node(), "./@name" }, // a document has no attributes
        { doc.node(), "//Storage" }, // the namespaced one is not a Storage
        { fields[2], "//Field" }, // from any node, every one, nested ones included
        { fields[2], "//Missing" }, { calculationChunk, "./ancestor::Field/@name" }, // itself excluded
        { calculationChunk, "./ancestor::BaseTable/FieldCatalog/Field/@id" },
        { innermostStep, "./ancestor::Step" }, // two, the outermost first
        { innermostStep, "./ancestor::Step/@id" }, { innermostStep, "./ancestor::Script/@name" },
        { fields[1], "./*" }, // any element, the namespaced one too
        { fields[2], "./*/Chunk/@type" }, { catalog, "./Field | ./Field/Storage" }, // sides interleave
        { catalog, "./Field/@name | ./Field/Storage/@index" },
        { fields[1], "./Calculation | ./Storage | ./Calculation" }, // a node both sides give, once
        { fields[2], "./Storage | ./*/Storage" },
        { fields[0], "./Storage | ./Storage[1]" }, // a side only the engine answers
    };
    for (const Case &c : cases) {
        const XmlNodeList expected = engine(c.context, c.expression);
        const XmlNodeList shortcut = xpathNodes(c.context, c.expression);
        EXPECT_EQ(shortcut, expected) << c.expression;
        EXPECT_EQ(xpathFirstNode(c.context, c.expression), expected.value(0)) << c.expression;
        EXPECT_EQ(
            xpathFirstStringValue(c.context, c.expression), expected.isEmpty() ? QString() : expected[0].stringValue())
            << c.expression;
    }
    // Climbing past the root element reaches the document node, where the
    // engine answers.
    EXPECT_EQ(xpathFirstStringValue(doc.rootElement(), "../FMPReport/File/@name"), QStringLiteral("F"));
}

TEST(PathShortcuts, SubtreeSearchesGiveTheEnginesNodesInOrder)
{
    const XmlDocument doc = report();
    const XmlNode field = engine(doc.node(), "//Field[@id='3']").value(0);
    ASSERT_FALSE(field.isNull());

    EXPECT_EQ(chunksBelow(field, { "FunctionRef", "CustomFunctionRef" }),
        engine(field, ".//Chunk[@type='FunctionRef'] | .//Chunk[@type='CustomFunctionRef']"));
    EXPECT_EQ(
        chunksBelow(doc.node(), { "CustomFunctionRef" }), engine(doc.node(), "//Chunk[@type='CustomFunctionRef']"));
    EXPECT_EQ(chunksBelow(doc.node(), { "Function&Ref" }).size(), 1); // the value after the entity is read
    QStringList texts;
    for (const XmlNode &chunk : chunksBelow(doc.node(), { "FunctionRef", "FieldRef" }))
        texts.append(chunk.stringValue());
    EXPECT_EQ(chunkTextsBelow(doc.node(), { "FunctionRef", "FieldRef" }), texts);
    EXPECT_EQ(texts, (QStringList { u"Abs"_s, QString() })); // a chunk of markup only has empty text
    EXPECT_EQ(chunksInReportFiles(field, { "FunctionRef" }),
        engine(doc.node(), "/FMPReport/File//Chunk[@type='FunctionRef']"));
    EXPECT_EQ(elementsBelow(doc.node(), "Field"), engine(doc.node(), "//Field"));
    // A search never counts its own top.
    EXPECT_EQ(elementsBelow(field, "Field"), engine(field, ".//Field"));
    EXPECT_EQ(elementsInReportFiles(doc.node(), "Step", "source"),
        engine(doc.node(), "/FMPReport/File//Step[@source != '']"));
    EXPECT_EQ(elementsBelowWithAttribute(doc.node(), "Step", "id", "3"), engine(doc.node(), "//Step[@id='3']"));
    EXPECT_TRUE(chunksBelow(XmlNode(), { "FunctionRef" }).isEmpty());
    EXPECT_EQ(reportFileElements(field).size(), 2);
}

// Layouts at the top of the catalog and in folders at any depth, a layout
// element that only refers to a layout (inside a button's step), objects in
// objects and a button parameter's object that is no object of the layout.
TEST(PathShortcuts, CatalogLayoutsAndTheirObjects)
{
    auto parsed = XmlDocument::parse(QByteArray(R"(<FMPReport><File name="L"><LayoutCatalog>
<Layout id="1"><Table name="A"/><Theme id="T1"/><Object type="Group"><Object type="Button"><ParameterValues>
<Object type="Text"/></ParameterValues><Step><Layout id="2" name="refers"/></Step></Object></Object></Layout>
<Group name="F"><Layout id="2"><Table name="B"/><Theme id="T2"/></Layout><Group name="G"><Layout id="3"><Table name="A"/>
<Table name="C"/></Layout></Group></Group><Layout id="4"/></LayoutCatalog><Other><Group><Layout id="5"/></Group></Other>
</File></FMPReport>)"));
    ASSERT_TRUE(parsed.ok());
    const XmlDocument doc = *parsed.document;
    const XmlNodeList layouts = catalogLayouts(doc.node());
    EXPECT_EQ(layouts,
        engine(doc.node(), "/FMPReport/File/LayoutCatalog/Layout | /FMPReport/File/LayoutCatalog//Group/Layout"));
    EXPECT_EQ(layouts.size(), 4);
    EXPECT_EQ(childrenNamed(layouts, "Table"),
        engine(doc.node(),
            "/FMPReport/File/LayoutCatalog/Layout/Table | /FMPReport/File/LayoutCatalog//Group/Layout/Table"));
    EXPECT_EQ(elementsBelowNotIn(layouts.first(), "Object", "ParameterValues"),
        engine(layouts.first(), ".//Object[not(parent::ParameterValues)]"));
    EXPECT_EQ(elementsBelowNotIn(layouts.first(), "Object", "ParameterValues").size(), 2);
    EXPECT_EQ(catalogLayouts(layouts.last()), layouts) << "asked again, from any node of the report";
    EXPECT_EQ(catalogElements(doc.node(), "LayoutCatalog", "Group"),
        engine(doc.node(), "/FMPReport/File/LayoutCatalog/Group | /FMPReport/File/LayoutCatalog//Group/Group"));
    EXPECT_EQ(catalogElements(doc.node(), "LayoutCatalog", "Group").size(), 2);
}

// The layouts found are remembered per report; a report freed and another
// parsed (perhaps at the same address) never gets the first one's layouts.
TEST(PathShortcuts, CatalogLayoutsOfEachReportItsOwn)
{
    for (int layouts = 1; layouts <= 3; ++layouts) {
        QByteArray xml = "<FMPReport><File><LayoutCatalog>";
        for (int i = 0; i < layouts; ++i)
            xml += "<Layout/>";
        xml += "</LayoutCatalog></File></FMPReport>";
        auto parsed = XmlDocument::parse(xml);
        ASSERT_TRUE(parsed.ok());
        EXPECT_EQ(catalogLayouts(parsed.document->node()).size(), layouts);
        EXPECT_EQ(catalogLayouts(parsed.document->rootElement()).size(), layouts);
    }
}

TEST(PathShortcuts, CatalogDescendantsSelectWhatTheirXPathsSelect)
{
    // Nested folders, two files, text and comments, and elements of the
    // same names that are no catalog entries (a script a step calls, a
    // Group inside a layout object, a layout a button goes to).
    auto parsed = XmlDocument::parse(QByteArray(R"(<FMPReport>
<File name="A"><LayoutCatalog><Layout id="1"><Object><Group name="x"><Layout id="9"/></Group></Object></Layout>
<!-- c --><Group name="F"><Layout id="2"/>t<Group name="G"><Layout id="3"/></Group></Group></LayoutCatalog>
<ScriptCatalog><Script id="1"><StepList><Step><Script id="2"/></Step></StepList></Script>
<Group id="5"><Script id="2"/><Group id="6"><Script id="3"/></Group></Group></ScriptCatalog></File>
<File name="B"><ScriptCatalog><Group id="7"/><Script id="4"/></ScriptCatalog></File></FMPReport>)"));
    ASSERT_TRUE(parsed.ok());
    const XmlDocument doc = *parsed.document;
    struct Case {
        const char *xpath;
        const char *catalog;
        std::initializer_list<const char *> names;
        bool inCatalogOrFolder;
    };
    const Case cases[] = {
        { "/FMPReport/File/LayoutCatalog//Group", "LayoutCatalog", { "Group" }, false },
        { "/FMPReport/File/ScriptCatalog//Group", "ScriptCatalog", { "Group" }, false },
        { "/FMPReport/File/LayoutCatalog/Layout | /FMPReport/File/LayoutCatalog//Group/Layout", "LayoutCatalog",
            { "Layout" }, true },
        { "/FMPReport/File/ScriptCatalog/Script | /FMPReport/File/ScriptCatalog/Group | "
          "/FMPReport/File/ScriptCatalog//Group/Script | /FMPReport/File/ScriptCatalog//Group/Group",
            "ScriptCatalog", { "Script", "Group" }, true },
        { "/FMPReport/File/ScriptCatalog//Script", "ScriptCatalog", { "Script" }, false },
    };
    const XmlNode inside = xpathFirstNode(doc.node(), "//Step");
    for (const Case &c : cases) {
        const XmlNodeList expected = xpathNodes(doc.node(), c.xpath);
        ASSERT_FALSE(expected.isEmpty()) << c.xpath;
        EXPECT_EQ(catalogDescendants(doc.node(), c.catalog, c.names, c.inCatalogOrFolder), expected) << c.xpath;
        EXPECT_EQ(catalogDescendants(inside, c.catalog, c.names, c.inCatalogOrFolder), expected) << c.xpath;
    }
    EXPECT_TRUE(catalogDescendants(XmlNode(), "ScriptCatalog", { "Script" }, false).isEmpty());
}
