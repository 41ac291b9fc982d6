/*
 * Tests the diffable text export and its path helpers. sanitizePathComponent and UniqueNames turn
 * element names into file and folder names that stay below the export root, and makeConfinedFolder
 * refuses folders that lead outside it. DiffTextExporter, driven through exportInto, plans one
 * page per file, base table and field and writes them below kDiffableTextFolderName. The tests
 * check the tree for a sample export and for names with dots, slashes and control characters,
 * failed writes and their alert text, cancelling through the control's flag, and a file that has
 * no document.
 */
#include "common/loadedddr.h"
#include "model/xpathhelpers.h"
#include "export/difftextexporter.h"
#include "export/exportpaths.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>

using namespace vantrel;

namespace {

QString hostileSummaryPath() { return QStringLiteral(VANTREL_FIXTURES_DIR "/exports/Summary.xml"); }

// Each call loads the summary into a fresh controller and runs one export with the given control,
// so the progress and cancel hooks apply to that run only.
DiffTextExportResult exportInto(
    const QString &summary, const QString &folder, const DiffTextExporter::Control &control = {})
{
    const QueryControllerPtr controller = test::loadDDRIntoController(summary);
    DiffTextExporter exporter;
    exporter.targetFolder = folder;
    exporter.xmlFileDataArray = controller->xmlFileDataArray();
    return exporter.run(control);
}

// Every file below root, relative, sorted.
QStringList filesBelow(const QString &root)
{
    QStringList files;
    // Hidden files are listed too, so a page written under a component that starts with a dot
    // would be found and fail the checks.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(root).relativeFilePath(it.next()));
    files.sort();
    return files;
}

QString readText(const QString &path)
{
    QFile file(path);
    // An unreadable file gives an empty string, which then fails the content checks instead of
    // aborting the test.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(ExportPaths, SanitizedComponents)
{
    struct Case {
        QString name;
        QString expected;
    };
    // Worked examples of the mapping: "../x" turns its two dots and its slash into "___x", and
    // ".hidden.txt" loses only its leading dot to give "_hidden.txt". The control-character case
    // maps NUL, tab, DEL and U+0085 to one underscore each around "a" and "b", giving "_a_b__". An
    // empty name becomes kUnnamedComponent.
    const QList<Case> cases {
        { QStringLiteral("Plain name"), QStringLiteral("Plain name") },
        { QStringLiteral("../x"), QStringLiteral("___x") },
        { QStringLiteral("/etc/x"), QStringLiteral("_etc_x") },
        { QStringLiteral("a\\b"), QStringLiteral("a_b") },
        { QStringLiteral(".."), QStringLiteral("__") },
        { QStringLiteral(".hidden.txt"), QStringLiteral("_hidden.txt") },
        { QString(QChar(0)) + QStringLiteral("a\tb\x7f") + QChar(0x85), QStringLiteral("_a_b__") },
        { QString(), kUnnamedComponent },
    };
    for (const Case &c : cases)
        EXPECT_EQ(sanitizePathComponent(c.name), c.expected) << qPrintable(c.name);

    // Cut to the byte limit at a character boundary, never inside a surrogate pair.
    const QString emoji = QStringLiteral("😀");
    // This emoji is 4 UTF-8 bytes and two UTF-16 units, so 100 of them make 400 bytes; the cut
    // result holds only whole emoji, kMaxComponentBytes / 4 of them.
    const QString capped = sanitizePathComponent(emoji.repeated(100));
    EXPECT_LE(capped.toUtf8().size(), kMaxComponentBytes);
    EXPECT_EQ(capped, emoji.repeated(kMaxComponentBytes / 4));
}

TEST(ExportPaths, CollidingNamesGetIdsThenNumbersCaseInsensitively)
{
    // Collisions are found case-insensitively and the id is tried before a number. The second
    // "a_b" takes its id as "~2"; then "A_B" with id 2 finds "~2" taken and moves on to "~3"; a
    // claim with no id gets the next number, "~4".
    UniqueNames names;
    EXPECT_EQ(
        names.claim(QStringLiteral("a_b"), QStringLiteral(".txt"), QStringLiteral("1")), QStringLiteral("a_b.txt"));
    EXPECT_EQ(
        names.claim(QStringLiteral("a_b"), QStringLiteral(".txt"), QStringLiteral("2")), QStringLiteral("a_b~2.txt"));
    EXPECT_EQ(
        names.claim(QStringLiteral("A_B"), QStringLiteral(".txt"), QStringLiteral("2")), QStringLiteral("A_B~3.txt"));
    EXPECT_EQ(names.claim(QStringLiteral("a_b"), QStringLiteral(".txt")), QStringLiteral("a_b~4.txt"));
}

TEST(ExportPaths, TwentyThousandTwinsAreNumberedInOnePass)
{
    // Fields without ids that share one name: each claim numbers on from the
    // last instead of trying "~2", "~3"... again (quadratic: minutes here).
    UniqueNames names;
    EXPECT_EQ(names.claim(QStringLiteral("Twin"), QStringLiteral(".txt")), QStringLiteral("Twin.txt"));
    // A name that looks numbered already is skipped, not reused.
    EXPECT_EQ(names.claim(QStringLiteral("twin~3"), QStringLiteral(".txt")), QStringLiteral("twin~3.txt"));
    // Names are case-folded before they are counted, so a set of 20000 shows that no two claims
    // gave names differing only in case.
    QSet<QString> claimed;
    for (int i = 0; i < 20000; ++i)
        claimed.insert(names.claim(QStringLiteral("Twin"), QStringLiteral(".txt")).toCaseFolded());
    EXPECT_EQ(claimed.size(), 20000);
    EXPECT_TRUE(claimed.contains(QStringLiteral("twin~2.txt")));
    EXPECT_FALSE(claimed.contains(QStringLiteral("twin~3.txt")));
    EXPECT_TRUE(claimed.contains(QStringLiteral("twin~20001.txt")));
}

TEST(ExportPaths, FoldersLeadingOutsideTheRootAreRefused)
{
    QTemporaryDir dir;
    QTemporaryDir outside;
    ASSERT_TRUE(dir.isValid() && outside.isValid());
    const QString root = QFileInfo(dir.path()).canonicalFilePath();
    QString reason;
    EXPECT_TRUE(makeConfinedFolder(root, QStringLiteral("inside"), reason));
    EXPECT_FALSE(makeConfinedFolder(root, QStringLiteral("../escape"), reason));
    EXPECT_FALSE(QFileInfo::exists(QDir(root).filePath(QStringLiteral("../escape"))));
    // A symlink inside the root points at the other temporary folder; both the link and a folder
    // below it are refused, and the outside folder staying empty shows nothing was made through
    // it.
    ASSERT_TRUE(QFile::link(outside.path(), QDir(root).filePath(QStringLiteral("link"))));
    EXPECT_FALSE(makeConfinedFolder(root, QStringLiteral("link"), reason));
    EXPECT_FALSE(makeConfinedFolder(root, QStringLiteral("link/sub"), reason));
    EXPECT_TRUE(QDir(outside.path()).isEmpty());
}

TEST(DiffableText, SampleTreeHasOnePagePerFileTableAndField)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const DiffTextExportResult result = exportInto(test::sampleSummaryPath(), dir.path());
    ASSERT_TRUE(result.complete()) << qPrintable(result.problems.join(QLatin1Char('\n')));

    const QueryControllerPtr controller = test::loadDDRIntoController(test::sampleSummaryPath());
    QStringList expected;
    for (const XMLFileDataPtr &file : controller->xmlFileDataArray()) {
        ASSERT_TRUE(file->xmlDocument);
        // Expected names follow the exporter's rule: the file link loses ".//" and its dots become
        // underscores, so a link ".//A.b.xml" would give the folder "A_b_xml", and the file's page
        // is its name with dots replaced, plus ".txt".
        QString folder = file->fileLink;
        folder.remove(QStringLiteral(".//"));
        folder.replace(QLatin1Char('.'), QLatin1Char('_'));
        QString fileName = file->fileName;
        expected.append(
            folder + QLatin1Char('/') + fileName.replace(QLatin1Char('.'), QLatin1Char('_')) + QStringLiteral(".txt"));
        const XmlNode report = file->xmlDocument->node();
        // Table and field names are used unchanged, which works only while the sample's names need
        // no sanitising; each table gets "Base Tables/<name>/<name>.txt" and each field gets
        // "Fields/<name>.txt" below it.
        for (const XmlNode &table : xpathNodes(report, "/FMPReport/File/BaseTableCatalog/BaseTable")) {
            const QString tableName = table.attributeForName(QStringLiteral("name")).stringValue();
            const QString tableFolder = folder + QStringLiteral("/Base Tables/") + tableName;
            expected.append(tableFolder + QLatin1Char('/') + tableName + QStringLiteral(".txt"));
            for (const XmlNode &field : xpathNodes(table, "./FieldCatalog/Field"))
                expected.append(tableFolder + QStringLiteral("/Fields/")
                    + field.attributeForName(QStringLiteral("name")).stringValue() + QStringLiteral(".txt"));
        }
    }
    expected.sort();
    const QString root = QDir(dir.path()).filePath(kDiffableTextFolderName);
    EXPECT_EQ(filesBelow(root), expected);
    // Matching the listed files and the written count against the plan shows that each page was
    // written once and nothing else landed in the tree.
    EXPECT_EQ(result.pagesWritten, expected.size());

    // Pages are the plain text of the detail pages: no markup, the element named.
    const QString fieldPage
        = readText(root + QStringLiteral("/Customers_fmp12_xml/Base Tables/Customers/Fields/Name.txt"));
    EXPECT_TRUE(fieldPage.contains(QStringLiteral("Name")));
    EXPECT_TRUE(fieldPage.contains(QStringLiteral("Customers")));
    EXPECT_FALSE(fieldPage.contains(QLatin1Char('<')));
    EXPECT_TRUE(readText(root + QStringLiteral("/Customers_fmp12_xml/Customers_fmp12.txt"))
                    .contains(QStringLiteral("Customers.fmp12")));

    // A second export into the same place gives the same bytes.
    QStringList first;
    for (const QString &file : expected)
        first.append(readText(root + QLatin1Char('/') + file));
    // The second run writes into the same folder over the first run's pages, so equal texts show
    // that the output repeats exactly and that the existing pages are replaced under the same
    // names.
    ASSERT_TRUE(exportInto(test::sampleSummaryPath(), dir.path()).complete());
    QStringList second;
    for (const QString &file : expected)
        second.append(readText(root + QLatin1Char('/') + file));
    EXPECT_EQ(first, second);
}

TEST(DiffableText, HostileNamesStayInsideTheRootAndLoseNothing)
{
    QTemporaryDir parent;
    ASSERT_TRUE(parent.isValid());
    // Export into a subfolder, so a page escaping by one level would land in `parent`.
    ASSERT_TRUE(QDir(parent.path()).mkdir(QStringLiteral("chosen")));
    const QString chosen = QDir(parent.path()).filePath(QStringLiteral("chosen"));
    const DiffTextExportResult result = exportInto(hostileSummaryPath(), chosen);
    ASSERT_TRUE(result.complete()) << qPrintable(result.problems.join(QLatin1Char('\n')));

    // One file, seven tables and thirteen fields: 21 pages, all written, none overwriting another.
    EXPECT_EQ(result.pagesTotal, 21);
    EXPECT_EQ(result.pagesWritten, 21);
    const QString root = QDir(chosen).filePath(kDiffableTextFolderName);
    const QStringList files = filesBelow(root);
    EXPECT_EQ(files.size(), 21) << qPrintable(files.join(QLatin1Char('\n')));
    EXPECT_EQ(QDir(parent.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList { QStringLiteral("chosen") });
    // The name "/etc/x" must not have created a folder at that absolute path.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/etc/x")) && QFileInfo(QStringLiteral("/etc/x")).isDir());

    for (const QString &file : files) {
        // Every path component is checked: none may start with a dot or run past the component cap
        // by more than 40 bytes.
        for (const QString &component : file.split(QLatin1Char('/'))) {
            EXPECT_FALSE(component.startsWith(QLatin1Char('.'))) << qPrintable(file);
            EXPECT_LE(component.toUtf8().size(), kMaxComponentBytes + 40) << qPrintable(file);
        }
    }
    const QString tables = QStringLiteral("Hostile_fmp12_xml/Base Tables/");
    // The expected paths below the tables folder reuse the sanitised forms from the first test,
    // such as "___x", "_etc_x" and "_unnamed"; names like "a_b~2" come from UniqueNames numbering
    // fields that share a sanitised name in one folder.
    for (const char *expected :
        { "___x/___x.txt", "_etc_x/_etc_x.txt", "a_b/a_b.txt", "Foo/Foo.txt", "foo~134/foo~134.txt",
            "_unnamed/_unnamed.txt", "___x/Fields/a_b.txt", "___x/Fields/a_b~2.txt", "___x/Fields/__.txt",
            "___x/Fields/_hidden.txt", "___x/Fields/x_y.txt", "___x/Fields/x_y~6.txt", "_unnamed/Fields/Orphan.txt" })
        EXPECT_TRUE(files.contains(tables + QLatin1String(expected))) << expected;

    // The two fields that share a name after the dot rule keep their own pages.
    const QString first = readText(root + QLatin1Char('/') + tables + QStringLiteral("___x/Fields/a_b.txt"));
    const QString second = readText(root + QLatin1Char('/') + tables + QStringLiteral("___x/Fields/a_b~2.txt"));
    // Each page's text names its own field, so the numbered page is not a copy of the other one.
    EXPECT_TRUE(first.contains(QStringLiteral("a.b"))) << qPrintable(first);
    EXPECT_TRUE(second.contains(QStringLiteral("a_b"))) << qPrintable(second);
}

TEST(DiffableText, FailuresEndInOneHonestAlert)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    // A file standing where the root folder should be made: nothing is written.
    QFile blocker(QDir(dir.path()).filePath(kDiffableTextFolderName));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    DiffTextExportResult result = exportInto(hostileSummaryPath(), dir.path());
    EXPECT_FALSE(result.rootCreated);
    EXPECT_EQ(result.pagesWritten, 0);
    DiffTextExportAlert alert = diffTextExportAlert(result);
    EXPECT_TRUE(alert.failure);
    EXPECT_EQ(alert.message, QStringLiteral("Error"));
    EXPECT_NE(alert.message, QStringLiteral("Done"));
    ASSERT_TRUE(blocker.remove());

    // Folders standing where two pages go: those two fail, the others are written.
    const QString fields
        = QDir(dir.path())
              .filePath(kDiffableTextFolderName + QStringLiteral("/Hostile_fmp12_xml/Base Tables/___x/Fields"));
    // mkpath with names ending in ".txt" makes directories where two pages would go, so writing
    // those two pages fails while the rest succeed, and the alert counts them as "2 of 21".
    ASSERT_TRUE(QDir().mkpath(fields + QStringLiteral("/a_b.txt")));
    ASSERT_TRUE(QDir().mkpath(fields + QStringLiteral("/__.txt")));
    result = exportInto(hostileSummaryPath(), dir.path());
    EXPECT_TRUE(result.rootCreated);
    EXPECT_EQ(result.pagesFailed, 2);
    EXPECT_EQ(result.pagesWritten, result.pagesTotal - 2);
    alert = diffTextExportAlert(result);
    EXPECT_TRUE(alert.failure);
    // The informative text separates its sentences with a carriage return.
    EXPECT_TRUE(alert.informative.startsWith(
        QStringLiteral("The export could not be completed.\r2 of 21 pages could not be written")))
        << qPrintable(alert.informative);

    // A chosen folder that does not exist.
    result = exportInto(hostileSummaryPath(), QDir(dir.path()).filePath(QStringLiteral("missing")));
    EXPECT_FALSE(result.rootCreated);
    EXPECT_TRUE(diffTextExportAlert(result).failure);
}

TEST(DiffableText, CancelStopsBetweenPagesAndSaysSo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The exporter reads the flag through control.cancel; the progress callback sets it once five
    // pages are done.
    std::atomic<bool> cancel { false };
    DiffTextExporter::Control control;
    control.cancel = &cancel;
    QList<int> seen;
    control.progress = [&](int done, int total) {
        seen.append(done);
        EXPECT_EQ(total, 21);
        if (done == 5)
            cancel.store(true);
    };
    const DiffTextExportResult result = exportInto(hostileSummaryPath(), dir.path(), control);
    // Pages already being built when the flag is set are finished; no new one starts.
    EXPECT_TRUE(result.cancelled);
    // At least five pages are written, since the flag is set only after the fifth, and fewer than
    // 21, so the export did stop early.
    EXPECT_GE(result.pagesWritten, 5);
    EXPECT_LT(result.pagesWritten, 21);
    ASSERT_GE(seen.size(), 5);
    // Progress arrives once per page with the running count, 1, 2, 3 and so on, with no gaps or
    // repeats.
    for (qsizetype i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen.at(i), i + 1) << "progress counts arrive in order";
    const DiffTextExportAlert alert = diffTextExportAlert(result);
    EXPECT_EQ(alert.message, QStringLiteral("Export Cancelled"));
    // The informative line takes the written count from the result, so a stop right after the
    // fifth page reads "5 of 21 pages were written before the export was cancelled."
    EXPECT_EQ(alert.informative,
        QString::number(result.pagesWritten)
            + QStringLiteral(" of 21 pages were written before the export was cancelled."));
}

TEST(DiffableText, DamagedFileGetsAnEmptyFolderAndTheRestGoesOn)
{
    // A file entry with a name and a link but no parsed document stands in the plan for a damaged
    // file.
    XMLFileDataPtr damaged = XMLFileData::create();
    damaged->fileName = QStringLiteral("Gone.fmp12");
    damaged->fileLink = QStringLiteral(".//Gone_fmp12.xml");
    const QueryControllerPtr controller = test::loadDDRIntoController(hostileSummaryPath());
    // The damaged file goes first in the list, so the pages of the file after it must still be
    // planned.
    const DiffTextPlan plan = planDiffableText(XMLFileDataList { damaged } + controller->xmlFileDataArray());
    // The plan still makes the damaged file's folder, but none of the 21 pages, which all come
    // from the fixture's file, is placed in it.
    EXPECT_TRUE(plan.folders.contains(kDiffableTextFolderName + QStringLiteral("/Gone_fmp12_xml")));
    EXPECT_EQ(plan.pages.size(), 21);
    for (const DiffTextPage &page : plan.pages)
        EXPECT_FALSE(page.folder.contains(QStringLiteral("Gone_fmp12_xml")));
}
