#include "query/references/references.h"

#include "query/querycontroller.h"

#include "model/xpathhelpers.h"
#include "query/calculations/calculationvocabulary.h"

namespace vantrel {

// FileMaker localises the bracketed name of privilege set 1, the built-in
// full access set, so that name tells the interface language of the report.
QStringList References::missingReferenceMarkersForNode(const XmlNode &node)
{
    const QList<MissingReferenceLanguage> &languages = missingReferenceLanguages();
    if (languages.isEmpty())
        return {};
    const QString name = xpathFirstStringValue(node, "/FMPReport/File/PrivilegesCatalog/PrivilegeSet[@id='1']/@name")
                             .normalized(QString::NormalizationForm_C);
    for (const MissingReferenceLanguage &language : languages) {
        if (language.fullAccessName == name)
            return language.markers;
    }
    return languages.first().markers;
}

} // namespace vantrel
