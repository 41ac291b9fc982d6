/*
 * Checks the CSV export and the file writer it feeds. tableCSVText is fed column lists and rows
 * built by row(), and every cell passes through csvFieldText, so quoting, quote doubling and
 * formula defusing are tested both alone and through the table. writeFileAtomically runs in both
 * durability modes against a normal path, a folder, a FIFO and a symlink to it.
 * exportFailureInformativeText must turn the resulting error into one message.
 * nonRegularWriteTarget is probed directly on a device, a folder and a missing file.
 */
#include "export/atomicwrite.h"
#include "export/csvline.h"
#include "export/tablecsv.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <cerrno>

#include <sys/stat.h>

using namespace vantrel;

namespace {

// Builds one table row: name is what the UNIVERSAL_NAME column writes, and detail is looked up by
// each FIELD_ column's key.
BrowserItemPtr row(const QString &name, const DetailData &detail)
{
    BrowserItemPtr item = BrowserItem::create();
    item->name = name;
    item->detailData = detail;
    return item;
}

// Each column pairs the key a row is read by with the title written on the first line. The comment
// title holds a comma and quotes, so the title line must be escaped too.
const CSVColumn kIcon { QStringLiteral("UNIVERSAL_ICON"), QStringLiteral("Icon") };
const CSVColumn kName { QStringLiteral("UNIVERSAL_NAME"), QStringLiteral("Name") };
const CSVColumn kType { QStringLiteral("FIELD_Type"), QStringLiteral("Type") };
const CSVColumn kComment { QStringLiteral("FIELD_Comment"), QStringLiteral("Comment, \"quoted\"") };

} // namespace

TEST(TableCSV, EveryFieldQuotedReturnsUnreturnedQuotesDoubledLinesEndInCarriageReturn)
{
    const BrowserItemList rows {
        row(QStringLiteral("Name, first"),
            { { QStringLiteral("FIELD_Type"), QStringLiteral("Text") },
                { QStringLiteral("FIELD_Comment"), QStringLiteral("Say \"hi\"\rthen\nbye\t!") } }),
        row(QStringLiteral("Age"), { { QStringLiteral("FIELD_Type"), QStringLiteral("True") } }), // no comment key
    };
    // The comment column was moved before the type column; the icon column is shown but never written.
    const QString csv = tableCSVText({ kIcon, kName, kComment, kType }, rows);
    // Columns come out in the order given, minus the icon, and the second row's missing comment
    // becomes an empty quoted field. Every record ends in a bare carriage return, so one inside a
    // cell is written as a vertical tab, while newline and tab pass through.
    const QByteArray expected = "\"Name\",\"Comment, \"\"quoted\"\"\",\"Type\"\r"
                                "\"Name, first\",\"Say \"\"hi\"\"\vthen\nbye\t!\",\"Text\"\r"
                                "\"Age\",\"\",\"True\"\r";
    EXPECT_EQ(csv.toUtf8(), expected);
}

TEST(TableCSV, EdgeShapes)
{
    struct Case {
        const char *name;
        QList<CSVColumn> columns;
        BrowserItemList rows;
        QByteArray expected;
    };
    const BrowserItemList one { row(QStringLiteral("Émile"), {}) };
    // With only the icon column, each line still holds one empty quoted field, so the title and
    // every row remain separate lines. toUtf8 makes the accented name appear as its UTF-8 bytes.
    const QList<Case> cases {
        { "empty table: title line only", { kName, kType }, {}, "\"Name\",\"Type\"\r" },
        { "name and icon only", { kIcon, kName }, one, "\"Name\"\r\"\xC3\x89mile\"\r" },
        { "icon only", { kIcon }, one, "\"\"\r\"\"\r" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(tableCSVText(c.columns, c.rows).toUtf8(), c.expected) << c.name;
}

// A cell a spreadsheet would run as a formula gets a leading apostrophe;
// every other cell, numbers with a sign among them, stays byte for byte.
TEST(TableCSV, FormulaCellsAreDefusedAndEveryOtherCellIsKept)
{
    const struct {
        const char *text;
        const char *written;
    } cases[] = {
        { "=HYPERLINK(\"http://x/\")", "'=HYPERLINK(\"\"http://x/\"\")" },
        { "=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0" },
        { "+1+2", "'+1+2" },
        { "-2+3", "'-2+3" },
        { "@SUM(A1)", "'@SUM(A1)" },
        { "-", "'-" },
        { "-12", "-12" },
        { "+3.5", "+3.5" },
        { "a=b", "a=b" },
        { " =x", " =x" },
        { "'quoted", "'quoted" },
        { "", "" },
    };
    // A leading =, +, - or @ gets the apostrophe unless the whole cell reads as a signed number,
    // so "-12" and "+3.5" stay while "-", "-2+3" and "+1+2" do not. A leading space or apostrophe
    // is no trigger, and quote doubling still applies after the apostrophe.
    for (const auto &c : cases)
        EXPECT_EQ(csvFieldText(QString::fromUtf8(c.text)).toUtf8(), QByteArray(c.written)) << c.text;

    // The table writes its cells, titles and names through the same rule.
    const BrowserItemList rows { row(QStringLiteral("=1+1"), { { QStringLiteral("FIELD_Type"), QStringLiteral("-7") } }) };
    // The defused name and the untouched -7 show that names and detail cells go through the same
    // rule.
    EXPECT_EQ(tableCSVText({ kName, kType }, rows).toUtf8(), QByteArray("\"Name\",\"Type\"\r\"'=1+1\",\"-7\"\r"));
}

TEST(AtomicWrite, ReplacesWholeFileAndReportsFailureWithDomainAndCode)
{
    // Both modes must give the same visible results, so the whole test runs once per mode, and
    // SCOPED_TRACE tags failures with the mode's number.
    for (const WriteDurability durability : { WriteDurability::Synced, WriteDurability::Atomic }) {
        SCOPED_TRACE(int(durability));
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("Export.CSV"));
        ASSERT_FALSE(writeFileAtomically(path, "first version, longer", durability));
        // The second write is shorter, so a leftover tail of the first would show. The file must
        // hold exactly "second" and stay readable by other users.
        ASSERT_FALSE(writeFileAtomically(path, "second", durability));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("second"));
        EXPECT_TRUE(file.permissions() & QFileDevice::ReadOther);

        // A folder standing where the file should go: an error, and no temporary file left behind.
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        // A directory at the target path makes the write fail with a domain, a nonzero code and a
        // description.
        const std::optional<FileWriteError> error
            = writeFileAtomically(dir.filePath(QStringLiteral("folder")), "x", durability);
        ASSERT_TRUE(error);
        EXPECT_NE(error->code, 0);
        // The alert names the path and the reason.
        const QString folder = dir.filePath(QStringLiteral("folder"));
        EXPECT_FALSE(error->description.isEmpty());
        QString reason = error->description;
        // When the description already ends with ": " and the path, that tail is stripped to get
        // the bare reason. The message built below names the path itself and must name it only
        // once.
        if (reason.endsWith(QStringLiteral(": ") + folder))
            reason.chop(folder.size() + 2);
        const QString informative = exportFailureInformativeText(*error, folder);
        EXPECT_EQ(informative,
            QStringLiteral("The export could not be completed.\r\"") + QDir::toNativeSeparators(folder)
                + QStringLiteral("\" could not be written: ") + reason + QStringLiteral(" (")
                + error->domain + QLatin1Char(' ') + QString::number(error->code) + QStringLiteral(")"));
        EXPECT_EQ(informative.count(folder), 1) << "the path is named once";
        // Listing hidden files too shows that no temporary file is left beside the export.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("Export.CSV") });
    }
}

TEST(AtomicWrite, RefusesToReplaceWhatIsNotARegularFile)
{
    for (const WriteDurability durability : { WriteDurability::Synced, WriteDurability::Atomic }) {
        SCOPED_TRACE(int(durability));
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        // Both the FIFO and a symlink to it must be refused with EINVAL and a description naming
        // the given path. stat on the pipe afterwards must still report a FIFO, so neither write
        // replaced it.
        const QString fifo = dir.filePath(QStringLiteral("pipe"));
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString link = dir.filePath(QStringLiteral("link-to-pipe"));
        ASSERT_TRUE(QFile::link(fifo, link));
        for (const QString &target : { fifo, link }) {
            SCOPED_TRACE(target.toStdString());
            const std::optional<FileWriteError> error = writeFileAtomically(target, "x", durability);
            ASSERT_TRUE(error);
            EXPECT_EQ(error->code, EINVAL);
            EXPECT_TRUE(error->description.contains(target));
            struct stat info {};
            ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &info), 0);
            EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the pipe was replaced";
        }
        // No temporary file is left behind.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks), QStringList {});
        // NoSymLinks keeps the link out of the listing above, and the link itself must survive as
        // a link.
        EXPECT_TRUE(QFileInfo(link).isSymLink());
    }
    // A device is only looked at here: a write test could replace it.
    const std::optional<FileWriteError> device = nonRegularWriteTarget(QStringLiteral("/dev/null"));
    ASSERT_TRUE(device);
    EXPECT_EQ(device->code, EINVAL);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    ASSERT_TRUE(nonRegularWriteTarget(folder));
    EXPECT_EQ(nonRegularWriteTarget(folder)->code, EISDIR);
    EXPECT_FALSE(nonRegularWriteTarget(dir.filePath(QStringLiteral("new.csv"))));
}
