#include "model/loadedfiles.h"

#include "model/xmlfiledatasort.h"
#include "model/xpathhelpers.h"

namespace vantrel {

QString reportFileName(const XmlNode &node) { return xpathFirstStringValue(node, "/FMPReport/File/@name"); }

QString fileLinkForFileName(const QString &fileName)
{
    return QStringLiteral(".//") + QString(fileName).replace(QLatin1Char('.'), QLatin1Char('_'))
        + QStringLiteral(".xml");
}

const LoadedFiles &LoadedFiles::none()
{
    static const LoadedFiles empty;
    return empty;
}

XMLFileDataPtr LoadedFiles::fileDataForNode(const XmlNode &node) const
{
    const auto *identity = node.documentIdentity();
    if (!identity)
        return {};
    for (const XMLFileDataPtr &file : m_files) {
        if (file->xmlDocument && file->xmlDocument->identity() == identity)
            return file;
    }
    return {};
}

// Among files of one name the summary's order decides, not the order in
// which the loads finished.
XMLFileDataPtr LoadedFiles::fileDataForName(const QString &fileName) const
{
    XMLFileDataPtr found;
    for (const XMLFileDataPtr &file : m_files) {
        if (file->fileName == fileName && (!found || file->summaryOrdinal < found->summaryOrdinal))
            found = file;
    }
    return found;
}

XMLFileDataList LoadedFiles::filesLargestFirst() const
{
    XMLFileDataList files;
    for (const XMLFileDataPtr &file : m_files) {
        if (file->xmlDocument && !file->xmlDocument->isNull())
            files.append(file);
    }
    sortXMLFileDataByByteSizeDescending(files);
    return files;
}

// A summary may list a report under a sub-folder, and a name with several
// dots need not give the link the rule rebuilds; the record knows its own.
QString LoadedFiles::fileLinkForNode(const XmlNode &node) const
{
    if (const XMLFileDataPtr file = fileDataForNode(node))
        return file->fileLink;
    return fileLinkForFileName(reportFileName(node));
}

// The element's file is the loaded file of that name; a name no loaded file
// carries falls back to the link its report would have.
QString LoadedFiles::fileLinkForLoadedFileName(const QString &fileName) const
{
    if (const XMLFileDataPtr file = fileDataForName(fileName)) {
        if (file->xmlDocument && !file->xmlDocument->isNull())
            return file->fileLink;
    }
    return fileLinkForFileName(fileName);
}

} // namespace vantrel
