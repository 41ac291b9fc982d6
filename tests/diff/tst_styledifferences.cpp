#include "diff/styledifferences.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

const QString kSheet = uR"(rounded:normal .self
{
	background-color: rgba(100%,100%,100%,0);
	border-top-width: 1pt;
}

self:normal .icon
{
	-fm-icon: url("data:image/png;base64,AAA;BBB");
}
)"_s;

QString replaced(QString text, const QString &from, const QString &to) { return text.replace(from, to); }

} // namespace

TEST(StyleSheetDifferences, NameTheRuleAndPropertyThatChanged)
{
    struct Case {
        const char *name;
        QString after;
        QStringList phrases;
    };
    const Case cases[] = {
        { "changed property", replaced(kSheet, u"100%,0)"_s, u"100%,0.5)"_s),
            { u"'rounded:normal .self' background-color changed from 'rgba(100%,100%,100%,0)' to "
              u"'rgba(100%,100%,100%,0.5)'"_s } },
        { "added property", replaced(kSheet, u"\tborder-top-width: 1pt;\n"_s, u"\tborder-top-width: 1pt;\n\tborder-top-style: solid;\n"_s),
            { u"'rounded:normal .self' border-top-style added as 'solid'"_s } },
        { "removed property", replaced(kSheet, u"\tborder-top-width: 1pt;\n"_s, QString()),
            { u"'rounded:normal .self' border-top-width removed (was '1pt')"_s } },
        { "removed rule, the semicolons of a url kept", kSheet.left(kSheet.indexOf(u"self:normal"_s)),
            { u"rule 'self:normal .icon' removed"_s } },
        { "added rule", kSheet + u"\nedit_box:normal .self { color: red }"_s, { u"rule 'edit_box:normal .self' added"_s } },
        { "a selector that comes twice pairs by place", kSheet + u"a { b: 1 } a { b: 2 }"_s,
            { u"rule 'a' added"_s, u"rule 'a' added"_s } },
        { "spacing and comments only", replaced(kSheet, u"\n{\n"_s, u" /* note */ {"_s), {} },
        { "rules in another order",
            kSheet.mid(kSheet.indexOf(u"self:normal"_s)) + u"\n"_s + kSheet.left(kSheet.indexOf(u"self:normal"_s)),
            { u"rules in another order"_s } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QStringList> phrases = styleSheetDifferences(kSheet, c.after);
        ASSERT_TRUE(phrases.has_value());
        EXPECT_EQ(phrases->join(u'\n').toStdString(), c.phrases.join(u'\n').toStdString());
    }
}

TEST(StyleSheetDifferences, TextThatIsNoStyleSheetIsLeftToTheCaller)
{
    EXPECT_FALSE(styleSheetDifferences(kSheet, u"just words"_s).has_value());
    EXPECT_FALSE(styleSheetDifferences(u"a { b: 1 "_s, kSheet).has_value());
    EXPECT_FALSE(styleSheetDifferences(u"@media print { a { b: 1 } }"_s, kSheet).has_value());
}
