#pragma once

#include "model/xmldocument.h"

#include <QtCore/QString>

namespace vantrel {

// Whether the node lies in a disabled script step: the enable attribute of
// its outermost Step ancestor-or-self that has one (the first such attribute
// in document order) is "False". Outside steps: false.
bool liesInDisabledStep(const XmlNode &node);

// The nearest ancestor element named `name`, the node itself included, or a
// null node.
XmlNode nearestElementNamed(const XmlNode &node, const char *name);

// The text without its line comments: each "//" up to, not including, the
// next carriage return or line feed is removed, so an empty comment line never
// takes the next line with it.
QString textWithoutLineComments(const QString &text);

// True when the text holds nothing but white space and line breaks.
bool isBlankText(const QString &text);

} // namespace vantrel
