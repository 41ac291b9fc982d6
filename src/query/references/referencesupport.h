#pragma once

#include "model/customfunctionfamily.h"
#include "model/xmlfiledata.h"
#include "model/xpathhelpers.h"

#include <QtCore/QString>

// Small pieces the reference families share.
namespace vantrel {

class QueryController;

// "@attribute=literal".
inline QString attributeEquals(const char *attribute, const QString &value)
{
    return QLatin1Char('@') + QLatin1String(attribute) + QLatin1Char('=') + xpathLiteral(value);
}

// "[@id=I and @name=N]", both written as literals.
inline QString idAndNamePredicate(const QString &id, const QString &name)
{
    return QLatin1Char('[') + attributeEquals("id", id) + QStringLiteral(" and ") + attributeEquals("name", name)
        + QLatin1Char(']');
}

// The report file name of the node's file ("/FMPReport/File/@name").
inline QString reportFileName(const XmlNode &node) { return xpathFirstStringValue(node, "/FMPReport/File/@name"); }

// The summary link under which a file's report is listed, rebuilt from the
// file's name the way FileMaker names reports: ".//" + name with every "."
// as "_" + ".xml".
inline QString fileLinkForFileName(const QString &fileName)
{
    return QStringLiteral(".//") + QString(fileName).replace(QLatin1Char('.'), QLatin1Char('_'))
        + QStringLiteral(".xml");
}

} // namespace vantrel
