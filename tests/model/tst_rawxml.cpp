#include "model/elementwalk.h"
#include "model/rawxml.h"
#include "model/xmldocument.h"

#include <gtest/gtest.h>

#include <string>

using namespace vantrel;

namespace {

// A layout with a namespaced element among plain ones, nested two deep.
const char *kTree = R"xml(<Layout xmlns:x="urn:other">
  <Object id="1"><x:Object id="2"/><Object id="3"><Name/></Object></Object>
  text
  <Object id="4"/>
</Layout>)xml";

std::string idsOf(const std::vector<xmlNode *> &nodes)
{
    std::string ids;
    for (const xmlNode *node : nodes) {
        const xmlAttr *id = rawxml::attribute(node, "id");
        ids += id ? rawxml::attributeText(id).toStdString() : std::string(reinterpret_cast<const char *>(node->name));
        ids += ' ';
    }
    return ids;
}

} // namespace

// The two name rules the walks rely on: any namespace for the callers that
// read the report's own elements however they are bound, none for those that
// stand for an XPath name test.
TEST(RawXml, NameRulesAndWalksBelowAnElement)
{
    const auto parsed = XmlDocument::parse(QByteArray(kTree));
    ASSERT_TRUE(parsed.ok());
    xmlNode *layout = parsed.document->node().raw()->children;
    ASSERT_TRUE(rawxml::named(layout, "Layout"));

    std::vector<xmlNode *> all;
    forEachElementBelow(layout, [&](xmlNode *node) { all.push_back(node); });
    EXPECT_EQ(idsOf(all), "1 2 3 Name 4 ") << "document order, the top left out";

    std::vector<xmlNode *> anyNamespace;
    std::vector<xmlNode *> noNamespace;
    forEachElementBelow(layout, [&](xmlNode *node) {
        if (rawxml::named(node, "Object"))
            anyNamespace.push_back(node);
        if (rawxml::namedWithoutNamespace(node, "Object"))
            noNamespace.push_back(node);
    });
    EXPECT_EQ(idsOf(anyNamespace), "1 2 3 4 ");
    EXPECT_EQ(idsOf(noNamespace), "1 3 4 ");
    EXPECT_FALSE(rawxml::named(nullptr, "Object"));
    EXPECT_FALSE(rawxml::named(layout->children, "text")) << "a text node is no element";

    int visited = 0;
    EXPECT_TRUE(anyElementBelow(layout, [&](const xmlNode *node) {
        ++visited;
        return rawxml::named(node, "Name");
    }));
    EXPECT_EQ(visited, 4) << "the walk stops at the first match";
    EXPECT_FALSE(anyElementBelow(layout, [](const xmlNode *node) { return rawxml::named(node, "Layout"); }))
        << "the top is not below itself";
}

// Below an element the top is left out; below the document node the root
// element is the first visited; the walk stops where visit says.
TEST(RawXml, WalkBelowAnElementOrTheDocument)
{
    const auto parsed = XmlDocument::parse(QByteArray("<?xml version='1.0'?><!-- c -->") + kTree);
    ASSERT_TRUE(parsed.ok());
    xmlNode *document = parsed.document->node().raw();
    xmlNode *layout = parsed.document->rootElement().raw();
    const auto walked = [](xmlNode *top, const char *stopAt) {
        std::vector<xmlNode *> visited;
        const bool stopped = walkElementsBelowUntil(top, [&](xmlNode *node) {
            visited.push_back(node);
            return stopAt && rawxml::named(node, stopAt);
        });
        return idsOf(visited) + (stopped ? "stopped" : "whole");
    };
    EXPECT_EQ(walked(layout, nullptr), "1 2 3 Name 4 whole");
    EXPECT_EQ(walked(document, nullptr), "Layout 1 2 3 Name 4 whole");
    EXPECT_EQ(walked(document, "Name"), "Layout 1 2 3 Name stopped");
    EXPECT_EQ(walked(layout->children, nullptr), "whole") << "nothing below a text node";
}
