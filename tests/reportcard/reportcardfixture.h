#pragma once

#include "common/loadedddr.h"
#include "query/querycontroller.h"
#include "reportcard/reportcardaggregator.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QLocale>

#include <gtest/gtest.h>

// Shared by the report card tests: in-memory solutions and a fixed locale,
// so figures read the same on every machine.
namespace vantrel::test {

class ReportCardTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    static void TearDownTestSuite() { QLocale::setDefault(QLocale::c()); }
};

struct ReportFile {
    QString fileName; // the summary's name of the file
    QByteArray xml;
};

inline QueryControllerPtr reportCardController(const QList<ReportFile> &files)
{
    auto controller = QueryController::create();
    qint64 size = 1000;
    for (const ReportFile &report : files) {
        auto file = XMLFileData::create();
        file->fileName = report.fileName;
        file->xmlDocument = XmlDocument::parse(report.xml).document;
        file->byteSize = size--;
        controller->appendXMLFileData(file);
    }
    return controller;
}

inline XmlNodeList reportRoots(const QueryControllerPtr &controller)
{
    XmlNodeList roots;
    for (const XMLFileDataPtr &file : controller->xmlFileDataArray()) {
        if (file->xmlDocument)
            roots.append(file->xmlDocument->node());
    }
    return roots;
}

// A minimal report of one file.
inline QByteArray minimalReport(const QString &fileName, const QByteArray &body = {})
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<FMPReport type=\"Report\" version=\"19.4.1\" creationDate=\"1/2/2024\" "
                             "creationTime=\"10:11:12\">\n<File name=\"")
        + fileName.toHtmlEscaped().toUtf8() + QByteArrayLiteral("\">\n") + body
        + QByteArrayLiteral("</File>\n</FMPReport>\n");
}

// The document as indented JSON with sorted keys, for goldens and messages.
inline QString indentedJSON(const QVariantMap &document)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(document)).toJson(QJsonDocument::Indented));
}

} // namespace vantrel::test
