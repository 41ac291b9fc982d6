/*
 * Checks the two steps of reaching a report named by a summary. The table test drives
 * resolveReportPath with folder and link pairs. It expects a normalized path inside the folder, or
 * no value when the result would be the folder itself, something above it, or an absolute path.
 * summaryFolderOf and joinedReportPath are pinned alongside. The second test writes temporary
 * files and expects readReportFile to tell Unparsable content from an Unreadable location, with
 * only the latter producing an issue line.
 */
#include "loading/reportfile.h"
#include "loading/reportpath.h"
#include "common/testpaths.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

using namespace vantrel;

TEST(ReportPath, ResolvesLinksInsideTheSummaryFolderOnly)
{
    const struct {
        const char *folder;
        const char *link;
        const char *expected; // nullptr: refused
    } cases[] = {
        {"/reports", ".//Sales_fmp12.xml", "/reports/Sales_fmp12.xml"},
        {"/reports/", ".//Sales_fmp12.xml", "/reports/Sales_fmp12.xml"},
        {"/reports", ".//Sub/B_fmp12.xml", "/reports/Sub/B_fmp12.xml"},
        {"/reports", "Sub/.//B_fmp12.xml", "/reports/Sub/B_fmp12.xml"},
        {"/reports", "Sub/../A_fmp12.xml", "/reports/A_fmp12.xml"},
        {"/reports", "...//x.xml", "/reports/..x.xml"},
        {"/", ".//A_fmp12.xml", "/A_fmp12.xml"},
        {".", ".//A_fmp12.xml", "A_fmp12.xml"},
        {"ddr", ".//A_fmp12.xml", "ddr/A_fmp12.xml"},
        {"/reports", ".//../secret.xml", nullptr},
        {"/reports", "Sub/../../secret.xml", nullptr},
        {"/reports", "../reports/A_fmp12.xml", "/reports/A_fmp12.xml"},
        {"/reports", "../reports2/A_fmp12.xml", nullptr},
        {"/reports", "/etc/passwd", nullptr},
        {"/reports", ".///etc/passwd", nullptr},
        {"/reports", "", nullptr},
        {"/reports", ".//", nullptr},
        {"/reports", ".//.", nullptr},
        {"/reports", "..", nullptr},
        {".", "../A_fmp12.xml", nullptr},
        {".", "Sub/../..", nullptr},
    };
    // Examples from the table: "Sub/../A_fmp12.xml" collapses to /reports/A_fmp12.xml, and
    // "../reports/A_fmp12.xml" is accepted because it ends back inside the folder.
    // "../reports2/A_fmp12.xml" is refused, though a plain string-prefix check against /reports
    // would let it through. "...//x.xml" stays inside as a file named "..x.xml".
    for (const auto &c : cases) {
        const auto resolved = resolveReportPath(QString::fromUtf8(c.folder), QString::fromUtf8(c.link));
        // With folder "." results come back relative with no leading "./", and any step above that
        // folder, even via "Sub/../..", is refused.
        if (c.expected)
            EXPECT_EQ(resolved, std::optional<QString>(QString::fromUtf8(c.expected))) << c.folder << " + " << c.link;
        else
            EXPECT_FALSE(resolved.has_value()) << c.folder << " + " << c.link << " -> " << resolved->toStdString();
    }
    EXPECT_EQ(summaryFolderOf(QStringLiteral("/reports/Summary.xml")), QStringLiteral("/reports"));
    // joinedReportPath only joins: the same link that resolveReportPath refuses comes back with
    // its ".." intact.
    EXPECT_EQ(joinedReportPath(QStringLiteral("/reports"), QStringLiteral(".//../x_fmp12.xml")), QStringLiteral("/reports/../x_fmp12.xml"));
}

TEST(ReportFile, ReadsParsesAndTellsUnreadableFromUnparsable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    // Both a UTF-16LE file with a byte order mark and a UTF-8 file with an encoding declaration
    // must parse.
    const QString good = write(QStringLiteral("Good_fmp12.xml"),
                               test::utf16leWithBom("<?xml version=\"1.0\"?>\n<FMPReport type=\"Report\"><File name=\"Good.fmp12\"/></FMPReport>"));
    const QString utf8 = write(QStringLiteral("Utf8_fmp12.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><FMPReport/>");
    const QString broken = write(QStringLiteral("Broken_fmp12.xml"), "not xml at all");
    const QString empty = write(QStringLiteral("Empty_fmp12.xml"), QByteArray());

    const ReportReadResult loaded = readReportFile(good);
    ASSERT_TRUE(loaded.ok());
    EXPECT_TRUE(loaded.issue.isEmpty());
    EXPECT_EQ(loaded.document->rootElement().name(), QStringLiteral("FMPReport"));
    EXPECT_TRUE(readReportFile(utf8).ok());
    // The reported size must match what QFileInfo sees for the same file.
    EXPECT_EQ(fileSizeAtPath(good), quint64(QFileInfo(good).size()));

    // Text that is not XML and a zero-byte file are both read but fail to parse: no document, no
    // issue line, and the parser's message in parseError.
    for (const QString &path : {broken, empty}) {
        const ReportReadResult result = readReportFile(path);
        EXPECT_EQ(result.status, ReportReadResult::Status::Unparsable) << path.toStdString();
        EXPECT_FALSE(result.document.has_value());
        EXPECT_TRUE(result.issue.isEmpty());
        EXPECT_FALSE(result.parseError.isEmpty());
    }

    // A missing file and a directory both fail at reading, and the issue line has the same shape
    // as the one the import logs for an absent report.
    for (const QString &path : {dir.filePath(QStringLiteral("Missing_fmp12.xml")), dir.path()}) {
        const ReportReadResult result = readReportFile(path);
        EXPECT_EQ(result.status, ReportReadResult::Status::Unreadable) << path.toStdString();
        EXPECT_FALSE(result.document.has_value());
        EXPECT_EQ(result.issue, QFileInfo(path).fileName()
                                    + QStringLiteral(" ISSUE: File could not be loaded from designated location: ") + path);
    }
    // A path with no file reports size 0 rather than failing.
    EXPECT_EQ(fileSizeAtPath(dir.filePath(QStringLiteral("Missing_fmp12.xml"))), 0u);
}
