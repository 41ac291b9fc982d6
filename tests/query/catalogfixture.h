#pragma once

#include "common/loadedddr.h"
#include "common/testpaths.h"
#include "model/xpathhelpers.h"
#include "query/querycontroller.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStringList>

// Shared by the catalog tests: the loaded fixture DDR of tests/fixtures/catalogs
// and small in-memory controllers.
namespace vantrel::test {

inline QueryControllerPtr shopController()
{
    static const QueryControllerPtr controller
        = loadDDRIntoController(fixturePath(QStringLiteral("catalogs/Summary.xml")));
    return controller;
}

inline XmlNode shopRoot()
{
    const XMLFileDataPtr file = shopController()->fileDataForName(QStringLiteral("Shop.fmp12"));
    return file && file->xmlDocument ? file->xmlDocument->node() : XmlNode();
}

// The first element of `catalogPath` (an absolute path such as
// "/FMPReport/File/ScriptCatalog/Script") whose name is `name`.
inline XmlNode shopElementNamed(const QString &catalogPath, const QString &name)
{
    return xpathFirstNode(
        shopRoot(), catalogPath + QStringLiteral("[@name=") + xpathLiteral(name) + QStringLiteral("]"));
}

// A controller over reports given as UTF-8 text, one record per report with
// the given file name and byte size (the size orders them largest first).
struct InMemoryFile {
    QString fileName;
    QByteArray xml;
    qint64 byteSize = 0;
};

inline QueryControllerPtr controllerForReports(const QList<InMemoryFile> &reports)
{
    auto controller = QueryController::create();
    for (const InMemoryFile &report : reports) {
        auto file = XMLFileData::create();
        file->fileName = report.fileName;
        file->xmlDocument = XmlDocument::parse(report.xml).document;
        file->byteSize = report.byteSize;
        controller->appendXMLFileData(file);
    }
    return controller;
}

// Summaries of the real DDR exports present beside the repository.
inline QStringList realSampleSummaries()
{
    const QString root = ddrSamplesDir();
    if (root.isEmpty())
        return {};
    QStringList summaries;
    for (const QString &relative :
        { QStringLiteral("fmpvc/test_1/fmp_ddr/Summary.xml"), QStringLiteral("fmpvc/test_2/fmp_ddr/Summary.xml"),
            QStringLiteral("fmpvc/test_9/fmp_ddr/Summary.xml"), QStringLiteral("fmpvc/test_10/fmp_ddr/Summary.xml"),
            QStringLiteral("chiv-lib/complete_2017-11-18_7099e53/DDR/Summary.xml"),
            QStringLiteral("chiv-lib/truncated_HEAD_a0bfc24/DDR/Summary.xml"),
            QStringLiteral("fmRouter/DDR/Summary.xml") }) {
        const QString path = QDir(root).filePath(relative);
        if (QFile::exists(path))
            summaries.append(path);
    }
    return summaries;
}

} // namespace vantrel::test
