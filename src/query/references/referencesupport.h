#pragma once

#include "model/customfunctionfamily.h"
#include "model/loadedfiles.h"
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

} // namespace vantrel
