/*
 * Checks textHitNodes, which finds nodes under a context whose text contains the search string in
 * any letter case, and textHitOwners, which maps those hits to the elements they belong to. It
 * also checks that TextSearchController stores the last criteria and result. Every test uses one
 * small report that holds the word amount in four spellings and a note with both kinds of quote.
 */
#include "model/textsearchcontroller.h"
#include "model/xpathhelpers.h"

#include <gtest/gtest.h>

using namespace vantrel;

namespace {

// A parse failure is reported, but an empty document is still returned so the test can go on.
XmlDocument parseXml(const char *xml)
{
    auto result = XmlDocument::parse(QByteArray(xml));
    EXPECT_TRUE(result.ok()) << result.error.toStdString();
    return result.document.value_or(XmlDocument());
}

const char *kReport = R"xml(<FMPReport>
  <File name="One">
    <BaseTableCatalog>
      <BaseTable id="1" name="Invoices">
        <FieldCatalog>
          <Field id="1" name="Total"><Calculation><![CDATA[Sum ( Amount )]]></Calculation></Field>
        </FieldCatalog>
      </BaseTable>
    </BaseTableCatalog>
    <ScriptCatalog>
      <Script id="2" name="Run">
        <StepList>
          <Step id="76" name="Set Field">
            <StepText>Set Field [ amount ]</StepText>
            <Calculation><DisplayCalculation><Chunk type="NoRef">AMOUNT * 2 + </Chunk><Chunk type="FieldRef">Amount</Chunk></DisplayCalculation></Calculation>
          </Step>
        </StepList>
      </Script>
    </ScriptCatalog>
    <Note text="It's &quot;quoted&quot;"/>
  </File>
</FMPReport>)xml";

QStringList values(const XmlNodeList &nodes)
{
    QStringList result;
    for (const XmlNode &node : nodes)
        result.append(node.stringValue());
    return result;
}

// Formats each node as its element name, a colon and its name attribute; an element without one,
// such as Note, shows as "Note:".
QStringList names(const XmlNodeList &nodes)
{
    QStringList result;
    for (const XmlNode &node : nodes)
        result.append(node.name() + QLatin1Char(':') + attributeValue(node, "name"));
    return result;
}

} // namespace

TEST(TextSearch, CaseOfTheSearchTextIsFoldedBothWays)
{
    const XmlDocument doc = parseXml(kReport);
    const QStringList expected{QStringLiteral("Sum ( Amount )"), QStringLiteral("Set Field [ amount ]"),
                               QStringLiteral("AMOUNT * 2 + "), QStringLiteral("Amount")};
    // Hits come in document order: the CDATA calculation, the step text, then the two chunks.
    for (const char *text : {"amount", "AMOUNT", "aMoUnT"})
        EXPECT_EQ(values(textHitNodes(doc.node(), QString::fromLatin1(text))), expected) << text;
}

TEST(TextSearch, HitsIncludeAttributesAndStayUnderTheContext)
{
    const XmlDocument doc = parseXml(kReport);
    const XmlNodeList hits = textHitNodes(doc.node(), QStringLiteral("total"));
    ASSERT_EQ(hits.size(), 1);
    // "total" occurs only in the attribute name="Total", so the hit is the attribute node and its
    // owner is the Field element.
    EXPECT_EQ(hits[0].kind(), int(XmlNodeKind::Attribute));
    EXPECT_EQ(names(textHitOwners(hits)), QStringList{QStringLiteral("Field:Total")});

    const XmlNode script = xpathFirstNode(doc.node(), "//Script");
    // Under the Script, only the step text and its two chunks match; the field calculation outside
    // the Script is not counted.
    EXPECT_EQ(textHitNodes(script, QStringLiteral("amount")).size(), 3);
}

TEST(TextSearch, QuotesInTheSearchText)
{
    const XmlDocument doc = parseXml(kReport);
    // Texts with an apostrophe, a double quote or both must still match only the note's text
    // attribute.
    for (const char *text : {"It's", "\"quoted\"", "'s \"quo", "'", "\""}) {
        const XmlNodeList hits = textHitNodes(doc.node(), QString::fromLatin1(text));
        EXPECT_EQ(names(textHitOwners(hits)), QStringList{QStringLiteral("Note:")}) << text;
    }
}

TEST(TextSearch, OwnerRules)
{
    const XmlDocument doc = parseXml(kReport);
    // The field's Calculation is its own owner; the step text and the chunks
    // of a step's calculation all belong to the step, which is listed once.
    const XmlNodeList owners = textHitOwners(textHitNodes(doc.node(), QStringLiteral("amount")));
    EXPECT_EQ(names(owners), (QStringList{QStringLiteral("Calculation:"), QStringLiteral("Step:Set Field")}));

    const XmlDocument bare = parseXml("<Chunk>amount</Chunk>");
    // A Chunk outside any Step has no owner, so its hit is dropped.
    EXPECT_TRUE(textHitOwners(textHitNodes(bare.node(), QStringLiteral("amount"))).isEmpty());
}

TEST(TextSearch, SearchTextRecordsCriteriaAndResult)
{
    const XmlDocument doc = parseXml(kReport);
    TextSearchController controller;
    const XmlNodeList owners = controller.searchText(doc.node(), QStringLiteral("Amount"));
    EXPECT_EQ(owners.size(), 2);
    EXPECT_EQ(controller.previousSearchCriteria, QStringLiteral("Amount"));
    EXPECT_EQ(controller.previousFoundNodeArray, owners);

    // Empty criteria return nothing and clear both stored fields.
    EXPECT_TRUE(controller.searchText(doc.node(), QString()).isEmpty());
    EXPECT_TRUE(controller.previousSearchCriteria.isEmpty());
    EXPECT_TRUE(controller.previousFoundNodeArray.isEmpty());

    // A search with no hits still records its criteria.
    controller.searchText(doc.node(), QStringLiteral("nowhere"));
    EXPECT_EQ(controller.previousSearchCriteria, QStringLiteral("nowhere"));
    EXPECT_TRUE(controller.previousFoundNodeArray.isEmpty());
}
