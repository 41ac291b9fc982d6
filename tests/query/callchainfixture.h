#pragma once

#include "common/loadedddr.h"
#include "common/testpaths.h"
#include "model/xpathhelpers.h"
#include "query/querycontroller.h"

// The script-call fixture of tests/fixtures/callchain, loaded fresh for each
// caller (the pre-cache lives with its controller).
namespace vantrel::test {

inline QueryControllerPtr callChainController(const QString &summary = QStringLiteral("Summary.xml"))
{
    return loadDDRIntoController(fixturePath(QStringLiteral("callchain/") + summary));
}

// The script named `name` in the report of the summary file `fileName`
// (top level or in a folder).
inline XmlNode callChainScript(const QueryControllerPtr &controller, const QString &fileName, const QString &name)
{
    const XMLFileDataPtr file = controller->fileDataForName(fileName);
    if (!file || !file->xmlDocument)
        return {};
    // The definition, not a step's reference to it, which may come first.
    const QString named = QStringLiteral("[@name=") + xpathLiteral(name) + QStringLiteral("]");
    return xpathFirstNode(file->xmlDocument->node(),
        QStringLiteral("/FMPReport/File/ScriptCatalog/Script") + named
            + QStringLiteral(" | /FMPReport/File/ScriptCatalog//Group/Script") + named);
}

} // namespace vantrel::test
