// The script organization comparison: the alignment of two listings, and the
// listing, partner lookup and rows of the fixture pair after a section
// comparison.
#include "common/testpaths.h"
#include "diff/comparisonfiles.h"
#include "diff/diffcomparator.h"
#include "diff/organizationdiff.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

// "name@indent" per entry; the name doubles as the comparison string.
QList<DiffDisplayDatum> listing(const QStringList &entries)
{
    QList<DiffDisplayDatum> data;
    for (const QString &entry : entries) {
        DiffDisplayDatum datum;
        const QStringList parts = entry.split(u'@');
        datum.name = parts.first();
        datum.indent = parts.size() > 1 ? parts.at(1).toInt() : 0;
        datum.code = XMLQueryType::script;
        // Lines are the zero-based positions 0, 1, 2… in entry order. Indent comes from the text
        // after '@'; with no '@' it is 0, and toInt also gives 0 for text that is not a number.
        // For example, "S@1" gives the name S with indent 1.
        datum.line = data.size();
        data.append(datum);
    }
    return data;
}

// Gives the comparison-string list organizationRows takes beside each listing. Here it is just the
// names, in listing order.
QStringList strings(const QList<DiffDisplayDatum> &data)
{
    QStringList result;
    for (const DiffDisplayDatum &datum : data)
        result.append(datum.name);
    return result;
}

// None maps to an empty mark, so unchanged sides show no symbol. The return after the switch keeps
// every path returning a value, should the enum hold a value the switch does not name.
QString changeMark(ChangeType change)
{
    switch (change) {
    case ChangeType::Add:
        return u"+"_s;
    case ChangeType::Delete:
        return u"-"_s;
    case ChangeType::Edit:
        return u"~"_s;
    case ChangeType::None:
        return QString();
    }
    return QString();
}

// "line: [mark]orig(>newLine) | [mark]mod(<oldLine)", indents as dots.
QString describe(const DiffDisplayItem &row)
{
    QString text = QString::number(row.line) + u": "_s + changeMark(row.origChangeType) + QString(row.origIndent, u'.')
        + row.origName;
    // A partner line of 0 means none, so no ">" or "<" suffix is written. Row lines in the cases
    // start at 1.
    if (row.origNewLine)
        text += u">"_s + QString::number(row.origNewLine);
    text += u" | "_s + changeMark(row.modChangeType) + QString(row.modIndent, u'.') + row.modName;
    if (row.modOldLine)
        text += u"<"_s + QString::number(row.modOldLine);
    return text;
}

QStringList describe(const QList<DiffDisplayItem> &rows)
{
    QStringList lines;
    for (const DiffDisplayItem &row : rows)
        lines.append(describe(row));
    return lines;
}

// name becomes the suffix of the generated test name. rows holds the expected describe() lines in
// order.
struct AlignmentCase {
    const char *name;
    QStringList original;
    QStringList modified;
    QStringList rows;
};

class OrganizationAlignment : public testing::TestWithParam<AlignmentCase>
{
};

} // namespace

// The joined strings are compared rather than lists, so a failure prints the whole expected and
// actual tables.
TEST_P(OrganizationAlignment, RowsAndMoves)
{
    const AlignmentCase &c = GetParam();
    const auto original = listing(c.original);
    const auto modified = listing(c.modified);
    const QList<DiffDisplayItem> rows = organizationRows(original, strings(original), modified, strings(modified));
    EXPECT_EQ(describe(rows).join(u'\n'), c.rows.join(u'\n'));
}

// These cases carry the alignment rules. Two empty listings still give a single blank row "1:  |
// ". In SwapAdjacent, B keeps row 2 and A shows as moved: edited on row 1 toward row 3, and
// arriving on row 3 from row 1. In MoveIntoFolder, S leaves row 2 and lands indented on row 4. A
// replaced last entry shares one row as a delete and an add.
INSTANTIATE_TEST_SUITE_P(Cases, OrganizationAlignment,
    testing::Values(
        AlignmentCase { "Identical", { u"A"_s, u"B"_s }, { u"A"_s, u"B"_s }, { u"1: A | A"_s, u"2: B | B"_s } },
        AlignmentCase { "BothEmpty", {}, {}, { u"1:  | "_s } },
        AlignmentCase { "SwapAdjacent", { u"A"_s, u"B"_s }, { u"B"_s, u"A"_s },
            { u"1: ~A>3 | "_s, u"2: B | B"_s, u"3:  | ~A<1"_s } },
        AlignmentCase { "MoveIntoFolder", { u"S1"_s, u"S"_s, u"G"_s }, { u"S1"_s, u"G"_s, u"S@1"_s },
            { u"1: S1 | S1"_s, u"2: ~S>4 | "_s, u"3: G | G"_s, u"4:  | ~.S<2"_s } },
        AlignmentCase { "AppendedAtEnd", { u"A"_s }, { u"A"_s, u"N"_s }, { u"1: A | A"_s, u"2:  | +N"_s } },
        AlignmentCase { "RemovedFromEnd", { u"A"_s, u"X"_s }, { u"A"_s }, { u"1: A | A"_s, u"2: -X | "_s } },
        AlignmentCase { "LastReplaced", { u"A"_s, u"X"_s }, { u"A"_s, u"Y"_s }, { u"1: A | A"_s, u"2: -X | +Y"_s } }),
    [](const testing::TestParamInfo<AlignmentCase> &info) { return std::string(info.param.name); });

namespace {

// Keeps the loaded lists together with the comparator that ran on them. A test can then use the
// comparator as partner lookup and the first documents as the two sides.
struct FixturePair {
    XMLFileDataList original;
    XMLFileDataList modified;
    std::unique_ptr<DiffComparator> comparator;
};

// A load failure leaves an empty list via value_or, which documentOf turns into an empty node. The
// comparator's files, rows, sections and match type are all set before runComparison. The helper
// returns a value, so it uses EXPECT_TRUE, since gtest's ASSERT macros need a void function.
FixturePair comparedFixture(QList<DiffSection> sections)
{
    FixturePair pair;
    pair.original = loadComparisonFiles(test::fixturePath(u"diff/original/Summary.xml"_s)).value_or(XMLFileDataList());
    pair.modified = loadComparisonFiles(test::fixturePath(u"diff/modified/Summary.xml"_s)).value_or(XMLFileDataList());
    pair.comparator = std::make_unique<DiffComparator>();
    pair.comparator->arrayOriginalFiles = pair.original;
    pair.comparator->arrayModifiedFiles = pair.modified;
    pair.comparator->diffFileArray = buildComparisonRows(pair.original, pair.modified);
    pair.comparator->diffSections = sections;
    pair.comparator->diffMatch = DiffMatchType::nameOrID;
    EXPECT_TRUE(pair.comparator->runComparison());
    return pair;
}

XmlNode documentOf(const XMLFileDataList &files)
{
    // Only the first file counts. An empty list or a file without a document gives a default
    // XmlNode, which SideWithoutReport shows lists nothing.
    return files.isEmpty() || !files.first()->xmlDocument ? XmlNode() : files.first()->xmlDocument->node();
}

} // namespace

// The fixture's scripts: Helper was renamed (the section comparison paired it,
// so both sides describe it by the modified name and it stays on its row),
// Mover moved into Folder at the same position.
TEST(OrganizationDiff, FixturePairLinesUpRenamedAndMovedScripts)
{
    FixturePair pair = comparedFixture({ DiffSection::scripts });
    // Exactly one original file, so documentOf's first file is the whole original side.
    ASSERT_EQ(pair.original.size(), 1);
    const OrganizationDiff result
        = organizationDiff(*pair.comparator, documentOf(pair.original), documentOf(pair.modified));
    // Six entries in listing order: index 3 is the folder, and index 4, at indent 1, is the script
    // inside it.
    ASSERT_EQ(result.originalData.size(), 6);
    EXPECT_EQ(result.originalData.at(3).code, XMLQueryType::scriptGroup);
    EXPECT_EQ(result.originalData.at(4).indent, 1);
    EXPECT_EQ(result.originalData.at(0).fileName, u"Store.fmp12"_s);
    EXPECT_EQ(describe(result.rows).join(u'\n'),
        QStringList({ u"1: Start | Start"_s, u"2: Helper | Helper Renamed"_s, u"3: Commenter | Commenter"_s,
                        u"4: Folder | Folder"_s, u"5: .Inside | .Inside"_s, u"6: Mover | .Mover"_s })
            .join(u'\n'));
    // Row 2's comparison string joins "2", the modified name, "0" and the type name, with the
    // marker between them. Row 4's begins with "3".
    const QString marker = u"_XYZQELZYX_"_s;
    EXPECT_EQ(result.rows.at(1).origComparisonString,
        u"2"_s + marker + u"Helper Renamed"_s + marker + u"0"_s + marker + u"script"_s);
    EXPECT_EQ(result.rows.at(1).origComparisonString, result.rows.at(1).modComparisonString);
    EXPECT_EQ(result.rows.at(3).modComparisonString,
        u"3"_s + marker + u"Folder"_s + marker + u"0"_s + marker + u"scriptGroup"_s);
}

// A partner lookup that finds nothing (here: a database no run has filled)
// leaves each line its own id and name, so the renamed script shows as
// removed and added.
TEST(OrganizationDiff, UnpairedLinesUseTheirOwnNames)
{
    // A fresh comparator has run nothing, so every partner lookup on it comes back empty.
    FixturePair pair = comparedFixture({ DiffSection::scripts });
    DiffComparator empty;
    const OrganizationDiff result = organizationDiff(empty, documentOf(pair.original), documentOf(pair.modified));
    EXPECT_EQ(result.rows.at(1).origName, u"Helper"_s);
    EXPECT_EQ(result.rows.at(1).origChangeType, ChangeType::Delete);
    EXPECT_EQ(result.rows.at(1).modName, u"Helper Renamed"_s);
    EXPECT_EQ(result.rows.at(1).modChangeType, ChangeType::Add);
}

// A side without a loaded report lists nothing, so every line of the other
// side is added.
TEST(OrganizationDiff, SideWithoutReport)
{
    FixturePair pair = comparedFixture({ DiffSection::scripts });
    // An empty node has no file name to read, so the fixed placeholder is returned.
    EXPECT_EQ(organizationFileName(XmlNode()), u"UNIDENTIFIABLE_FILE"_s);
    // The original side is an empty node. Every row then holds a modified entry marked as added,
    // beside an empty original name.
    const OrganizationDiff result = organizationDiff(*pair.comparator, XmlNode(), documentOf(pair.modified));
    EXPECT_TRUE(result.originalData.isEmpty());
    ASSERT_EQ(result.rows.size(), 6);
    for (const DiffDisplayItem &row : result.rows) {
        EXPECT_EQ(row.modChangeType, ChangeType::Add) << row.modName.toStdString();
        EXPECT_TRUE(row.origName.isEmpty());
    }
}
