/*
 * Tests styleSheetDifferences, which compares two style sheet texts. It returns one phrase per
 * changed property or rule, or no value when either text cannot be read as a plain list of rules.
 * The table-driven test edits one base sheet in a single place per case and expects the exact list
 * of phrases. The last test copies a sample export, changes one theme value on disk, and checks
 * that the progressive comparison and the full comparator report that change as the same single
 * sentence, prefixed with "DefaultStyles: ".
 */
#include "common/testpaths.h"
#include "diff/comparisonfiles.h"
#include "diff/diffcomparator.h"
#include "diff/diffcomparisonrun.h"
#include "diff/diffdetailprocessor.h"
#include "diff/progressive/progressivecomparison.h"
#include "diff/styledifferences.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

// Base sheet for every case: two rules, the second holding a url whose value contains semicolons,
// so the parser must not end a declaration at a semicolon inside it.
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

// Takes the text by value, so kSheet stays unchanged and each case gets its own edited copy.
QString replaced(QString text, const QString &from, const QString &to) { return text.replace(from, to); }

} // namespace

TEST(StyleSheetDifferences, NameTheRuleAndPropertyThatChanged)
{
    // Each case holds a name for the failure trace, the edited sheet, and the phrases expected in
    // order; an empty list means the two texts count as equal.
    struct Case {
        const char *name;
        QString after;
        QStringList phrases;
    };
    // Rules are paired by selector and, when a selector repeats, by place: appending "a { b: 1 } a
    // { b: 2 }" gives two "added" phrases. Moving whole rules around gives one "rules in another
    // order" phrase rather than a removal and an addition per rule.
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
        // ASSERT stops the test when a sheet is rejected, before the empty optional is
        // dereferenced; joining both lists with newlines makes a failure print them as readable
        // text.
        const std::optional<QStringList> phrases = styleSheetDifferences(kSheet, c.after);
        ASSERT_TRUE(phrases.has_value());
        EXPECT_EQ(phrases->join(u'\n').toStdString(), c.phrases.join(u'\n').toStdString());
    }
}

TEST(StyleSheetDifferences, TextThatIsNoStyleSheetIsLeftToTheCaller)
{
    // Three rejected shapes: text with no braces, a rule left open, and an at-rule wrapping nested
    // rules; an unreadable text on either side gives no value.
    EXPECT_FALSE(styleSheetDifferences(kSheet, u"just words"_s).has_value());
    EXPECT_FALSE(styleSheetDifferences(u"a { b: 1 "_s, kSheet).has_value());
    EXPECT_FALSE(styleSheetDifferences(u"@media print { a { b: 1 } }"_s, kSheet).has_value());
}

namespace {

// fmRouter's export with one value of the Apex Blue theme's default styles
// changed, in a folder of its own beside an untouched copy.
struct ChangedThemeCopy {
    QTemporaryDir dir;
    QString original;
    QString modified;

    // Copies every file of the sample export into an "original" and a "modified" folder, then
    // edits only the modified copy of one report. Returns false if a copy, the read, a search or
    // the reopen fails, so the test asserts instead of comparing the wrong data.
    bool make()
    {
        const QString source = test::ddrSamplesDir() + u"/fmRouter/DDR"_s;
        for (const QString &side : { u"original"_s, u"modified"_s }) {
            QDir().mkpath(dir.filePath(side));
            for (const QString &name : QDir(source).entryList(QDir::Files))
                if (!QFile::copy(source + u'/' + name, dir.filePath(side + u'/' + name)))
                    return false;
        }
        original = dir.filePath(u"original/Summary.xml"_s);
        modified = dir.filePath(u"modified/Summary.xml"_s);
        QFile report(dir.filePath(u"modified/00_DV-ENV-Store_fmp12.xml"_s));
        if (!report.open(QIODevice::ReadOnly))
            return false;
        const QByteArray bytes = report.readAll();
        report.close();
        // The report is UTF-16 after a two-byte byte order mark: the first two bytes are skipped
        // and the rest are read as 16-bit units, with a trailing odd byte dropped by the division.
        QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2), (bytes.size() - 2) / 2);
        const qsizetype theme = text.indexOf(u"<Theme group=\"Apex Blue\""_s);
        // Searching for DefaultStyles and then for the colour from the theme's position, not from
        // the start, makes the edit land in that theme's default styles and not on the first match
        // in the file.
        const qsizetype styles = text.indexOf(u"<DefaultStyles>"_s, theme);
        const QString from = u"rgba(100%,100%,100%,0)"_s;
        const qsizetype value = text.indexOf(from, styles);
        // A single check after all three searches covers each piece that was not found.
        if (theme < 0 || styles < 0 || value < 0)
            return false;
        text.replace(value, from.size(), u"rgba(100%,100%,100%,0.5)"_s);
        if (!report.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        // The original byte order mark is written back first, then the edited text as raw 16-bit
        // units of two bytes each, so the file keeps its encoding.
        report.write(bytes.left(2));
        report.write(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        return true;
    }
};

} // namespace

TEST(StyleSheetDifferences, OneChangedThemeValueIsOneShortSentenceInBothComparisons)
{
    VANTREL_REQUIRE_DDR_SAMPLES();
    ChangedThemeCopy copy;
    ASSERT_TRUE(copy.make());
    const QString expected = u"DefaultStyles: 'rounded:normal .self' background-color changed from "
                             u"'rgba(100%,100%,100%,0)' to 'rgba(100%,100%,100%,0.5)'"_s;

    ProgressiveSnapshot snapshot;
    snapshot.originalSummaryPath = copy.original;
    snapshot.modifiedSummaryPath = copy.modified;
    // value_or turns an unreadable summary into an empty file list, so a failed read shows up as
    // the expectation below failing rather than as a crash.
    snapshot.originalFiles = readComparisonSummary(copy.original).value_or(QList<ProgressiveFile>());
    snapshot.modifiedFiles = readComparisonSummary(copy.modified).value_or(QList<ProgressiveFile>());
    QStringList progressive;
    // Only findings placed at the edited theme are kept; findings located elsewhere are ignored.
    for (const BrokenNodeMatchPtr &finding : runProgressiveComparison(snapshot).findings)
        if (finding->messageLocation == u"THEME:Apex Blue")
            progressive << finding->messageText;
    EXPECT_EQ(progressive, QStringList { expected });

    QString error;
    const XMLFileDataList original = loadComparisonFiles(copy.original, &error).value_or(XMLFileDataList());
    const XMLFileDataList modified = loadComparisonFiles(copy.modified, &error).value_or(XMLFileDataList());
    // The same pair runs through the full comparator, matching by name or id over all sections.
    // Each edited row is expanded into detail items and recorded as "row name | detail name", so
    // the expected line pairs the theme's name with the same sentence.
    DiffComparator comparator;
    comparator.arrayOriginalFiles = original;
    comparator.arrayModifiedFiles = modified;
    comparator.diffFileArray = buildComparisonRows(original, modified);
    comparator.diffSections = allDiffSections();
    comparator.diffMatch = DiffMatchType::nameOrID;
    comparator.runComparison();
    DiffDetailProcessor processor;
    QStringList section;
    for (const DiffBrowserItemPtr &item : std::as_const(comparator.diffResultBrowserItems))
        if (item->type == ChangeType::Edit)
            for (const DiffBrowserItemPtr &detail : processor.changedElementItems(*item))
                section << item->name + u" | "_s + detail->name;
    EXPECT_EQ(section, QStringList { u"Apex Blue | "_s + expected });
}
