#pragma once

#include "common/loadedddr.h"
#include "common/testpaths.h"
#include "model/xpathhelpers.h"
#include "query/querycontroller.h"

// The three-file DDR of tests/fixtures/references (Invoices, Sales and
// Data.v2 in a sub-folder), loaded once for the reference tests.
namespace vantrel::test {

inline QueryControllerPtr referencesController()
{
    static const QueryControllerPtr controller
        = loadDDRIntoController(fixturePath(QStringLiteral("references/Summary.xml")));
    return controller;
}

inline XmlNode referencesRoot(const QString &fileName)
{
    const XMLFileDataPtr file = referencesController()->fileDataForName(fileName);
    return file && file->xmlDocument ? file->xmlDocument->node() : XmlNode();
}

inline XmlNode invoicesRoot() { return referencesRoot(QStringLiteral("Invoices.fmp12")); }
inline XmlNode salesRoot() { return referencesRoot(QStringLiteral("Sales.fmp12")); }
inline XmlNode dataRoot() { return referencesRoot(QStringLiteral("Data.v2.fmp12")); }

// The first node of an absolute XPath in a root.
inline XmlNode nodeAt(const XmlNode &root, const char *xpath) { return xpathFirstNode(root, xpath); }

inline QString fileNameOf(const XmlNode &node) { return xpathFirstStringValue(node, "/FMPReport/File/@name"); }

} // namespace vantrel::test
