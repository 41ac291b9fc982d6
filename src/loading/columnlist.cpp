/*
 * Parses XML property lists with QXmlStreamReader into QVariant trees and takes the window table's
 * column definitions from the bundled one. readValue recurses on the element the reader stands on,
 * readPropertyList checks the plist wrapper, readTableColumnList checks the shape of the result,
 * and bundledTableColumns keeps that result for the whole process. Any unexpected element or
 * unparsable number makes the whole read give none.
 */
#include "loading/columnlist.h"

#include <QtCore/QFile>
#include <QtCore/QXmlStreamReader>

namespace vantrel {

namespace {

// Reads the value whose start element the reader stands on.
std::optional<QVariant> readValue(QXmlStreamReader &reader)
{
    // Each branch leaves the reader on the element's end, so the caller's next
    // readNextStartElement moves to the following sibling.
    const QStringView name = reader.name();
    if (name == u"string")
        return QVariant(reader.readElementText());
    if (name == u"integer") {
        bool ok = false;
        // Text such as " 42 " is trimmed and read; "4.2" fails here and makes the whole list
        // unreadable.
        const qlonglong value = reader.readElementText().trimmed().toLongLong(&ok);
        return ok ? std::optional<QVariant>(QVariant(value)) : std::nullopt;
    }
    if (name == u"real") {
        bool ok = false;
        const double value = reader.readElementText().trimmed().toDouble(&ok);
        return ok ? std::optional<QVariant>(QVariant(value)) : std::nullopt;
    }
    if (name == u"true" || name == u"false") {
        const bool value = name == u"true";
        reader.skipCurrentElement();
        return QVariant(value);
    }
    if (name == u"array") {
        QVariantList list;
        // Nested values recurse; one bad element fails the whole array instead of being skipped.
        while (reader.readNextStartElement()) {
            std::optional<QVariant> value = readValue(reader);
            if (!value)
                return std::nullopt;
            list.append(*value);
        }
        return QVariant(list);
    }
    if (name == u"dict") {
        QVariantMap map;
        while (reader.readNextStartElement()) {
            // Children must alternate key then value: a value with no key before it, or a key as
            // the last child, gives none.
            if (reader.name() != u"key")
                return std::nullopt;
            const QString key = reader.readElementText();
            if (!reader.readNextStartElement())
                return std::nullopt;
            std::optional<QVariant> value = readValue(reader);
            if (!value)
                return std::nullopt;
            map.insert(key, *value);
        }
        return QVariant(map);
    }
    return std::nullopt;
}

} // namespace

std::optional<QVariant> readPropertyList(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    if (!reader.readNextStartElement() || reader.name() != u"plist")
        return std::nullopt;
    if (!reader.readNextStartElement())
        return std::nullopt;
    std::optional<QVariant> value = readValue(reader);
    // hasError reports malformed XML met while reading, so a value is returned only from text the
    // reader accepted.
    if (!value || reader.hasError())
        return std::nullopt;
    return value;
}

std::optional<QList<QVariantMap>> readTableColumnList(const QByteArray &xml)
{
    const std::optional<QVariant> root = readPropertyList(xml);
    if (!root || root->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = root->toMap();
    // An empty root dictionary counts as unreadable.
    if (map.isEmpty())
        return std::nullopt;
    const QVariant columns = map.value(QStringLiteral("Columns"));
    if (columns.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QList<QVariantMap> entries;
    for (const QVariant &entry : columns.toList()) {
        if (entry.typeId() != QMetaType::QVariantMap)
            return std::nullopt;
        entries.append(entry.toMap());
    }
    return entries;
}

std::optional<QList<QVariantMap>> loadTableColumnListResource()
{
    QFile file(kTableColumnListResource);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return readTableColumnList(file.readAll());
}

const QList<QVariantMap> &bundledTableColumns()
{
    // A function-local static is initialised once even under concurrent first calls, so the
    // resource is read at most once; a failed read leaves an empty list for the rest of the
    // process.
    static const QList<QVariantMap> columns = loadTableColumnListResource().value_or(QList<QVariantMap>());
    return columns;
}

} // namespace vantrel
