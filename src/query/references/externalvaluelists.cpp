#include "query/references/references.h"

#include "query/querycontroller.h"

#include "query/references/referencesupport.h"

namespace vantrel {

// Keyed by the summary link of the file each external definition draws from
// (the data source's link with ".//" in front), so a value list's own file
// finds its entry by its record's link whatever dots or folders it holds. A
// data source missing from its file's catalog files its definition under the
// empty key.
QMap<QString, XmlNodeList> References::buildUniversalExternalValueListReferenceList()
{
    std::call_once(m_universalExternalValueListReferenceListOnce, [this] {
        QMap<QString, XmlNodeList> references;
        for (const XMLFileDataPtr &file : m_files.filesLargestFirst()) {
            const XmlNode root = file->xmlDocument->node();
            for (const XmlNode &valueList : xpathNodes(root, "//ValueList[Source/@value='External']")) {
                const QString sourceID = xpathFirstStringValue(valueList, "./External/FileReference/@id");
                const QString sourceName = xpathFirstStringValue(valueList, "./External/FileReference/@name");
                const QString link = xpathFirstStringValue(root,
                    QStringLiteral("FMPReport/File/ExternalDataSourcesCatalog/FileReference")
                        + idAndNamePredicate(sourceID, sourceName) + QStringLiteral("/@link"));
                references[link.isEmpty() ? QString() : QStringLiteral(".//") + link].append(valueList);
            }
        }
        m_universalExternalValueListReferenceList = std::move(references);
    });
    return *m_universalExternalValueListReferenceList;
}

bool References::hasUniversalExternalValueListReferenceList() const
{
    return m_universalExternalValueListReferenceList.has_value();
}

} // namespace vantrel
