/*
 * Checks helpers that turn report attribute values into display text for field types, storage
 * types, join operators and layout object types, plus externalDataSourceFileName, which resolves a
 * table occurrence to the file of its external data source. Each helper test runs a table of
 * cases. Matching is exact and case-sensitive, and an unrecognised value is mostly returned
 * unchanged. The exception is ExternalObject, whose unknown type ID gives a fixed unknown label.
 */
#include "elementtestsupport.h"

#include "model/elementtypetexts.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test::elements;

namespace {

QString q(const char *utf8Text)
{
    return QString::fromUtf8(utf8Text);
}

} // namespace

// Normal fields are named by data type, with Binary shown as Container. Calculated becomes
// Calculation. Invalid appends " (ESS)" to the data type. Summary and Global are returned as
// themselves. Lowercase "normal" is not recognised and is returned as given.
TEST(ElementTypeTexts, FieldTypeName)
{
    struct Case {
        const char *dataType, *fieldType, *expected;
    };
    const Case cases[] = {
        {"Binary", "Normal", "Container"},
        {"Text", "Normal", "Text"},
        {"Number", "Calculated", "Calculation"},
        {"Binary", "Invalid", "Binary (ESS)"},
        {"Text", "Invalid", "Text (ESS)"},
        {"Number", "Summary", "Summary"},
        {"Text", "Global", "Global"},
        {"Binary", "normal", "normal"},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.dataType) + "/" + c.fieldType);
        EXPECT_EQ(utf8(fieldTypeName(q(c.dataType), q(c.fieldType))), c.expected);
    }
}

// Only Invalid maps to ESS, with a suffix for an exact-case Shadow or Supplemental. Other field
// types pass through and ignore the shadow type.
TEST(ElementTypeTexts, FieldStorageTypeName)
{
    struct Case {
        const char *fieldType, *shadowType, *expected;
    };
    const Case cases[] = {
        {"Invalid", "", "ESS"},
        {"Invalid", "Shadow", "ESS-Shadow"},
        {"Invalid", "Supplemental", "ESS-Supplemental"},
        {"Invalid", "shadow", "ESS"},
        {"Calculated", "Shadow", "Calculated"},
        {"Normal", "", "Normal"},
        {"", "Shadow", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.fieldType) + "/" + c.shadowType);
        EXPECT_EQ(utf8(fieldStorageTypeName(q(c.fieldType), q(c.shadowType))), c.expected);
    }
}

// Mirroring swaps only the four order comparisons, such as less-than to greater-than. Equality,
// inequality and the cross product keep their symbol, and unknown or wrongly cased names pass
// through in both modes.
TEST(ElementTypeTexts, PredicateOperatorTextTurnsOnlyOrderComparisons)
{
    struct Case {
        const char *op, *plain, *mirrored;
    };
    const Case cases[] = {
        {"Equal", "=", "="},
        {"NotEqual", "\u2260", "\u2260"},
        {"LessThan", "<", ">"},
        {"LessThanOrEqualTo", "\u2264", "\u2265"},
        {"GreaterThan", ">", "<"},
        {"GreaterThanOrEqualTo", "\u2265", "\u2264"},
        {"CartesianProduct", "\u00d7", "\u00d7"},
        {"lessThan", "lessThan", "lessThan"},
        {"Approximately", "Approximately", "Approximately"},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.op);
        EXPECT_EQ(utf8(predicateOperatorText(q(c.op), false)), c.plain);
        EXPECT_EQ(utf8(predicateOperatorText(q(c.op), true)), c.mirrored);
    }
}

// Compound type names get spaced display forms. ExternalObject is resolved by exact-case type ID,
// and a type ID on any other type is ignored.
TEST(ElementTypeTexts, LayoutObjectTypeName)
{
    struct Case {
        const char *type, *typeID, *expected;
    };
    const Case cases[] = {
        {"GroupButton", "", "Group/Button"},
        {"RRect", "", "Round Rect"},
        {"TabControl", "", "Tab Control"},
        {"TabPanel", "", "Tab Panel"},
        {"SlideControl", "", "Slide Control"},
        {"SlidePanel", "", "Slide Panel"},
        {"PopoverButton", "", "Popover Button"},
        {"ButtonBar", "", "Button Bar"},
        {"ExternalObject", "WEBV", "Web Viewer"},
        {"ExternalObject", "CHRT", "Chart"},
        {"ExternalObject", "webv", "LAYOUT OBJECT UNKNOWN"},
        {"ExternalObject", "", "LAYOUT OBJECT UNKNOWN"},
        {"Rect", "WEBV", "Rect"},
        {"Field", "", "Field"},
        {"Portal", "", "Portal"},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.typeID);
        EXPECT_EQ(utf8(layoutObjectTypeName(q(c.type), q(c.typeID))), c.expected);
    }
}

// The occurrence is found in the relationship graph by name, and its FileReference id is looked up
// in ExternalDataSourcesCatalog. A link ending in _fmp12.xml becomes name.fmp12, and any other
// link is returned as written. A catalog entry without a link gives the missing-file text naming
// the reference. An occurrence with no FileReference, or an unknown occurrence, gives an empty
// string.
TEST(ElementTypeTexts, ExternalDataSourceFileName)
{
    const XmlDocument doc = parse(R"(<FMPReport type="Report">
<File name="Shop.fmp12">
	<RelationshipGraph>
		<TableList>
			<Table id="1" name="Invoices"/>
			<Table id="2" name="Contacts">
				<FileReference id="1" name="Contacts File"/>
			</Table>
			<Table id="3" name="Archive">
				<FileReference id="2" name="Archive File"/>
			</Table>
			<Table id="4" name="Legacy">
				<FileReference id="3" name="Old File"/>
			</Table>
			<Table id="5" name="Bob's &quot;Shop&quot;">
				<FileReference id="1" name="Contacts File"/>
			</Table>
			<Table id="6" name="Quoted Id">
				<FileReference id="4'x" name="Odd"/>
			</Table>
		</TableList>
	</RelationshipGraph>
	<ExternalDataSourcesCatalog>
		<FileReference id="1" link="Contacts_fmp12.xml" name="Contacts File"/>
		<FileReference id="2" name="Archive File"/>
		<FileReference id="3" link="Old.fp7" name="Old File"/>
		<FileReference id="4'x" link="Odd_fmp12.xml" name="Odd"/>
	</ExternalDataSourcesCatalog>
</File>
</FMPReport>)");
    // A node deep inside one table is used as context to show that the lookup does not depend on
    // where the context sits.
    const XmlNode deep = only(doc, "//Table[@id='3']/FileReference");

    struct Case {
        const char *occurrence, *expected;
    };
    const Case cases[] = {
        {"Invoices", ""},
        {"Contacts", "Contacts.fmp12"},
        {"Archive", "[FILE MISSING FROM DDR - External Data Source: Archive File]"},
        {"Legacy", "Old.fp7"},
        {"Bob's \"Shop\"", "Contacts.fmp12"},
        // An id that is not a plain word still finds its catalog entry.
        {"Quoted Id", "Odd.fmp12"},
        {"Nowhere", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.occurrence);
        // Any node of the report serves as the context.
        EXPECT_EQ(utf8(externalDataSourceFileName(deep, q(c.occurrence))), c.expected);
        EXPECT_EQ(utf8(externalDataSourceFileName(doc.node(), q(c.occurrence))), c.expected);
    }
    // A null context yields an empty string.
    EXPECT_EQ(utf8(externalDataSourceFileName(XmlNode(), QStringLiteral("Contacts"))), "");
}
