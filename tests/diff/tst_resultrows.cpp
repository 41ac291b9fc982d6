/*
 * Checks how diff result rows present themselves. DiffBrowserItem rows are built from a name and a
 * query type, sometimes with a change type and further fields, and are probed for their change
 * flag, icons, boldness, copy-button titles and visibility, and spinner visibility.
 * DiffDisplayItem and DiffDisplayDatum are checked for their defaults and change icons, and
 * diffDisplayCodeForElementName for its mapping of element names. Most checks are table-driven,
 * with SCOPED_TRACE naming the case that fails.
 */
#include "diff/diffbrowseritem.h"
#include "diff/diffdisplayitem.h"
#include "model/querytypepresentation.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace Qt::StringLiterals;

// A row shows the change it stands for, and is flagged as changed by any one
// of its seven deltas, only by the exact text "True"; the loading placeholder
// and a detail line carry no change at all.
TEST(DiffBrowserItem, ChangeFlagComesFromAnyDeltaThatIsExactlyTrue)
{
    const DiffBrowserItem placeholder;
    EXPECT_EQ(placeholder.name, u"Loading..."_s);
    EXPECT_EQ(placeholder.code, XMLQueryType::loadingplaceholder);
    const DiffBrowserItem detail(u"Name Changed: X"_s, XMLQueryType::diffDocumentaryLine);
    for (const DiffBrowserItem *row : { &placeholder, &detail }) {
        EXPECT_FALSE(row->hasChangeFlag());
        EXPECT_TRUE(row->changeTypeString().isEmpty());
        EXPECT_TRUE(row->imageChangeName().isEmpty());
    }
    // Only this constructor form carries a change type, and the row's change string and its delta
    // icon both follow from ChangeType::Edit.
    const DiffBrowserItem edited(u"x"_s, XMLQueryType::script, ChangeType::Edit, u"Script"_s, u"F"_s, {}, {});
    EXPECT_EQ(edited.changeTypeString(), u"Edit"_s);
    EXPECT_EQ(edited.imageChangeName(), u"diff_delta"_s);

    // Pointers to members let one loop set each delta field in turn, which shows that every one of
    // the seven can raise the flag on its own.
    QString DiffBrowserItem::*const deltas[] = { &DiffBrowserItem::deltaName, &DiffBrowserItem::deltaID,
        &DiffBrowserItem::deltaProperties, &DiffBrowserItem::deltaContent, &DiffBrowserItem::deltaHierarchy,
        &DiffBrowserItem::deltaOrdinal, &DiffBrowserItem::deltaPosition };
    // The near-misses differ from "True" only by case or by a trailing space, so the comparison is
    // shown to be neither case-insensitive nor trimmed.
    const struct {
        const char16_t *text;
        bool flags;
    } values[] = { { u"True", true }, { u"true", false }, { u"TRUE", false }, { u"True ", false }, { u"", false } };
    for (std::size_t d = 0; d < std::size(deltas); ++d) {
        for (const auto &value : values) {
            SCOPED_TRACE(std::to_string(d) + " " + QString::fromUtf16(value.text).toStdString());
            // Each round uses a new item, so a delta set in an earlier round cannot flag the next
            // one.
            DiffBrowserItem item(u"x"_s, XMLQueryType::script, ChangeType::Edit, u"Script"_s, u"F"_s, {}, {});
            item.*deltas[d] = QString::fromUtf16(value.text);
            EXPECT_EQ(item.hasChangeFlag(), value.flags);
        }
    }
}

TEST(DiffBrowserItem, PresentationByKind)
{
    struct Case {
        XMLQueryType code;
        bool bold;
        const char *buttonTitle;
        bool objectButtonHidden, contentsButtonHidden;
    };
    // Per kind, the file, scripts and fileOptions rows are bold, and the two buttons hide
    // independently: for example, scripts shows copy-object but hides copy-contents, while layout
    // does the reverse.
    const Case cases[] = {
        { XMLQueryType::file, true, "Organization Diff", true, true },
        { XMLQueryType::scripts, true, "Organization Diff", false, true },
        { XMLQueryType::script, false, "Copy Object", false, false },
        { XMLQueryType::layout, false, "Organization Diff", true, false },
        { XMLQueryType::table, false, "Copy Object", false, false },
        { XMLQueryType::tableFieldCalculationSHADOW, false, "Copy Object", false, true },
        { XMLQueryType::layoutObjectPortal, false, "Copy Object", false, true },
        { XMLQueryType::tableField_Reference, false, "Organization Diff", true, true },
        { XMLQueryType::fileOptions, true, "Organization Diff", true, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(queryTypeName(c.code).toStdString());
        DiffBrowserItem item(u"x"_s, c.code);
        EXPECT_EQ(item.isBold(), c.bold);
        EXPECT_EQ(item.copyObjectButtonTitle(), QLatin1String(c.buttonTitle));
        EXPECT_EQ(item.isHiddenCopyObjectButton(), c.objectButtonHidden);
        EXPECT_EQ(item.isHiddenCopyContentsButton(), c.contentsButtonHidden);
        // The row icon is checked against queryTypeImageName for the same code rather than against
        // a fixed name.
        EXPECT_EQ(item.imageName(), queryTypeImageName(c.code));
    }
}

// The spinner turns only while a row's children are being made.
TEST(DiffBrowserItem, SpinnerShowsOnlyWhilePopulating)
{
    // Only the row that is populating and not yet populated shows a spinner; once populated, the
    // spinner hides even while the populating flag stays set.
    const struct {
        bool populating, populated, hidden;
    } cases[] = {
        { false, false, true },
        { true, false, false },
        { true, true, true },
        { false, true, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.populating) + std::to_string(c.populated));
        DiffBrowserItem item(u"x"_s, XMLQueryType::script, ChangeType::Edit, u"Script"_s, u"F"_s, {}, {});
        item.isCurrentlyPopulating = c.populating;
        item.isPopulated = c.populated;
        EXPECT_EQ(item.isHiddenSpinner(), c.hidden);
    }
}

TEST(DiffDisplayItem, Rows)
{
    // A default display item has no change icon on either side and the icon of the undefined type.
    const DiffDisplayItem empty;
    EXPECT_TRUE(empty.origImageChangeName().isEmpty() && empty.modImageChangeName().isEmpty());
    EXPECT_EQ(empty.origImageName(), queryTypeImageName(XMLQueryType::undefined));
    // Setting only the original side's change type gives that side the delete icon and leaves the
    // modified side without one.
    DiffDisplayItem deleted;
    deleted.origChangeType = ChangeType::Delete;
    EXPECT_EQ(deleted.origImageChangeName(), u"diff_delete"_s);
    EXPECT_TRUE(deleted.modImageChangeName().isEmpty());
    const DiffDisplayDatum datum;
    EXPECT_EQ(datum.code, XMLQueryType::reference);
    // "Group" maps to a script group, while "Layout" has no entry in this mapping and falls back
    // to undefined.
    EXPECT_EQ(diffDisplayCodeForElementName(u"Group"_s), XMLQueryType::scriptGroup);
    EXPECT_EQ(diffDisplayCodeForElementName(u"Layout"_s), XMLQueryType::undefined);
}
