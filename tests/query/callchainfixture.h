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
    return xpathFirstNode(file->xmlDocument->node(),
        QStringLiteral("/FMPReport/File/ScriptCatalog//Script[@name=") + xpathLiteral(name) + QStringLiteral("]"));
}

} // namespace vantrel::test
