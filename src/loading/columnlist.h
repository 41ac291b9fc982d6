#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantMap>

#include <optional>

namespace vantrel {

// Reads an XML property list (dict, array, string, integer, real, true,
// false) into Qt values. None when the text is not a well-formed property
// list. No DTD or external entity is ever loaded.
std::optional<QVariant> readPropertyList(const QByteArray &xml);

// The column list of the DDR window's table: the "Columns" list of the
// property list resource "TableViewColumnList", one dictionary per column
// ("Identifier", "Title", "CellType", "KeyPath", optional "ValueTransformer").
// None when the resource is missing, unreadable, or "Columns" is not a list of
// dictionaries.
std::optional<QList<QVariantMap>> readTableColumnList(const QByteArray &xml);
std::optional<QList<QVariantMap>> loadTableColumnListResource();
// The bundled column list, read once per process; empty when it cannot be read.
// Every new document's query controller starts with it, so pages built without
// a window carry the same "Metadata" table as the window's.
const QList<QVariantMap> &bundledTableColumns();

// The resource's place in the program's resources.
inline const QString kTableColumnListResource = QStringLiteral(":/engine/TableViewColumnList.plist");

} // namespace vantrel
