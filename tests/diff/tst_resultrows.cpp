#include "diff/diffbrowseritem.h"
#include "diff/diffdisplayitem.h"
#include "model/querytypepresentation.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace Qt::StringLiterals;

TEST(DiffBrowserItem, Defaults)
{
    const DiffBrowserItem plain;
    EXPECT_EQ(plain.name, u"Loading..."_s);
    EXPECT_EQ(plain.code, XMLQueryType::loadingplaceholder);
    EXPECT_EQ(plain.type, ChangeType::None);
    EXPECT_TRUE(plain.changeTypeString().isEmpty());
    EXPECT_TRUE(plain.imageChangeName().isEmpty());
    const DiffBrowserItem detail(u"Name Changed: X"_s, XMLQueryType::diffDocumentaryLine);
    EXPECT_EQ(detail.name, u"Name Changed: X"_s);
    EXPECT_TRUE(detail.id.isEmpty());
    EXPECT_FALSE(detail.hasChangeFlag());
    EXPECT_TRUE(detail.xmlNodeOrig.isNull() && detail.xmlNodeMod.isNull());
}

TEST(DiffBrowserItem, PresentationByKind)
{
    struct Case {
        XMLQueryType code;
        bool bold;
        const char *buttonTitle;
        bool objectButtonHidden, contentsButtonHidden;
    };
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
        EXPECT_EQ(item.imageName(), queryTypeImageName(c.code));
    }
}

TEST(DiffBrowserItem, SpinnerAndChangeImage)
{
    DiffBrowserItem item(u"x"_s, XMLQueryType::script, ChangeType::Edit, u"Script"_s, u"F"_s, {}, {});
    EXPECT_EQ(item.changeTypeString(), u"Edit"_s);
    EXPECT_EQ(item.imageChangeName(), u"diff_delta"_s);
    EXPECT_TRUE(item.isHiddenSpinner());
    item.isCurrentlyPopulating = true;
    EXPECT_FALSE(item.isHiddenSpinner());
    item.isPopulated = true;
    EXPECT_TRUE(item.isHiddenSpinner());
    // Only the exact text "True" sets a flag.
    item.deltaOrdinal = u"true"_s;
    EXPECT_FALSE(item.hasChangeFlag());
    item.deltaPosition = u"True"_s;
    EXPECT_TRUE(item.hasChangeFlag());
}

TEST(DiffDisplayItem, Rows)
{
    const DiffDisplayItem empty;
    EXPECT_TRUE(empty.origImageChangeName().isEmpty() && empty.modImageChangeName().isEmpty());
    EXPECT_EQ(empty.origImageName(), queryTypeImageName(XMLQueryType::undefined));
    DiffDisplayItem deleted;
    deleted.origChangeType = ChangeType::Delete;
    EXPECT_EQ(deleted.origImageChangeName(), u"diff_delete"_s);
    EXPECT_TRUE(deleted.modImageChangeName().isEmpty());
    const DiffDisplayDatum datum;
    EXPECT_EQ(datum.code, XMLQueryType::reference);
    EXPECT_EQ(diffDisplayCodeForElementName(u"Group"_s), XMLQueryType::scriptGroup);
    EXPECT_EQ(diffDisplayCodeForElementName(u"Layout"_s), XMLQueryType::undefined);
}
