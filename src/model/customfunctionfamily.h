#pragma once

#include "model/xmldocument.h"

#include <QtCore/QMap>
#include <QtCore/QString>

namespace vantrel {

// Custom functions by name.
using CustomFunctionMap = QMap<QString, XmlNode>;

// Custom function names are compared as FileMaker resolves them: without
// the blanks around a call and without regard to letter case. Every list of
// custom functions (calls, callers, family, unreferenced) uses this key.
QString functionNameKey(const QString &name);

// The given family extended by every custom function of the same file that is
// connected to `function` through calls, in either direction and over any
// number of steps. A call is a "CustomFunctionRef" chunk of a function's
// DisplayCalculation whose text names the called function by
// `functionNameKey`; where several functions share a key the first in the
// catalog is the one called. Each function is stored under its name
// attribute. A name already in the family (by `functionNameKey`) is not
// visited again, so the given family also records what needs no visit.
CustomFunctionMap customFunctionFamily(const XmlNode &function, CustomFunctionMap family);

// The family of `function` including itself, in the order the functions were
// found: the function first, then depth first along calls, callees before
// callers, each in document order.
XmlNodeList customFunctionFamilyNodes(const XmlNode &function);

} // namespace vantrel
