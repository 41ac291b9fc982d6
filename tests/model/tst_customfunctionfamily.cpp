/*
 * Tests that the family of a custom function is every catalog entry reached by following
 * CustomFunctionRef calls both ways, from callee to caller and from caller to callee, over any
 * number of steps. SetUp parses kCatalog into the document member for each test. function() finds
 * an entry by its name attribute, and ids() turns a node list into its id attributes so the order
 * of discovery can be compared. customFunctionFamily takes a start node and a map of names already
 * visited, and returns that map plus the functions it reaches. customFunctionFamilyNodes lists the
 * nodes in the order found; in every case shown, the start node comes first.
 */
#include "model/customfunctionfamily.h"
#include "model/xpathhelpers.h"

#include <gtest/gtest.h>

using namespace vantrel;

namespace {

// A calls B twice and B calls A; C calls B, a function that does not exist and
// one whose name holds both quote characters; "A2" is only a partial match of
// A. Lonely and Self are connected to nothing else.
const char *kCatalog = R"(<?xml version="1.0" encoding="UTF-8"?>
<FMPReport type="Report" version="19.0">
	<File name="Family">
		<CustomFunctionCatalog>
			<CustomFunction id="1" name="Lonely"><DisplayCalculation><Chunk type="NoRef">1 + 1</Chunk></DisplayCalculation></CustomFunction>
			<CustomFunction id="2" name="A"><DisplayCalculation><Chunk type="CustomFunctionRef">B</Chunk><Chunk type="NoRef"> ( 1 ) + </Chunk><Chunk type="CustomFunctionRef">B</Chunk></DisplayCalculation></CustomFunction>
			<CustomFunction id="3" name="B"><DisplayCalculation><Chunk type="CustomFunctionRef">A</Chunk></DisplayCalculation></CustomFunction>
			<CustomFunction id="4" name="C"><DisplayCalculation><Chunk type="CustomFunctionRef">B</Chunk><Chunk type="CustomFunctionRef">Missing</Chunk><Chunk type="CustomFunctionRef">O'Brien "Q"</Chunk></DisplayCalculation></CustomFunction>
			<CustomFunction id="5" name="O'Brien &quot;Q&quot;"><DisplayCalculation><Chunk type="FunctionRef">Abs</Chunk></DisplayCalculation></CustomFunction>
			<CustomFunction id="6" name="Partial"><DisplayCalculation><Chunk type="CustomFunctionRef">A2</Chunk></DisplayCalculation></CustomFunction>
			<CustomFunction id="7" name="Self"><DisplayCalculation><Chunk type="CustomFunctionRef">Self</Chunk></DisplayCalculation></CustomFunction>
		</CustomFunctionCatalog>
	</File>
</FMPReport>)";

class CustomFunctionFamilyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto parsed = XmlDocument::parse(QByteArray(kCatalog));
        // A fatal failure here ends SetUp, so the test body does not run against an empty
        // document.
        ASSERT_TRUE(parsed.ok()) << parsed.error.toStdString();
        // The parsed document is kept as a member so that the nodes the tests take from it refer
        // to a document that is still alive.
        document = *parsed.document;
    }

    XmlNode function(const QString &name) const
    {
        // xpathLiteral turns the name into a valid XPath literal, so a name holding both ' and ",
        // like kQuotedName, still works in the predicate. The result is the first match, or a null
        // node when no entry has that name.
        return xpathFirstNode(document.node(), QStringLiteral("//CustomFunction[@name=") + xpathLiteral(name)
                                                   + QLatin1Char(']'));
    }

    // The ids keep the list's order, so the comparisons also check the order in which the family
    // was found.
    QStringList ids(const XmlNodeList &nodes) const
    {
        QStringList result;
        for (const XmlNode &node : nodes)
            result.append(attributeValue(node, "id"));
        return result;
    }

    XmlDocument document;
};

// This equals the name attribute of id 5 once the parser decodes the &quot; entities.
const QString kQuotedName = QStringLiteral("O'Brien \"Q\"");

} // namespace

// Lonely neither calls nor is called, so it adds nothing. Starting from an empty map gives an
// empty map, which shows the start node is not added by itself, and a seeded map comes back equal
// to the seed.
TEST_F(CustomFunctionFamilyTest, IsolatedFunctionsLeaveTheFamilyUnchanged)
{
    const XmlNode lonely = function(QStringLiteral("Lonely"));
    ASSERT_TRUE(lonely);
    EXPECT_TRUE(customFunctionFamily(lonely, {}).isEmpty());
    const CustomFunctionMap seeded{{QStringLiteral("Lonely"), lonely}};
    EXPECT_EQ(customFunctionFamily(lonely, seeded), seeded);

    const XmlNode self = function(QStringLiteral("Self"));
    // Self only calls itself, so its list holds it once. A null start node gives an empty list.
    EXPECT_EQ(customFunctionFamilyNodes(self), XmlNodeList{self});
    EXPECT_TRUE(customFunctionFamilyNodes(XmlNode()).isEmpty());
}

TEST_F(CustomFunctionFamilyTest, FollowsCallsBothWaysOverAnyNumberOfSteps)
{
    const XmlNode a = function(QStringLiteral("A"));
    // Seeding with A marks it visited. The result keeps that entry and adds B (called by A), C
    // (another caller of B) and the quoted function (called by C). Lonely, Partial and Self stay
    // out.
    const CustomFunctionMap family = customFunctionFamily(a, {{QStringLiteral("A"), a}});
    EXPECT_EQ(family.keys(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), kQuotedName}));
    EXPECT_EQ(family.value(QStringLiteral("B")), function(QStringLiteral("B")));
    EXPECT_EQ(family.value(kQuotedName), function(kQuotedName));

    // Found order: A, its callee B (called twice, visited once), B's other
    // caller C, then C's callee; the missing callee adds nothing.
    EXPECT_EQ(ids(customFunctionFamilyNodes(a)), (QStringList{QStringLiteral("2"), QStringLiteral("3"),
                                                              QStringLiteral("4"), QStringLiteral("5")}));
}

// Starting at id 5 gives 5, then its caller C (4), then C's callee B (3), then A (2), which B
// calls and which calls B.
TEST_F(CustomFunctionFamilyTest, NamesWithQuotesAreFoundAsCalleeAndCaller)
{
    const XmlNode quoted = function(kQuotedName);
    ASSERT_TRUE(quoted);
    // Reached only through its caller C, whose lookup is by the quoted name.
    EXPECT_EQ(ids(customFunctionFamilyNodes(quoted)), (QStringList{QStringLiteral("5"), QStringLiteral("4"),
                                                                   QStringLiteral("3"), QStringLiteral("2")}));
}

TEST_F(CustomFunctionFamilyTest, PartialNamesAndMissingFunctionsAreNoCalls)
{
    // The reference "A2" names no function, and a name that only starts with "A" does not count as
    // a call to A. So Partial's family is just itself, and the map adds nothing.
    const XmlNode partial = function(QStringLiteral("Partial"));
    EXPECT_EQ(customFunctionFamilyNodes(partial), XmlNodeList{partial});
    EXPECT_TRUE(customFunctionFamily(partial, {}).isEmpty());
}

// Calls name their function without regard to letter case and blanks around
// the name, as FileMaker resolves them.
TEST(CustomFunctionFamilyCase, CallsMatchTrimmedAndWithoutCase)
{
    // The reference "  RAMONES_name " differs in case and has blanks around it, and "caller"
    // differs only in case. Both must still resolve, to ramones_name and to Caller.
    const char *xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<FMPReport type="Report" version="19.0">
	<File name="Case">
		<CustomFunctionCatalog>
			<CustomFunction id="1" name="ramones_name"><DisplayCalculation><Chunk type="NoRef">"Joey"</Chunk></DisplayCalculation></CustomFunction>
			<CustomFunction id="2" name="Caller"><DisplayCalculation><Chunk type="CustomFunctionRef">  RAMONES_name </Chunk></DisplayCalculation></CustomFunction>
			<CustomFunction id="3" name="Outer"><DisplayCalculation><Chunk type="CustomFunctionRef">caller</Chunk></DisplayCalculation></CustomFunction>
		</CustomFunctionCatalog>
	</File>
</FMPReport>)";
    auto parsed = XmlDocument::parse(QByteArray(xml));
    ASSERT_TRUE(parsed.ok());
    const XmlNode root = parsed.document->node();
    const XmlNode ramones = xpathFirstNode(root, "//CustomFunction[@id='1']");
    const XmlNode outer = xpathFirstNode(root, "//CustomFunction[@id='3']");
    QStringList fromRamones;
    // From ramones_name the family is found as itself, then its caller Caller, then Caller's
    // caller Outer.
    for (const XmlNode &node : customFunctionFamilyNodes(ramones))
        fromRamones.append(attributeValue(node, "name"));
    EXPECT_EQ(fromRamones, (QStringList{QStringLiteral("ramones_name"), QStringLiteral("Caller"), QStringLiteral("Outer")}));

    // Callees are stored under their own name; a seed spelled in another
    // case is already visited.
    const CustomFunctionMap family = customFunctionFamily(outer, {{QStringLiteral("OUTER"), outer}});
    // The keys are Caller and ramones_name under their catalog names, and OUTER as it was seeded.
    // Outer is not added a second time under its own spelling.
    EXPECT_EQ(family.keys(), (QStringList{QStringLiteral("Caller"), QStringLiteral("OUTER"), QStringLiteral("ramones_name")}));
}
