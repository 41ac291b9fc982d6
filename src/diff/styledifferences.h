#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace vantrel {

// Whether an element of this name, under a parent of that name, holds a style
// sheet as its text: a theme's or a layout's default and custom styles, an
// object's or a conditional format's local CSS.
bool holdsStyleSheet(const QString &elementName, const QString &parentName);

// What changed between two style sheets, rule by rule and property by
// property, each a phrase naming the rule's selector and the property:
//   'rounded:normal .self' background-color changed from 'a' to 'b'
//   'rounded:normal .self' border-top-width added as '1pt'
//   'rounded:normal .self' border-top-width removed (was '1pt')
//   rule 'pop_up:normal .self' added
//   rule 'pop_up:normal .self' removed
// A selector or property that comes twice is matched by its place among its
// namesakes. Nothing when only spacing or comments differ; "rules in another
// order" when the same rules come in another order; nullopt when either text
// does not read as a style sheet.
std::optional<QStringList> styleSheetDifferences(const QString &before, const QString &after);

} // namespace vantrel
