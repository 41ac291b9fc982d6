// The section comparison outline: file rows, section rows, the engine's rows
// under each section and the differences of a changed pair, each made on the
// first expansion only.
#include "common/testpaths.h"
#include "diff/comparisonfiles.h"
#include "diff/diffcomparator.h"
#include "diff/diffoutline.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

// Keeps the two loaded file lists, the comparator that ran over them, the outline given that
// comparator's result rows and the top-level file rows together, so each test can expand rows that
// refer to data this one object holds.
struct ComparedFixture {
    XMLFileDataList original;
    XMLFileDataList modified;
    std::unique_ptr<DiffComparator> comparator;
    DiffOutline outline;
    DiffBrowserItemList fileRows;
};

// Loads the original and modified Summary.xml fixtures, pairs their files, runs the comparator
// over the given sections with name-or-ID matching, then hands the outline the same sections and
// the engine's rows; passing an empty list gives the no-sections case.
std::unique_ptr<ComparedFixture> compareFixture(QList<DiffSection> sections = allDiffSections())
{
    auto f = std::make_unique<ComparedFixture>();
    // value_or turns a failed load into an empty file list instead of stopping here.
    f->original = loadComparisonFiles(test::fixturePath(u"diff/original/Summary.xml"_s)).value_or(XMLFileDataList());
    f->modified = loadComparisonFiles(test::fixturePath(u"diff/modified/Summary.xml"_s)).value_or(XMLFileDataList());
    const QList<DiffComparisonItem> rows = buildComparisonRows(f->original, f->modified);
    f->comparator = std::make_unique<DiffComparator>();
    f->comparator->arrayOriginalFiles = f->original;
    f->comparator->arrayModifiedFiles = f->modified;
    f->comparator->diffFileArray = rows;
    f->comparator->diffSections = sections;
    f->comparator->diffMatch = DiffMatchType::nameOrID;
    // runComparison reads the file lists, pairs, sections and match mode assigned above, so they
    // must be set first; EXPECT rather than ASSERT because gtest's ASSERT macros only work in
    // functions returning void.
    EXPECT_TRUE(f->comparator->runComparison());
    // The outline gets the very section list the engine compared, so a file row lists exactly the
    // sections that have engine rows to show.
    f->outline.diffSections = sections;
    // Section expansion picks its children out of these engine rows; SectionsAndTheirElementRows
    // checks they are the same objects, not copies.
    f->outline.resultItems = f->comparator->diffResultBrowserItems;
    // File rows come from the same pairs the comparator used, one row per pair.
    f->fileRows = DiffOutline::browserItemsForComparison(rows);
    return f;
}

// Collects the names of one level of rows in order, so a whole level can be checked against an
// expected list in one comparison.
QStringList names(const DiffBrowserItemList &rows)
{
    QStringList result;
    for (const DiffBrowserItemPtr &row : rows)
        result.append(row->name);
    return result;
}

// Searches direct children only and returns the first whose name matches exactly, or nullptr when
// none does.
DiffBrowserItemPtr childNamed(const DiffBrowserItemPtr &parent, const QString &name)
{
    for (const DiffBrowserItemPtr &child : parent->children) {
        if (child->name == name)
            return child;
    }
    return nullptr;
}

// Records a parse failure as a test failure but still returns an empty document, so the calling
// test keeps running.
XmlDocument parsed(const QByteArray &xml)
{
    XmlParseResult result = XmlDocument::parse(xml);
    EXPECT_TRUE(result.ok());
    return result.document.value_or(XmlDocument());
}

} // namespace

TEST(DiffOutline, FileRowsNameTheirPairAndCarryBothDocuments)
{
    auto a = XMLFileData::create();
    a->fileName = u"A"_s;
    auto b = XMLFileData::create();
    b->fileName = u"B"_s;
    auto lowerB = XMLFileData::create();
    lowerB->fileName = u"b"_s;
    // Only the modified side of the renamed pair has a parsed document, so the checks below can
    // tell which side each node came from.
    lowerB->xmlDocument = parsed("<FMPReport/>");
    DiffComparisonItem same(u"A"_s, u"A"_s);
    same.xmlFileDataOriginal = a;
    same.xmlFileDataModified = a;
    DiffComparisonItem repaired(u"B"_s, u"b"_s);
    repaired.xmlFileDataOriginal = b;
    repaired.xmlFileDataModified = lowerB;
    const DiffBrowserItemList rows = DiffOutline::browserItemsForComparison({ same, repaired });
    // A pair with one name shows it once; a pair whose names differ, even only in case, shows both
    // joined by an arrow.
    EXPECT_EQ(names(rows), QStringList({ u"A"_s, u"B \u279C b"_s }));
    EXPECT_EQ(rows.at(1)->code, XMLQueryType::file);
    // The row's file name is taken from the original side, "B" rather than "b".
    EXPECT_EQ(rows.at(1)->fileName, u"B"_s);
    // The original record has no document, so its node is null while the modified node is not.
    EXPECT_TRUE(rows.at(1)->xmlNodeOrig.isNull());
    EXPECT_FALSE(rows.at(1)->xmlNodeMod.isNull());
}

// A file row lists the chosen sections in their order; the relationship
// graph comes with its two lists already made; a section lists the file's
// engine rows of its kinds (scripts before script folders).
TEST(DiffOutline, SectionsAndTheirElementRows)
{
    auto f = compareFixture();
    const DiffBrowserItemPtr file = f->fileRows.first();
    // The first expansion of a file row builds its section rows and reports true.
    ASSERT_TRUE(f->outline.expand(*file));
    EXPECT_EQ(names(file->children),
        QStringList({ u"File Options"_s, u"Tables/Fields"_s, u"Layouts"_s, u"Scripts"_s, u"Custom Functions"_s,
            u"Relationship Graph"_s, u"Accounts"_s, u"Privilege Sets"_s, u"Extended Privileges"_s,
            u"Custom Menu Sets"_s, u"Custom Menus"_s, u"Custom Menu Items"_s, u"Value Lists"_s, u"Themes"_s,
            u"File Access"_s, u"External Data Sources"_s }));
    // Every section row carries its file's name and the file row's original node, so its own
    // expansion can find the file's engine rows.
    for (const DiffBrowserItemPtr &section : file->children) {
        EXPECT_EQ(section->fileName, u"Store.fmp12"_s);
        EXPECT_EQ(section->xmlNodeOrig, file->xmlNodeOrig);
    }

    const DiffBrowserItemPtr graph = childNamed(file, u"Relationship Graph"_s);
    EXPECT_TRUE(graph->isPopulated);
    // The graph row is already populated when its file expands, so expanding it again builds
    // nothing and returns false.
    EXPECT_FALSE(f->outline.expand(*graph));
    EXPECT_EQ(names(graph->children), QStringList({ u"Table Occurrences"_s, u"Relationships"_s }));
    const DiffBrowserItemPtr relationships = graph->children.at(1);
    f->outline.expand(*relationships);
    EXPECT_EQ(names(relationships->children), QStringList({ u"Customers \u279C Orders"_s }));
    // The Relationships list takes the engine's section string "Relationship", not its own display
    // name.
    EXPECT_EQ(relationships->section, u"Relationship"_s);

    const DiffBrowserItemPtr scripts = childNamed(file, u"Scripts"_s);
    f->outline.expand(*scripts);
    EXPECT_EQ(names(scripts->children), QStringList({ u"Commenter"_s, u"Helper \u279C Helper Renamed"_s }));
    // The engine's own rows, not copies.
    EXPECT_TRUE(f->outline.resultItems.contains(scripts->children.first()));

    const DiffBrowserItemPtr lists = childNamed(file, u"Value Lists"_s);
    f->outline.expand(*lists);
    EXPECT_EQ(names(lists->children), QStringList({ u"Sizes"_s, u"Colors"_s }));
    // The Colors row is marked as a leaf, so the outline offers nothing under it.
    EXPECT_TRUE(lists->children.at(1)->isLeaf);

    const DiffBrowserItemPtr layouts = childNamed(file, u"Layouts"_s);
    f->outline.expand(*layouts);
    // The Layouts section lists only the one layout row the engine produced for this file.
    EXPECT_EQ(names(layouts->children), QStringList({ u"Old Layout"_s }));
}

TEST(DiffOutline, NoSectionsGiveFileRowsWithoutChildren)
{
    auto f = compareFixture({});
    const DiffBrowserItemPtr file = f->fileRows.first();
    // With no sections the first expansion still counts as done: it returns true, marks the row
    // populated and adds no children.
    EXPECT_TRUE(f->outline.expand(*file));
    EXPECT_TRUE(file->children.isEmpty());
    EXPECT_TRUE(file->isPopulated);
}

// A changed pair expands into its differences once; asking again computes
// nothing and keeps the same rows. A pair whose only change is its name has
// no texts to compare and expands to its name row alone.
TEST(DiffOutline, ChangedPairExpandsOnceIntoItsDifferences)
{
    auto f = compareFixture();
    const DiffBrowserItemPtr file = f->fileRows.first();
    f->outline.expand(*file);
    const DiffBrowserItemPtr graph = childNamed(file, u"Relationship Graph"_s);
    const DiffBrowserItemPtr relationships = graph->children.at(1);
    f->outline.expand(*relationships);
    const DiffBrowserItemPtr swapped = relationships->children.first();
    // Only an edited pair has differences to expand, so the test stops if the fixture's swapped
    // relationship is not an Edit row.
    ASSERT_EQ(swapped->type, ChangeType::Edit);
    ASSERT_TRUE(f->outline.expand(*swapped));
    // At least two rows: the name change and one line of the relationship's own comparison.
    ASSERT_GE(swapped->children.size(), 2);
    // The name change comes first, then the relationship's own comparison.
    EXPECT_TRUE(swapped->children.first()->name.startsWith(u"Name Changed: "_s))
        << swapped->children.first()->name.toStdString();
    // Each difference line is a leaf documentary line carrying the file name of the row it
    // explains.
    for (const DiffBrowserItemPtr &line : swapped->children) {
        EXPECT_EQ(line->code, XMLQueryType::diffDocumentaryLine);
        EXPECT_TRUE(line->isLeaf);
        EXPECT_EQ(line->fileName, u"Store.fmp12"_s);
    }
    // The last line comes from the relationship comparison, so it carries that comparison's
    // section string.
    EXPECT_EQ(swapped->children.last()->section, u"Relationship"_s);
    const DiffBrowserItemList first = swapped->children;
    EXPECT_FALSE(f->outline.expand(*swapped));
    // The lists hold shared pointers, so equality compares pointers: this checks that the second
    // expansion kept the very same rows rather than rebuilding equal ones.
    EXPECT_EQ(swapped->children, first);

    const DiffBrowserItemPtr scripts = childNamed(file, u"Scripts"_s);
    f->outline.expand(*scripts);
    // Index 1 is the "Helper ➜ Helper Renamed" row listed above.
    const DiffBrowserItemPtr renamed = scripts->children.at(1);
    EXPECT_TRUE(f->outline.expand(*renamed));
    ASSERT_EQ(renamed->children.size(), 1);
    EXPECT_TRUE(renamed->children.first()->name.startsWith(u"Name Changed: "_s));

    const DiffBrowserItemPtr tables = childNamed(file, u"Tables/Fields"_s);
    f->outline.expand(*tables);
    // The fixture's Tables/Fields section holds one table row, whose last difference line carries
    // the section "Table".
    ASSERT_EQ(tables->children.size(), 1);
    f->outline.expand(*tables->children.first());
    ASSERT_FALSE(tables->children.first()->children.isEmpty());
    EXPECT_EQ(tables->children.first()->children.last()->section, u"Table"_s);
}

TEST(DiffOutline, RowsWithoutARuleOrWithBrokenText)
{
    DiffOutline outline;
    // A script group has no comparison rule, so even with identical texts its expansion yields one
    // leaf row naming the default case and keeping the file name.
    DiffBrowserItem folder(u"Folder"_s, XMLQueryType::scriptGroup, ChangeType::Edit, u"ScriptGroup"_s, u"F"_s, {}, {});
    folder.xmlCodeRemappedOrig = u"<Group/>"_s;
    folder.xmlCodeRemappedMod = u"<Group/>"_s;
    outline.expand(folder);
    ASSERT_EQ(folder.children.size(), 1);
    EXPECT_EQ(folder.children.first()->name, u"Default case caught this.  Unhandled."_s);
    EXPECT_EQ(folder.children.first()->section, u"DEFAULT CASE"_s);
    EXPECT_EQ(folder.children.first()->fileName, u"F"_s);
    EXPECT_TRUE(folder.children.first()->isLeaf);

    // One original text is an unterminated empty tag, the other an unclosed start tag; either way
    // the expansion succeeds, adds no rows and marks the row populated, so it is not tried again.
    for (const QString &text : { u"<Table/"_s, u"<Table"_s }) {
        DiffBrowserItem table(u"T"_s, XMLQueryType::table, ChangeType::Edit, u"Table"_s, u"F"_s, {}, {});
        table.xmlCodeRemappedOrig = text;
        table.xmlCodeRemappedMod = u"<Table/>"_s;
        EXPECT_TRUE(outline.expand(table));
        EXPECT_TRUE(table.children.isEmpty());
        EXPECT_TRUE(table.isPopulated);
    }
}

// File Access lists the inbound, then the outbound authorisations of its
// file; a changed one lists its changed attributes.
TEST(DiffOutline, FileAccessListsBothDirections)
{
    DiffOutline outline;
    // Builds an edited FileAccess row whose two texts differ only in the state attribute, giving
    // each row one changed attribute to list.
    const auto row = [](const QString &name, XMLQueryType code, const QString &file) {
        auto item = std::make_shared<DiffBrowserItem>(
            name, code, ChangeType::Edit, u"FileAccess"_s, file, XmlNode(), XmlNode());
        item->xmlCodeRemappedOrig = u"<Authorization name=\"x\" state=\"on\"/>"_s;
        item->xmlCodeRemappedMod = u"<Authorization name=\"x\" state=\"off\"/>"_s;
        return item;
    };
    // The engine rows list outbound before inbound and include a row of file G, so the check below
    // shows both the reordering and the filtering by file.
    outline.resultItems = { row(u"Out"_s, XMLQueryType::outboundAuthorization, u"F"_s),
        row(u"Other"_s, XMLQueryType::inboundAuthorization, u"G"_s),
        row(u"In"_s, XMLQueryType::inboundAuthorization, u"F"_s) };
    DiffBrowserItem section(
        u"File Access"_s, XMLQueryType::authorizedFileAccess, ChangeType::None, u"FileAccess"_s, u"F"_s, {}, {});
    outline.expand(section);
    // Only file F's rows appear, inbound before outbound whatever their order among the engine
    // rows; the row of file G is left out.
    EXPECT_EQ(names(section.children), QStringList({ u"In"_s, u"Out"_s }));
    // Expanding the inbound row lists its changed state attribute, under the FileAccess section.
    outline.expand(*section.children.first());
    ASSERT_FALSE(section.children.first()->children.isEmpty());
    EXPECT_EQ(section.children.first()->children.first()->section, u"FileAccess"_s);
}

// File Options compares the two files' options elements directly.
TEST(DiffOutline, FileOptionsCompareTheOptionsOfBothFiles)
{
    const XmlDocument original
        = parsed("<FMPReport type=\"Report\"><File name=\"F\"><Options><Encryption>None</Encryption>"
                 "<OnOpen><Account name=\"Admin\"/></OnOpen></Options></File></FMPReport>");
    const XmlDocument modified
        = parsed("<FMPReport type=\"Report\"><File name=\"F\"><Options><Encryption>AES</Encryption>"
                 "<OnOpen><Account name=\"Guest\"/></OnOpen></Options></File></FMPReport>");
    DiffOutline outline;
    // Both documents' nodes are given straight to the section row; File Options compares the two
    // Options elements instead of looking for engine rows.
    DiffBrowserItem section(u"File Options"_s, XMLQueryType::fileOptions, ChangeType::None, u"FileOption"_s, u"F"_s,
        original.node(), modified.node());
    outline.expand(section);
    ASSERT_GE(section.children.size(), 2);
    QStringList texts = names(section.children);
    // The joined lines must mention both changed values, the new encryption and the new account on
    // open.
    EXPECT_TRUE(texts.join(u'\n').contains(u"AES"_s)) << texts.join(u'\n').toStdString();
    EXPECT_TRUE(texts.join(u'\n').contains(u"Guest"_s)) << texts.join(u'\n').toStdString();
    for (const DiffBrowserItemPtr &line : section.children)
        EXPECT_EQ(line->section, u"FileOption"_s);

    DiffBrowserItem same(u"File Options"_s, XMLQueryType::fileOptions, ChangeType::None, u"FileOption"_s, u"F"_s,
        original.node(), original.node());
    // Comparing one document with itself finds no differences, so no lines are added.
    outline.expand(same);
    EXPECT_TRUE(same.children.isEmpty());
}
