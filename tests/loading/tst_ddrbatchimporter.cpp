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
    while (!done() && timer.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

struct Completion {
    int calls = 0;
    bool onMain = false;
};

void runToCompletion(const DDRBatchImporterPtr &importer, Completion &completion)
{
    importer->run([&completion] {
        ++completion.calls;
        completion.onMain = Dispatch::isMainThread();
    });
    ASSERT_TRUE(processEventsUntil([&] { return completion.calls > 0; }));
    QCoreApplication::processEvents();
}

XMLFileDataPtr record(const QString &name, const QString &link)
{
    auto file = XMLFileData::create();
    file->fileName = name;
    file->fileLink = link;
    file->filePath = QStringLiteral("/db/");
    return file;
}

QByteArray report(const char *fileName)
{
    return test::utf16leWithBom(QByteArray("<?xml version=\"1.0\"?>\n<FMPReport type=\"Report\"><File name=\"") + fileName
                                + "\"><RelationshipGraph><TableList><Table name=\"A\" baseTable=\"A\"/></TableList>"
                                  "<RelationshipList><Relationship><LeftTable name=\"A\"/><RightTable name=\"B\"/>"
                                  "</Relationship></RelationshipList></RelationshipGraph></File></FMPReport>");
}

QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    return path;
}

QStringList sortedLines(const QString &log)
{
    QStringList lines = log.split(QLatin1Char('\r'));
    lines.sort();
    return lines;
}

QString issue(const QString &path)
{
    return QFileInfo(path).fileName() + QStringLiteral(" ISSUE: File could not be loaded from designated location: ") + path;
}

} // namespace

TEST(DDRBatchImporter, EmptyListCompletesOnceOnTheMainThread)
{
    auto importer = DDRBatchImporter::create();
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
    writeFile(folder + QStringLiteral("/Broken_fmp12.xml"), "not xml at all");
    // Well-formed reports outside the summary's folder must never be read.
    const QString outside = writeFile(root.filePath(QStringLiteral("Outside_fmp12.xml")), report("Outside.fmp12"));

    const auto goodFile = record(QStringLiteral("Good.fmp12"), QStringLiteral(".//Good_fmp12.xml"));
    const auto nestedFile = record(QStringLiteral("Nested.fmp12"), QStringLiteral("Sub/.//Nested_fmp12.xml"));
    const auto brokenFile = record(QStringLiteral("Broken.fmp12"), QStringLiteral(".//Broken_fmp12.xml"));
    const auto missingFile = record(QStringLiteral("Missing.fmp12"), QStringLiteral(".//Missing_fmp12.xml"));
    const auto escapingFile = record(QStringLiteral("Outside.fmp12"), QStringLiteral(".//../Outside_fmp12.xml"));
    const auto absoluteFile = record(QStringLiteral("Absolute.fmp12"), outside);
    // Already loaded: not read again, but its size is refreshed from its link.
    const auto preloadedFile = record(QStringLiteral("Preloaded.fmp12"), QStringLiteral(".//Good_fmp12.xml"));
    const XmlDocument preloaded = *XmlDocument::parse(QByteArray("<FMPReport type=\"Report\"/>")).document;
    preloadedFile->xmlDocument = preloaded;

    auto importer = DDRBatchImporter::create();
    importer->fileFolderTargetPath = folder + QStringLiteral("/Summary.xml");
    importer->xmlFileDataArrayToImport = {goodFile, nestedFile, brokenFile, missingFile,
                                          escapingFile, absoluteFile, preloadedFile, goodFile};
    Completion completion;
    runToCompletion(importer, completion);
    EXPECT_EQ(completion.calls, 1);
    EXPECT_TRUE(completion.onMain);

    for (const auto &loaded : {goodFile, nestedFile}) {
        ASSERT_TRUE(loaded->xmlDocument.has_value()) << loaded->fileName.toStdString();
        EXPECT_EQ(attributeValue(loaded->xmlDocument->rootElement().elementChildren().value(0), "name"), loaded->fileName);
        EXPECT_EQ(loaded->tableOccurrenceRelationshipMap->tableOccurrenceMapArray.size(), 1);
        EXPECT_EQ(loaded->tableOccurrenceRelationshipMap->relationshipMapArray.size(), 1);
    }
    EXPECT_EQ(goodFile->byteSize, QFileInfo(good).size());
    EXPECT_EQ(nestedFile->byteSize, QFileInfo(nested).size());

    for (const auto &failed : {brokenFile, missingFile, escapingFile, absoluteFile}) {
        EXPECT_FALSE(failed->xmlDocument.has_value()) << failed->fileName.toStdString();
        EXPECT_EQ(failed->byteSize, 0);
        EXPECT_TRUE(failed->tableOccurrenceRelationshipMap->relationshipMapArray.isEmpty());
    }

    ASSERT_TRUE(preloadedFile->xmlDocument.has_value());
    EXPECT_EQ(preloadedFile->xmlDocument->identity(), preloaded.identity());
    EXPECT_EQ(preloadedFile->byteSize, QFileInfo(good).size());

    // One line per file that could not be read, none for the one that did not
    // parse; the order follows the parallel work.
    const QString log = importer->importXMLIssueLog();
    EXPECT_FALSE(log.startsWith(QLatin1Char('\r')));
    EXPECT_FALSE(log.endsWith(QLatin1Char('\r')));
    QStringList expected{issue(folder + QStringLiteral("/Missing_fmp12.xml")),
                         issue(folder + QStringLiteral("/../Outside_fmp12.xml")), issue(folder + QLatin1Char('/') + outside)};
    expected.sort();
    EXPECT_EQ(sortedLines(log), expected);
}

TEST(DDRBatchImporter, LoadsARealDDRWithItsRelationshipMaps)
{
    VANTREL_REQUIRE_DDR_SAMPLES();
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
    EXPECT_EQ(movies->byteSize, QFileInfo(folder + QStringLiteral("/Movies_fmp12.xml")).size());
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
    importer->runAndWait();

    const XMLFileDataList files = importer->xmlFileDataArrayToImport;
    ASSERT_EQ(files.size(), 2);
    ASSERT_TRUE(files[0]->xmlDocument.has_value());
    EXPECT_GT(files[0]->byteSize, 0);
    EXPECT_FALSE(files[1]->xmlDocument.has_value());
    EXPECT_EQ(importer->importXMLIssueLog(), issue(folder + QStringLiteral("/03_DV_AI_Playground_fmp12.xml")));
}
