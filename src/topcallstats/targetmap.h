#pragma once

#include "topcallstats/topcallstatsprovider.h"

#include <QtCore/QMap>
#include <QtCore/QString>

#include <optional>

namespace vantrel {

// The parts of a call target ("Invoices::table(130)::field definitions(5)"):
// the file name, then one part per "word(id)" section or bare word; a part
// whose parentheses do not cut it into exactly three pieces is dropped.
QList<TargetPart> targetPartsForTarget(const QString &target);

// The parts under their keys, with "FMP_TargetMAP" listing the keys in order.
// A section met again is kept under its key, "#" and its part position.
QMap<QString, QString> targetElementDictionaryForTarget(const QString &target);

// The element id a part value gives: a strict base-10 64-bit integer; none
// for "TRUE", "FALSE" or any other text.
std::optional<qint64> targetElementIdentifier(const QString &value);

// The readable form of one part: the element's name in place of its id.
QString remappedTargetPart(const TargetPart &part, bool filePart);

} // namespace vantrel
