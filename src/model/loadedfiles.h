#pragma once

#include "model/xmlfiledata.h"

#include <QtCore/QString>

namespace vantrel {

// The report file name of the node's file ("/FMPReport/File/@name").
QString reportFileName(const XmlNode &node);

// The summary link under which a file's report is listed, rebuilt from the
// file's name the way FileMaker names reports: ".//" + name with every "."
// as "_" + ".xml".
QString fileLinkForFileName(const QString &fileName);

// The database files of one loaded DDR and the look-ups every analysis makes
// in them. A QueryController owns one and is its only writer: records are
// added on the main thread, between requests, as the import finishes each
// load. The components the controller owns are handed a const reference when
// they are made and only read it, so a parallel section never sees a change.
class LoadedFiles
{
public:
    // The view of a component made without an engine: no files.
    static const LoadedFiles &none();

    // One record per database file, in the order the loads finished (which
    // varies from run to run; readers sort as they need).
    const XMLFileDataList &xmlFileDataArray() const { return m_files; }

    // The loaded file whose report holds the node (found by the node's
    // document), or none.
    XMLFileDataPtr fileDataForNode(const XmlNode &node) const;
    // The first loaded file of that name in summary order, or none.
    XMLFileDataPtr fileDataForName(const QString &fileName) const;
    // The loaded files with a parsed report, largest first.
    XMLFileDataList filesLargestFirst() const;
    // The summary link of the loaded file whose report holds the node; for a
    // node of no loaded file, the link rebuilt from its report's file name.
    QString fileLinkForNode(const XmlNode &node) const;
    // The summary link of the loaded file of that name, or the rebuilt link.
    QString fileLinkForLoadedFileName(const QString &fileName) const;

    void append(const XMLFileDataPtr &file) { m_files.append(file); }
    void assign(const XMLFileDataList &files) { m_files = files; }
    void clear() { m_files.clear(); }

private:
    XMLFileDataList m_files;
};

} // namespace vantrel
