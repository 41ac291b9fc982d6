/*
 * Checks the presentation data of each XMLQueryType value: its icon name and SVG file, the arrow
 * glyphs, and its help text. Loops cast each integer from 0 to kXMLQueryTypeCount − 1 to the enum,
 * so every kind is covered without naming it, while spot checks pin exact strings. Help texts
 * break lines with carriage returns. The constants below hold fragments shared by several kinds'
 * texts, so a change to one wording shows up in every kind that uses it.
 */
#include "model/querytypepresentation.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSet>

using namespace vantrel;

namespace {

// Lets the loops visit every value and lets cases name kinds by number; the loops rely on the
// values running without gaps from 0 to kXMLQueryTypeCount − 1.
XMLQueryType kindOf(int value)
{
    return static_cast<XMLQueryType>(value);
}

// Joins the directory from the build's VANTREL_RESOURCES_DIR string literal with the icons folder
// and an .svg suffix, so layout5 becomes <resources>/icons/layout5.svg.
QString iconPath(const QString &imageName)
{
    return QStringLiteral(VANTREL_RESOURCES_DIR "/icons/") + imageName + QStringLiteral(".svg");
}

// The full placeholder is this prefix, the kind's name and a closing bracket, as in [UNIMPLEMENTED
// DOCUMENTATION - tableFieldIndexed].
const QString kUndocumentedPrefix = QStringLiteral("[UNIMPLEMENTED DOCUMENTATION - ");

// Appended to each unreferenced-objects help text; the two leading carriage returns leave a blank
// line before it.
const QString kUnreferencedNote = QStringLiteral(
    "\r\rWhile these items are unreferenced, they may reference other items.  Deleting an item from your database "
    "that is on this list may, in turn, cause new items to appear on this list.\r\rAlso, please be wary of "
    "indirection.  Any item on this list can be referenced without Vantrel being able to determine that it was "
    "referenced.");

// Follows the shared note only in the two script lists, values 262 and 268.
const QString kScriptsMenuParagraph = QStringLiteral(
    "\r\rWatch out for scripts that are visible in the scripts menu.  They may have no actual references but "
    "still be regularly invoked directly by users.");

} // namespace

// Kinds without an icon must give an empty name. Every other kind must give the same name as its
// base kind, and its SVG must open and start with an svg tag that has a 16 by 16 viewBox. ASSERT
// inside the loop ends the test at the first missing name or file, so later kinds go unchecked.
TEST(QueryTypeImageName, EveryKindButFourHasAnIconFileOnDisk)
{
    const QSet<XMLQueryType> withoutIcon{XMLQueryType::tobeimplemented, XMLQueryType::undefined,
                                         XMLQueryType::comment, XMLQueryType::diffDocumentaryLine};
    // The expected total is exact, so adding a kind that falls back to right33, or giving such a
    // kind its own icon, changes it.
    int fallback = 0;
    for (int v = 0; v < kXMLQueryTypeCount; ++v) {
        const XMLQueryType kind = kindOf(v);
        const QString name = queryTypeImageName(kind);
        const QString kindName = queryTypeName(kind);
        if (withoutIcon.contains(kind)) {
            EXPECT_TRUE(name.isEmpty()) << qPrintable(kindName);
            continue;
        }
        ASSERT_FALSE(name.isEmpty()) << qPrintable(kindName);
        // An all-files list shows the icon of its per-file list.
        EXPECT_EQ(name, queryTypeImageName(baseQueryType(kind))) << qPrintable(kindName);
        if (name == QStringLiteral("right33"))
            ++fallback;
        QFile file(iconPath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(kindName) << " -> " << qPrintable(file.fileName());
        const QByteArray svg = file.readAll();
        EXPECT_TRUE(svg.startsWith("<svg ") && svg.contains("viewBox=\"0 0 16 16\"")) << qPrintable(name);
    }
    // The kinds the icon table does not name, counted through their single-file kinds.
    EXPECT_EQ(fallback, 123);
}

TEST(QueryTypeImageName, NamedCases)
{
    // tables_Grey and the nothing-found indicator share the grey cancel icon, while error has a
    // red one. indexedFields_Grey and indexedFields_AGGREGATE fall back to right33, and comment
    // has no icon.
    const std::pair<XMLQueryType, const char *> cases[] = {
        {XMLQueryType::layouts_AGGREGATE, "layout5"},
        {XMLQueryType::pluginFunctions_AGGREGATE, "plug-silhouette"},
        {XMLQueryType::indexedFields_AGGREGATE, "right33"},
        {XMLQueryType::indexedFields_Grey, "right33"},
        {XMLQueryType::tables_Grey, "cancel48_grey"},
        {XMLQueryType::nothingfoundindicator, "cancel48_grey"},
        {XMLQueryType::error, "cancel48_red"},
        {XMLQueryType::relationshipB, "connection28_reversed"},
        {XMLQueryType::layoutTrigger, "map location14"},
        {XMLQueryType::topCallStatsLogGroup_UserName, "silhouette78"},
        {XMLQueryType::topCallStatsLogGroup_Sample, "sample"},
        {XMLQueryType::topCallStatsLogCollection_Sample, "samples"},
        {XMLQueryType::report, "right33"},
        {XMLQueryType::predicate_Hierarchy, "right33"},
        {XMLQueryType::comment, ""},
    };
    for (const auto &[kind, name] : cases)
        EXPECT_EQ(queryTypeImageName(kind), QLatin1String(name)) << qPrintable(queryTypeName(kind));
}

TEST(ArrowGlyph, HeavyArrows)
{
    // Each direction maps to one heavy arrow of the Unicode Dingbats block: right to U+2799,
    // up-right to U+279A, down-right to U+2798.
    EXPECT_EQ(arrowGlyph(DisplayArrows::BasicRight), QString(QChar(0x2799)));
    EXPECT_EQ(arrowGlyph(DisplayArrows::UpRight), QString(QChar(0x279A)));
    EXPECT_EQ(arrowGlyph(DisplayArrows::DownRight), QString(QChar(0x2798)));
}

TEST(QueryTypeHelpText, EveryKindHasTextWithCarriageReturnBreaks)
{
    // Every text must be non-blank and break lines only with carriage returns; a newline or a
    // backslash anywhere fails.
    for (int v = 0; v < kXMLQueryTypeCount; ++v) {
        const QString text = queryTypeHelpText(kindOf(v));
        const QString kindName = queryTypeName(kindOf(v));
        EXPECT_FALSE(text.trimmed().isEmpty()) << qPrintable(kindName);
        EXPECT_FALSE(text.contains(QLatin1Char('\n'))) << qPrintable(kindName);
        EXPECT_FALSE(text.contains(QLatin1Char('\\'))) << qPrintable(kindName);
    }
}

TEST(QueryTypeHelpText, OnlyTheUndocumentedKindsUseTheUnimplementedForm)
{
    // Seventeen values use the placeholder form: 55, 64 and 229 plus the runs 37 to 43 and 214 to
    // 220.
    QSet<int> undocumented{55, 64, 229};
    for (int v = 37; v <= 43; ++v)
        undocumented.insert(v);
    for (int v = 214; v <= 220; ++v)
        undocumented.insert(v);
    // Checked both ways: members give exactly the placeholder, and no other kind's text even
    // starts with it.
    for (int v = 0; v < kXMLQueryTypeCount; ++v) {
        const QString text = queryTypeHelpText(kindOf(v));
        if (undocumented.contains(v))
            EXPECT_EQ(text, kUndocumentedPrefix + queryTypeName(kindOf(v)) + QLatin1Char(']'));
        else
            EXPECT_FALSE(text.startsWith(kUndocumentedPrefix)) << qPrintable(queryTypeName(kindOf(v)));
    }
    // tableFieldIndexed is one of the placeholder kinds; the three sentinel kinds below have
    // bracketed texts of their own.
    EXPECT_EQ(queryTypeHelpText(XMLQueryType::tableFieldIndexed),
              QStringLiteral("[UNIMPLEMENTED DOCUMENTATION - tableFieldIndexed]"));
    EXPECT_EQ(queryTypeHelpText(XMLQueryType::tobeimplemented), QStringLiteral("[TO BE IMPLEMENTED BROWSER ITEM]"));
    EXPECT_EQ(queryTypeHelpText(XMLQueryType::error), QStringLiteral("[ERROR]"));
    EXPECT_EQ(queryTypeHelpText(XMLQueryType::undefined), QStringLiteral("[UNDEFINED]"));
}

TEST(QueryTypeHelpText, UnreferencedObjectListsEndWithTheSharedNote)
{
    EXPECT_EQ(queryTypeHelpText(XMLQueryType::unreferencedObjects_Fields),
              QStringLiteral("A list of all FileMaker fields that are unreferenced by other objects in the current "
                             "database file.")
                  + kUnreferencedNote);
    EXPECT_EQ(queryTypeHelpText(XMLQueryType::unreferencedObjects_Scripts),
              QStringLiteral("A list of all FileMaker scripts that are unreferenced by other objects in the current "
                             "database file.")
                  + kUnreferencedNote + kScriptsMenuParagraph);
    EXPECT_EQ(queryTypeHelpText(XMLQueryType::unreferencedObjects_TOs_AGGREGATE),
              QStringLiteral("A list of all FileMaker table occurrences that are unreferenced by other objects in all "
                             "imported database files.")
                  + kUnreferencedNote);

    // For these fourteen kinds the note appears exactly once and ends the text, with only the
    // scripts paragraph after it for 262 and 268. The sentence before the note gives the scope:
    // 256 and 265 upward cover all imported files, the rest the current file. The \r after the
    // period shows the note follows straight on.
    for (int v : {255, 256, 259, 260, 261, 262, 263, 264, 265, 266, 267, 268, 269, 270}) {
        const QString text = queryTypeHelpText(kindOf(v));
        const bool scripts = v == 262 || v == 268;
        EXPECT_EQ(text.count(kUnreferencedNote), 1) << v;
        EXPECT_TRUE(text.endsWith(scripts ? kUnreferencedNote + kScriptsMenuParagraph : kUnreferencedNote)) << v;
        EXPECT_TRUE(text.contains(v >= 265 || v == 256 ? QStringLiteral("in all imported database files.\r")
                                                       : QStringLiteral("in the current database file.\r")))
            << v;
    }
}

TEST(QueryTypeHelpText, SharedTextsAreShared)
{
    // This wording is shared by the eighteen kinds in the loop below.
    const QString notExported = queryTypeHelpText(XMLQueryType::tables_Grey);
    EXPECT_EQ(notExported, QStringLiteral("The information required to display this information was not exported "
                                          "with the DDR.  This is independent of whether or not the database file "
                                          "actually has any of these."));
    for (int v : {51, 110, 116, 124, 142, 145, 157, 161, 164, 169, 174, 179, 187, 189, 192, 228, 231, 250})
        EXPECT_EQ(queryTypeHelpText(kindOf(v)), notExported) << v;
    for (int v : {75, 234})
        EXPECT_EQ(queryTypeHelpText(kindOf(v)),
                  QStringLiteral("Layout data was not exported during the DDR generation process."));
    // Nine log-line kinds, 286 to 294, share one sentence.
    for (int v = 286; v <= 294; ++v)
        EXPECT_EQ(queryTypeHelpText(kindOf(v)),
                  QStringLiteral("This displays a list of the individual log lines relevant to this particular "
                                 "grouping."));
    // Each pair must return identical text, whatever that text is.
    const std::pair<int, int> pairs[] = {{175, 176}, {198, 200}, {297, 298}, {299, 300}, {305, 306}};
    for (const auto &[a, b] : pairs)
        EXPECT_EQ(queryTypeHelpText(kindOf(a)), queryTypeHelpText(kindOf(b))) << a << " and " << b;
    EXPECT_EQ(queryTypeHelpText(XMLQueryType::relationship),
              QStringLiteral("A single left-right relationship from a single file."));
}

TEST(QueryTypeHelpText, ComposedTexts)
{
    // Eight field types in fixed order. Kinds 56 to 63 describe fields in a database file and 65
    // to 72 fields in an external SQL source. Kind 58, for example, expects "A single date field
    // in a single table from a particular database file."
    const char *types[] = {"text", "number", "date", "time", "timestamp", "calculation", "summary", "container"};
    for (int i = 0; i < 8; ++i) {
        const QString type = QLatin1String(types[i]);
        EXPECT_EQ(queryTypeHelpText(kindOf(56 + i)),
                  QStringLiteral("A single ") + type
                      + QStringLiteral(" field in a single table from a particular database file."));
        EXPECT_EQ(queryTypeHelpText(kindOf(65 + i)),
                  QStringLiteral("A single ") + type
                      + QStringLiteral(" field in a single table from a particular External SQL Source (ESS) "
                                       "datasource."));
    }

    EXPECT_EQ(queryTypeHelpText(XMLQueryType::layoutObjectField),
              QStringLiteral("A field on a layout.\r\rNote: If Relational Steps and Predicate Steps are appearing "
                             "as -999, this is an indicator that the field is either a broken reference, or from a "
                             "table occurrence that can't be reached from the base table occurrence of the layout."));
    EXPECT_EQ(queryTypeHelpText(XMLQueryType::layoutObjects),
              QStringLiteral("A list of all of the layout objects on a single layout.\r\rNote: If Relational Steps "
                             "and Predicate Steps are appearing as -999, this is an indicator that the object is "
                             "either a broken reference, or to a table occurrence that can't be reached from the "
                             "base table occurrence of the layout."));
    EXPECT_EQ(queryTypeHelpText(XMLQueryType::themeCustomStyles),
              QStringLiteral("A list of the custom styles from a single theme.\r\rStyles tagged as \"Layout Part "
                             "Styles\" can not calculate a layout object count, as the FileMaker DDR does not "
                             "contain information about the styles used by layout parts.  These styles may or may "
                             "not be used."));

    // Takes whatever follows the theme's first sentence, which must be the note, and requires the
    // theme list and aggregate texts to end with that same note.
    const QString themeNote = queryTypeHelpText(XMLQueryType::theme).mid(
        QStringLiteral("A theme from a single database file.").size());
    EXPECT_TRUE(themeNote.startsWith(QStringLiteral("\r\rNOTE: For some reason, FileMaker Pro stores")));
    EXPECT_TRUE(queryTypeHelpText(XMLQueryType::themes_AGGREGATE).endsWith(themeNote));
    EXPECT_TRUE(queryTypeHelpText(XMLQueryType::themes).endsWith(themeNote));

    // Kinds 204 to 211 must end with the related-files sentence; tableFields_OnLayouts is compared
    // whole.
    for (int v = 204; v <= 211; ++v)
        EXPECT_TRUE(queryTypeHelpText(kindOf(v)).endsWith(QStringLiteral(". This query will search related files.")))
            << v;
    EXPECT_EQ(queryTypeHelpText(XMLQueryType::tableFields_OnLayouts),
              QStringLiteral("A list of appearances of this field physically on a layout. This query will search "
                             "related files."));

    // Each numbered point, 1) and 2), appears once and starts a new line.
    EXPECT_EQ(queryTypeHelpText(XMLQueryType::globalVariables_AGGREGATE).count(QStringLiteral("\r1) ")), 1);
    EXPECT_EQ(queryTypeHelpText(XMLQueryType::globalVariables_AGGREGATE).count(QStringLiteral("\r2) ")), 1);
    // Substring checks only: the free-form search text mentions the selected file, and the
    // indexed-fields text lists Perform Find as a tab-indented bullet.
    EXPECT_TRUE(queryTypeHelpText(XMLQueryType::freeformTextSearch)
                    .contains(QStringLiteral("the currently selected database file.")));
    EXPECT_TRUE(queryTypeHelpText(XMLQueryType::indexedFields).contains(QStringLiteral("\r\t• Perform Find\r")));
}
