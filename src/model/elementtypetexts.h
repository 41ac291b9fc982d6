#pragma once

#include "model/xmldocument.h"

#include <QtCore/QString>

namespace vantrel {

// The display type of a catalog field from its dataType and fieldType
// attributes ("Container", "Calculation", "Text (ESS)").
QString fieldTypeName(const QString &dataType, const QString &fieldType);

// The storage type of a field: its fieldType, or the kind of external (ESS)
// field for an "Invalid" one.
QString fieldStorageTypeName(const QString &fieldType, const QString &shadowType);

// The symbol of a relationship predicate's comparison. Mirrored reads the
// predicate from its right field, so the order comparisons turn round.
QString predicateOperatorText(const QString &op, bool mirrored);

// The readable type of a layout object from its type attribute and its
// external object's typeID.
QString layoutObjectTypeName(const QString &type, const QString &typeID);

// The database file a table occurrence of a report takes its data from, the
// empty text for a local one, or a marker when that file is not in the DDR.
// A null context gives the empty text.
QString externalDataSourceFileName(const XmlNode &context, const QString &tableOccurrenceName);

} // namespace vantrel
