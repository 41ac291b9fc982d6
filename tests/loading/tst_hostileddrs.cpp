// Broken and hostile DDRs made in the test: each loads as a damaged file with
// an issue line, or is refused with an alert; none crashes, hangs or loses
// anything without a word.
#include "importharness.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Every well-formed test report starts with this prolog and FMPReport element.
const QByteArray kReportStart = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<FMPReport type=\"Report\" version=\"19.0.1\" creationDate=\"1/1/2024\">";
// A minimal report for file Good.fmp12: one base table T with one text field F.
const QByteArray kGoodReport = kReportStart
    + "<File name=\"Good.fmp12\"><BaseTableCatalog><BaseTable id=\"1\" name=\"T\"><FieldCatalog>"
      "<Field id=\"1\" name=\"F\" dataType=\"Text\" fieldType=\"Normal\"/></FieldCatalog></BaseTable>"
      "</BaseTableCatalog></File></FMPReport>";

struct Link {
    QByteArray name;
    QByteArray link;
};

// Builds a summary listing one File element per Link, with an optional DOCTYPE placed before the
// root. When wrap is given, the entries are buried 10000 levels deep inside it.
QByteArray summaryXml(const QList<Link> &files, const QByteArray &doctype = {}, const QByteArray &wrap = {})
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + doctype
        + "<FMPReport type=\"Summary\" version=\"19.0.1\" creationDate=\"1/1/2024\">";
    QByteArray entries;
    for (const Link &file : files)
        entries += "<File name=\"" + file.name + "\" link=\"" + file.link + "\" path=\"p\"/>";
    if (wrap.isEmpty())
        xml += entries;
    else
        xml += wrap.repeated(10000) + entries + QByteArray(QByteArray("</") + wrap.mid(1)).repeated(10000);
    return xml + "</FMPReport>";
}

// A DDR folder of its own for one case.
struct DDRFolder {
    QTemporaryDir root;
    // This initializer uses root, so root must stay declared before folder.
    QString folder = root.filePath(QStringLiteral("ddr"));

    // The temporary root exists already; only its "ddr" subfolder has to be made.
    DDRFolder() { QDir().mkpath(folder); }

    QString path(const QString &name) const { return folder + QLatin1Char('/') + name; }

    // A fatal ASSERT here returns only from this helper, and the caller carries on.
    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        file.write(bytes);
    }

    // Always writes the summary as Summary.xml in the folder and returns that path for opening.
    QString summary(const QList<Link> &files) const
    {
        write(QStringLiteral("Summary.xml"), summaryXml(files));
        return path(QStringLiteral("Summary.xml"));
    }
};

// Checks that the file's browser item exists and is marked file_DAMAGED, and that some issue line
// begins with issueStart.
void expectDamagedWithIssue(const ImportHarness &h, const QString &fileName, const QString &issueStart)
{
    const BrowserItemPtr item = h.fileItem(fileName);
    ASSERT_TRUE(item) << fileName.toStdString();
    EXPECT_EQ(item->code, XMLQueryType::file_DAMAGED) << fileName.toStdString();
    bool found = false;
    for (const QString &line : h.issueLines())
        found = found || line.startsWith(issueStart);
    EXPECT_TRUE(found) << issueStart.toStdString() << "\n" << h.state.importXMLIssueLog.toStdString();
}

} // namespace

TEST(HostileDDRs, ReportsThatAreNotReportsAreDamagedFilesWithAnIssueLine)
{
    DDRFolder ddr;
    // Four ways not to be a report: a root other than FMPReport, an FMPReport with no File, a
    // report with no File element, and the summary listed as a report of its own.
    ddr.write(QStringLiteral("Root_fmp12.xml"), "<Other><File name=\"x\"/></Other>");
    ddr.write(QStringLiteral("Bare_fmp12.xml"), "<FMPReport/>");
    ddr.write(QStringLiteral("NoFile_fmp12.xml"), kReportStart + "<Nothing/></FMPReport>");
    ddr.write(QStringLiteral("Good_fmp12.xml"), kGoodReport);
    const QString summary = ddr.summary({ { "Root.fmp12", ".//Root_fmp12.xml" }, { "Bare.fmp12", ".//Bare_fmp12.xml" },
        { "NoFile.fmp12", ".//NoFile_fmp12.xml" }, { "Self.fmp12", ".//Summary.xml" },
        { "Good.fmp12", ".//Good_fmp12.xml" } });
    ImportHarness h;
    ASSERT_TRUE(h.open(summary));
    // Damaged reports do not stop the import: it ends with one completion, not a refusal.
    ASSERT_EQ(h.done, 1);

    const struct {
        const char *file;
        const char *report;
        const char *problem;
    } cases[] = {
        { "Root.fmp12", "Root_fmp12.xml", "File is not a DDR report: its root element is not FMPReport: " },
        { "Bare.fmp12", "Bare_fmp12.xml", "File is not a DDR report: it holds no File element: " },
        { "NoFile.fmp12", "NoFile_fmp12.xml", "File is not a DDR report: it holds no File element: " },
        { "Self.fmp12", "Summary.xml", "File is a DDR summary, not a report of a database file: " },
    };
    for (const auto &c : cases) {
        const QString report = QString::fromLatin1(c.report);
        // The expected line is the report's file name, " ISSUE: ", the problem, then the report's
        // full path in the folder.
        expectDamagedWithIssue(h, QString::fromLatin1(c.file),
            report + QStringLiteral(" ISSUE: ") + QString::fromLatin1(c.problem) + ddr.path(report));
    }
    // Four lines, one per damaged file; Good adds none.
    EXPECT_EQ(h.issueLines().size(), 4);
    EXPECT_EQ(h.fileItem(QStringLiteral("Good.fmp12"))->code, XMLQueryType::file);
}

TEST(HostileDDRs, AReportListedTwiceLoadsOnceAndIsSaid)
{
    // The second entry names the same report under another file name and
    // another spelling of its link; before, it loaded as a file of its own
    // and every all-files figure counted the report twice.
    DDRFolder ddr;
    ddr.write(QStringLiteral("Good_fmp12.xml"), kGoodReport);
    QByteArray other = kGoodReport;
    // A second, distinct report whose File is renamed to Other.fmp12, so it must load as a file of
    // its own.
    ddr.write(QStringLiteral("Other_fmp12.xml"), other.replace("Good.fmp12", "Other.fmp12"));
    const QString summary = ddr.summary({ { "Good.fmp12", ".//Good_fmp12.xml" },
        { "Alias.fmp12", "Sub/../Good_fmp12.xml" }, { "Other.fmp12", ".//Other_fmp12.xml" } });
    ImportHarness h;
    ASSERT_TRUE(h.open(summary));
    ASSERT_EQ(h.done, 1);
    // The line names both file names and quotes the resolved path of the report they share.
    EXPECT_EQ(h.issueLines(),
        QStringList { QStringLiteral("Alias.fmp12 ISSUE: The summary lists the report of file 'Good.fmp12' a second "
                                     "time, as file 'Alias.fmp12'; the report is loaded once: ")
            + ddr.path(QStringLiteral("Good_fmp12.xml")) });
    EXPECT_FALSE(h.fileItem(QStringLiteral("Alias.fmp12")));
    EXPECT_EQ(h.fileItem(QStringLiteral("Good.fmp12"))->code, XMLQueryType::file);
    EXPECT_EQ(h.fileItem(QStringLiteral("Other.fmp12"))->code, XMLQueryType::file);
    // Only two records reach the query controller: Good and Other.
    EXPECT_EQ(h.state.myQueryController->xmlFileDataArray().size(), 2);
}

TEST(HostileDDRs, EntityDeclarationsRefuseTheReportOrTheSummary)
{
    // Nested entity declarations: e0 is "laugh" and each further level is ten references to the
    // one before. So e9 would expand to 10^9 copies, about five billion characters.
    QByteArray laughs = "<!DOCTYPE FMPReport [<!ENTITY e0 \"laugh\">";
    for (int level = 1; level < 10; ++level) {
        laughs += "<!ENTITY e" + QByteArray::number(level) + " \"";
        for (int i = 0; i < 10; ++i)
            laughs += "&e" + QByteArray::number(level - 1) + ';';
        laughs += "\">";
    }
    laughs += "]>";

    DDRFolder ddr;
    QByteArray attribute = kGoodReport;
    // One report references e9 in an attribute value.
    attribute.replace("<FMPReport", QByteArray(laughs + "<FMPReport")).replace("name=\"F\"", "name=\"&e9;\"");
    QByteArray text = kGoodReport;
    // The other references e9 in the text of a Comment element inside the field.
    text.replace("<FMPReport", QByteArray(laughs + "<FMPReport"))
        .replace("fieldType=\"Normal\"/>", "fieldType=\"Normal\"><Comment>&e9;</Comment></Field>");
    ddr.write(QStringLiteral("Attribute_fmp12.xml"), attribute);
    ddr.write(QStringLiteral("Text_fmp12.xml"), text);
    const QString summary
        = ddr.summary({ { "Attribute.fmp12", ".//Attribute_fmp12.xml" }, { "Text.fmp12", ".//Text_fmp12.xml" } });
    {
        ImportHarness h;
        ASSERT_TRUE(h.open(summary));
        for (const char *name : { "Attribute", "Text" }) {
            const QString report = QString::fromLatin1(name) + QStringLiteral("_fmp12.xml");
            expectDamagedWithIssue(h, QString::fromLatin1(name) + QStringLiteral(".fmp12"),
                report
                    + QStringLiteral(" ISSUE: File declares XML entities, which a DDR never does, "
                                     "and was not read: ")
                    + ddr.path(report));
        }
    }

    // The summary itself now carries the declarations and uses the entity as a file name. The
    // whole import is refused with one alert and one issue line naming Summary.xml.
    ddr.write(QStringLiteral("Summary.xml"), summaryXml({ { "&e9;", ".//Text_fmp12.xml" } }, laughs));
    ImportHarness h;
    ASSERT_TRUE(h.open(summary));
    EXPECT_EQ(h.refused, 1);
    ASSERT_EQ(h.alerts.shown().size(), 1);
    EXPECT_EQ(h.alerts.shown().first().message, QStringLiteral("Error..."));
    ASSERT_EQ(h.issueLines().size(), 1);
    EXPECT_TRUE(h.issueLines().first().startsWith(QStringLiteral("Summary.xml ISSUE: File declares XML entities")));
}

TEST(HostileDDRs, SymbolicLinksOutOfTheSummarysFolderAreNotFollowed)
{
    DDRFolder ddr;
    // A sibling of the DDR folder under the same temporary root, so it lies outside the summary's
    // folder.
    const QString outside = ddr.root.filePath(QStringLiteral("outside"));
    QDir().mkpath(outside);
    QFile secret(outside + QStringLiteral("/Secret_fmp12.xml"));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write(kGoodReport);
    secret.close();
    ddr.write(QStringLiteral("Good_fmp12.xml"), kGoodReport);
    // A file link, a folder link, and a link that points back inside the folder.
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/Secret_fmp12.xml"), ddr.path(QStringLiteral("File_fmp12.xml"))));
    ASSERT_TRUE(QFile::link(outside, ddr.path(QStringLiteral("Folder"))));
    ASSERT_TRUE(QFile::link(ddr.path(QStringLiteral("Good_fmp12.xml")), ddr.path(QStringLiteral("Alias_fmp12.xml"))));
    const QString summary = ddr.summary({ { "File.fmp12", ".//File_fmp12.xml" },
        { "Folder.fmp12", ".//Folder/Secret_fmp12.xml" }, { "Alias.fmp12", ".//Alias_fmp12.xml" } });
    ImportHarness h;
    ASSERT_TRUE(h.open(summary));
    // The issue lines quote the link as the summary gave it, not the target of the link.
    expectDamagedWithIssue(h, QStringLiteral("File.fmp12"),
        QStringLiteral("File.fmp12 ISSUE: File link leaves the summary's folder and was not read: .//File_fmp12.xml"));
    expectDamagedWithIssue(h, QStringLiteral("Folder.fmp12"),
        QStringLiteral("Folder.fmp12 ISSUE: File link leaves the summary's folder and was not read: "
                       ".//Folder/Secret_fmp12.xml"));
    // A link that stays inside the folder is followed.
    EXPECT_EQ(h.fileItem(QStringLiteral("Alias.fmp12"))->code, XMLQueryType::file);
    // Exactly two lines: the link staying inside the folder adds none.
    EXPECT_EQ(h.issueLines().size(), 2);
}

TEST(HostileDDRs, SummaryNestedDeepStillListsItsFiles)
{
    DDRFolder ddr;
    ddr.write(QStringLiteral("Good_fmp12.xml"), kGoodReport);
    // The File entries sit 10000 levels deep inside nested X elements.
    ddr.write(QStringLiteral("Summary.xml"), summaryXml({ { "Good.fmp12", ".//Good_fmp12.xml" } }, {}, "<X>"));
    ImportHarness h;
    ASSERT_TRUE(h.open(ddr.path(QStringLiteral("Summary.xml"))));
    ASSERT_TRUE(h.fileItem(QStringLiteral("Good.fmp12")));
    EXPECT_EQ(h.fileItem(QStringLiteral("Good.fmp12"))->code, XMLQueryType::file);
    EXPECT_TRUE(h.issueLines().isEmpty()) << h.state.importXMLIssueLog.toStdString();
}

TEST(HostileDDRs, ReportCutShortLoadsAndSaysTheRestWasNotRead)
{
    QByteArray scripts;
    // 2000 scripts make the report long enough for a cut in its middle to leave a readable front
    // part.
    for (int i = 0; i < 2000; ++i)
        scripts += "<Script id=\"" + QByteArray::number(i) + "\" name=\"S\"/>";
    QByteArray report = kGoodReport;
    report.replace("</File>", QByteArray("<ScriptCatalog>" + scripts + "</ScriptCatalog></File>"));
    QByteArray withNul = report;
    // A NUL byte just before Script 1000 makes the rest of the report not well-formed.
    withNul.insert(withNul.indexOf("<Script id=\"1000\""), '\0');

    DDRFolder ddr;
    ddr.write(QStringLiteral("Nul_fmp12.xml"), withNul);
    const QString summary = ddr.summary({ { "Nul.fmp12", ".//Nul_fmp12.xml" } });
    ImportHarness h;
    ASSERT_TRUE(h.open(summary));
    // The report still loads as a usable file, not a damaged one, with one issue line saying where
    // reading stopped.
    EXPECT_EQ(h.fileItem(QStringLiteral("Nul.fmp12"))->code, XMLQueryType::file);
    ASSERT_EQ(h.issueLines().size(), 1);
    EXPECT_TRUE(h.issueLines().first().startsWith(
        QStringLiteral("Nul_fmp12.xml ISSUE: File is not well-formed XML and was read in recovery mode up to the "
                       "error; the rest of the file after that point was not read: ")
        + ddr.path(QStringLiteral("Nul_fmp12.xml")) + QStringLiteral(" (line ")))
        << h.issueLines().first().toStdString();
}

TEST(HostileDDRs, IssueLinesQuoteAtMostAFewHundredCharacters)
{
    DDRFolder ddr;
    // A link of over 10 MiB, far longer than any issue line may quote.
    const QByteArray longLink = ".//" + QByteArray(10 * 1024 * 1024, 'x') + ".xml";
    const QString summary = ddr.summary({ { "Long.fmp12", longLink } });
    ImportHarness h;
    ASSERT_TRUE(h.open(summary));
    ASSERT_EQ(h.issueLines().size(), 1);
    const QString line = h.issueLines().first();
    EXPECT_LT(line.size(), 1000);
    // The quote is shortened and marked with an ellipsis followed by "[cut: ".
    EXPECT_TRUE(line.contains(QStringLiteral("\u2026 [cut: ")));
    ASSERT_EQ(h.alerts.shown().size(), 1);
    // The alert's informative text is bounded too, below 1000 characters.
    EXPECT_LT(h.alerts.shown().first().informative.size(), 1000);
}

TEST(HostileDDRs, HugeReportsAreReadInChunksNotWhole)
{
    // Sparse files: they take no room on disk, and reading them whole, four
    // in parallel, would need 12 GB.
    DDRFolder ddr;
    QList<Link> files;
    for (int i = 0; i < 4; ++i) {
        const QByteArray name = "Huge" + QByteArray::number(i);
        QFile report(ddr.path(QString::fromLatin1(name + "_fmp12.xml")));
        ASSERT_TRUE(report.open(QIODevice::WriteOnly));
        // qint64(3) << 30 is 3,221,225,472 bytes, all zero, so parsing fails on each file.
        ASSERT_TRUE(report.resize(qint64(3) << 30));
        files.append({ name + ".fmp12", ".//" + name + "_fmp12.xml" });
    }
    ImportHarness h;
    ASSERT_TRUE(h.open(ddr.summary(files)));
    // Four failing huge reports still end in one completion, each file damaged with a parse issue.
    ASSERT_EQ(h.done, 1);
    for (int i = 0; i < 4; ++i) {
        const QString name = QStringLiteral("Huge") + QString::number(i);
        expectDamagedWithIssue(h, name + QStringLiteral(".fmp12"),
            name + QStringLiteral("_fmp12.xml ISSUE: File could not be parsed as XML: "));
    }
}
