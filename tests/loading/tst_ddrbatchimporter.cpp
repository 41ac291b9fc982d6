/*
 * Tests DDRBatchImporter, which takes the summary's path in fileFolderTargetPath and the records
 * in xmlFileDataArrayToImport. It loads each record's report through its link, parses it, and
 * fills the document, byte size and relationship maps. run() calls its completion once on the main
 * thread, while runAndWait() needs no event loop. Records that cannot be used keep a reason in
 * loadReasons() and add one line each to importXMLIssueLog(), joined by '\r' in record order. The
 * cases cover reports that are broken, missing, outside the summary's folder, already loaded or
 * listed twice, as well as real sample DDRs.
 */
#include "common/testpaths.h"
#include "loading/ddrbatchimporter.h"
#include "model/xpathhelpers.h"
#include "platform/dispatch.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

using namespace vantrel;

namespace {

// Spins the event loop until done(); the limit only guards against a hang.
template<typename F>
bool processEventsUntil(F done)
{
    QElapsedTimer timer;
    timer.start();
    // The limit is 60000 ms of wall time, checked between 10 ms rounds of event processing.
    while (!done() && timer.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // done() is asked again, so a completion arriving in the last round still counts as success.
    return done();
}

// Filled in by the completion callback, so the test can check how often it ran and on which
// thread.
struct Completion {
    int calls = 0;
    bool onMain = false;
};

// The callback captures completion by reference, so the caller's object must outlive the run. A
// fatal ASSERT inside this void helper returns only from the helper, and the caller goes on to its
// own checks.
void runToCompletion(const DDRBatchImporterPtr &importer, Completion &completion)
{
    importer->run([&completion] {
        ++completion.calls;
        completion.onMain = Dispatch::isMainThread();
    });
    ASSERT_TRUE(processEventsUntil([&] { return completion.calls > 0; }));
    // One more round flushes events queued after the first call, so a second call of the
    // completion would show up in calls.
    QCoreApplication::processEvents();
}

// Makes a bare record as the summary would list it. filePath is fixed at "/db/", yet the reports
// in these tests are found under the summary's folder.
XMLFileDataPtr record(const QString &name, const QString &link)
{
    auto file = XMLFileData::create();
    file->fileName = name;
    file->fileLink = link;
    file->filePath = QStringLiteral("/db/");
    return file;
}

// Each report is UTF-16LE with a byte-order mark and holds one table occurrence and one
// relationship. That is why loaded maps are expected to have exactly one entry each.
QByteArray report(const char *fileName)
{
    return test::utf16leWithBom(QByteArray("<?xml version=\"1.0\"?>\n<FMPReport type=\"Report\"><File name=\"") + fileName
                                + "\"><RelationshipGraph><TableList><Table name=\"A\" baseTable=\"A\"/></TableList>"
                                  "<RelationshipList><Relationship><LeftTable name=\"A\"/><RightTable name=\"B\"/>"
                                  "</Relationship></RelationshipList></RelationshipGraph></File></FMPReport>");
}

// A failed open is only recorded as a non-fatal failure. The path is returned so callers can keep
// it for later checks.
QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    return path;
}

// The expected wording for a report that cannot be found: the path's file name, the reason, then
// the full path.
QString issue(const QString &path)
{
    return QFileInfo(path).fileName() + QStringLiteral(" ISSUE: File could not be loaded from designated location: ") + path;
}

} // namespace

TEST(DDRBatchImporter, EmptyListCompletesOnceOnTheMainThread)
{
    auto importer = DDRBatchImporter::create();
    // The summary path does not exist, yet with no records nothing is read and the run still
    // completes.
    importer->fileFolderTargetPath = QStringLiteral("/nonexistent/Summary.xml");
    Completion completion;
    runToCompletion(importer, completion);
    EXPECT_EQ(completion.calls, 1);
    EXPECT_TRUE(completion.onMain);
    EXPECT_TRUE(importer->importXMLIssueLog().isEmpty());
}

TEST(DDRBatchImporter, LoadsReportsAndTreatsEscapingLinksAsMissing)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("ddr/Sub")));
    const QString folder = root.filePath(QStringLiteral("ddr"));
    const QString good = writeFile(folder + QStringLiteral("/Good_fmp12.xml"), report("Good.fmp12"));
    const QString nested = writeFile(folder + QStringLiteral("/Sub/Nested_fmp12.xml"), report("Nested.fmp12"));
    // Present on disk but not XML, so it fails at parsing rather than at loading.
    writeFile(folder + QStringLiteral("/Broken_fmp12.xml"), "not xml at all");
    // Well-formed reports outside the summary's folder must never be read.
    const QString outside = writeFile(root.filePath(QStringLiteral("Outside_fmp12.xml")), report("Outside.fmp12"));

    // Links use the ".//" spelling of DDR summaries and resolve against the summary's folder;
    // Nested takes a subfolder before the ".//".
    const auto goodFile = record(QStringLiteral("Good.fmp12"), QStringLiteral(".//Good_fmp12.xml"));
    const auto nestedFile = record(QStringLiteral("Nested.fmp12"), QStringLiteral("Sub/.//Nested_fmp12.xml"));
    const auto brokenFile = record(QStringLiteral("Broken.fmp12"), QStringLiteral(".//Broken_fmp12.xml"));
    const auto missingFile = record(QStringLiteral("Missing.fmp12"), QStringLiteral(".//Missing_fmp12.xml"));
    // "../" climbs out of the summary's folder.
    const auto escapingFile = record(QStringLiteral("Outside.fmp12"), QStringLiteral(".//../Outside_fmp12.xml"));
    // An absolute path to a well-formed report outside the folder is refused the same way as a
    // climbing link.
    const auto absoluteFile = record(QStringLiteral("Absolute.fmp12"), outside);
    // Already loaded: not read again, but its size is refreshed from its link.
    const auto preloadedFile = record(QStringLiteral("Preloaded.fmp12"), QStringLiteral(".//Good_fmp12.xml"));
    // A minimal document whose identity is compared later to prove it was not replaced.
    const XmlDocument preloaded = *XmlDocument::parse(QByteArray("<FMPReport type=\"Report\"/>")).document;
    preloadedFile->xmlDocument = preloaded;

    auto importer = DDRBatchImporter::create();
    importer->fileFolderTargetPath = folder + QStringLiteral("/Summary.xml");
    // goodFile appears twice as the same pointer. It adds neither a reason nor an issue line, as
    // the counts of four below show.
    importer->xmlFileDataArrayToImport = {goodFile, nestedFile, brokenFile, missingFile,
                                          escapingFile, absoluteFile, preloadedFile, goodFile};
    Completion completion;
    runToCompletion(importer, completion);
    EXPECT_EQ(completion.calls, 1);
    EXPECT_TRUE(completion.onMain);

    for (const auto &loaded : {goodFile, nestedFile}) {
        ASSERT_TRUE(loaded->xmlDocument.has_value()) << loaded->fileName.toStdString();
        // The root's first element child is the File element, whose name attribute must equal the
        // record's file name.
        EXPECT_EQ(attributeValue(loaded->xmlDocument->rootElement().elementChildren().value(0), "name"), loaded->fileName);
        EXPECT_EQ(loaded->tableOccurrenceRelationshipMap->tableOccurrenceMapArray.size(), 1);
        EXPECT_EQ(loaded->tableOccurrenceRelationshipMap->relationshipMapArray.size(), 1);
    }
    EXPECT_EQ(goodFile->byteSize, QFileInfo(good).size());
    EXPECT_EQ(nestedFile->byteSize, QFileInfo(nested).size());

    // Each file left without a report keeps the reason, in the words of its
    // issue line.
    const QString outsideReason = QStringLiteral("File link leaves the summary's folder and was not read");
    for (const auto &[failed, reason] : {std::pair{brokenFile, QStringLiteral("File could not be parsed as XML")},
             std::pair{missingFile, QStringLiteral("File could not be loaded from designated location")},
             std::pair{escapingFile, outsideReason}, std::pair{absoluteFile, outsideReason}}) {
        EXPECT_FALSE(failed->xmlDocument.has_value()) << failed->fileName.toStdString();
        // A failed record keeps a byte size of 0. It still has a relationship map, which is
        // dereferenced here and found empty.
        EXPECT_EQ(failed->byteSize, 0);
        EXPECT_TRUE(failed->tableOccurrenceRelationshipMap->relationshipMapArray.isEmpty());
        // Reasons are keyed by the record's raw pointer.
        EXPECT_EQ(importer->loadReasons().value(failed.get()), reason) << failed->fileName.toStdString();
    }
    // Exactly four: Good, Nested and Preloaded have no reason.
    EXPECT_EQ(importer->loadReasons().size(), 4);

    ASSERT_TRUE(preloadedFile->xmlDocument.has_value());
    EXPECT_EQ(preloadedFile->xmlDocument->identity(), preloaded.identity());
    // The size is that of Good_fmp12.xml, because the preloaded record's link points there.
    EXPECT_EQ(preloadedFile->byteSize, QFileInfo(good).size());

    // One line per file that could not be used, worded as the window's
    // import words it, in the order of the records however the parallel
    // loads finished.
    const QStringList lines = importer->importXMLIssueLog().split(QLatin1Char('\r'));
    ASSERT_EQ(lines.size(), 4) << importer->importXMLIssueLog().toStdString();
    // The parser's detail after " (" varies, so only the start of the Broken line is compared.
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("Broken_fmp12.xml ISSUE: File could not be parsed as XML: ") + folder
                                       + QStringLiteral("/Broken_fmp12.xml (")))
        << lines.at(0).toStdString();
    // The Missing line quotes the resolved path in the folder. The two lines for links leaving the
    // folder start with the record's file name and quote the link as the record gave it.
    EXPECT_EQ(lines.mid(1),
              (QStringList{issue(folder + QStringLiteral("/Missing_fmp12.xml")),
                           QStringLiteral("Outside.fmp12 ISSUE: ") + outsideReason + QStringLiteral(": .//../Outside_fmp12.xml"),
                           QStringLiteral("Absolute.fmp12 ISSUE: ") + outsideReason + QStringLiteral(": ") + outside}));
}

TEST(DDRBatchImporter, LoadsARealDDRWithItsRelationshipMaps)
{
    VANTREL_REQUIRE_DDR_SAMPLES();
    // The sample DDR's summary is parsed here, and its records are built from it by
    // xmlFileDataListFromSummary.
    const QString folder = test::ddrSamplesDir() + QStringLiteral("/fmpvc/test_2/fmp_ddr");
    QFile summaryFile(folder + QStringLiteral("/Summary.xml"));
    ASSERT_TRUE(summaryFile.open(QIODevice::ReadOnly));
    const auto summary = XmlDocument::parse(summaryFile.readAll());
    ASSERT_TRUE(summary.ok());

    auto importer = DDRBatchImporter::create();
    importer->fileFolderTargetPath = summaryFile.fileName();
    importer->xmlFileDataArrayToImport = xmlFileDataListFromSummary(summary.document->node());
    ASSERT_EQ(importer->xmlFileDataArrayToImport.size(), 1);
    Completion completion;
    runToCompletion(importer, completion);

    const XMLFileDataPtr movies = importer->xmlFileDataArrayToImport.front();
    ASSERT_TRUE(movies->xmlDocument.has_value());
    // The byte size equals the on-disk size of the report behind the link.
    EXPECT_EQ(movies->byteSize, QFileInfo(folder + QStringLiteral("/Movies_fmp12.xml")).size());
    // Two relationships and two file references are what this sample report holds.
    EXPECT_EQ(movies->tableOccurrenceRelationshipMap->relationshipMapArray.size(), 2);
    EXPECT_EQ(movies->tableOccurrenceRelationshipMap->fileReferenceMapArray.size(), 2);
    EXPECT_TRUE(importer->importXMLIssueLog().isEmpty());
}

TEST(DDRBatchImporter, RealDDRWithAMissingReportWithoutEventLoop)
{
    VANTREL_REQUIRE_DDR_SAMPLES();
    const QString folder = test::ddrSamplesDir() + QStringLiteral("/fmRouter/DDR");
    QFile summaryFile(folder + QStringLiteral("/Summary.xml"));
    ASSERT_TRUE(summaryFile.open(QIODevice::ReadOnly));
    const auto summary = XmlDocument::parse(summaryFile.readAll());
    ASSERT_TRUE(summary.ok());

    auto importer = DDRBatchImporter::create();
    importer->fileFolderTargetPath = summaryFile.fileName();
    importer->xmlFileDataArrayToImport = xmlFileDataListFromSummary(summary.document->node());
    // Runs to the end on this thread, with no event loop to spin.
    importer->runAndWait();

    const XMLFileDataList files = importer->xmlFileDataArrayToImport;
    ASSERT_EQ(files.size(), 2);
    ASSERT_TRUE(files[0]->xmlDocument.has_value());
    EXPECT_GT(files[0]->byteSize, 0);
    EXPECT_FALSE(files[1]->xmlDocument.has_value());
    // The second listed report is absent from the sample folder, so the log is exactly its one
    // issue line.
    EXPECT_EQ(importer->importXMLIssueLog(), issue(folder + QStringLiteral("/03_DV_AI_Playground_fmp12.xml")));
}

TEST(DDRBatchImporter, IssueLinesFollowTheRecordsOnEveryRun)
{
    // Five files, four of them not usable for different reasons (each takes
    // its own time), listed out of alphabetical order. Run after run the
    // lines come in the summary's order.
    const QString summaryPath = test::fixturePath(QStringLiteral("probe/order/Summary.xml"));
    QFile summaryFile(summaryPath);
    ASSERT_TRUE(summaryFile.open(QIODevice::ReadOnly));
    const auto summary = XmlDocument::parse(summaryFile.readAll());
    ASSERT_TRUE(summary.ok());
    // The expected starts in record order. A record linking to the summary itself is named by its
    // report file, while the one whose link leaves the folder is named by its record's file name.
    const QStringList openings{QStringLiteral("Zeta_fmp12.xml ISSUE: File could not be loaded"),
                               QStringLiteral("Summary.xml ISSUE: File is a DDR summary"),
                               QStringLiteral("Alpha.fmp12 ISSUE: File link leaves the summary's folder"),
                               QStringLiteral("Beta_fmp12.xml ISSUE: File could not be loaded")};
    // Twenty fresh importers, because loads finishing in a different order from run to run would
    // show up as reordered lines.
    for (int run = 0; run < 20; ++run) {
        auto importer = DDRBatchImporter::create();
        importer->fileFolderTargetPath = summaryPath;
        importer->xmlFileDataArrayToImport = xmlFileDataListFromSummary(summary.document->node());
        importer->runAndWait();
        const QStringList lines = importer->importXMLIssueLog().split(QLatin1Char('\r'));
        ASSERT_EQ(lines.size(), openings.size()) << importer->importXMLIssueLog().toStdString();
        // The first mismatch stops the test and names the run it happened in.
        for (qsizetype i = 0; i < lines.size(); ++i)
            ASSERT_TRUE(lines.at(i).startsWith(openings.at(i))) << "run " << run << ": " << lines.at(i).toStdString();
    }
}
