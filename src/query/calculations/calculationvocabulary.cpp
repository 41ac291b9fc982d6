/*
 * Loads the fixed calculation vocabularies from Qt resource files. Plain name lists become
 * NFC-keyed sets, and two JSON resources give the per-language missing-reference markers and the
 * function names of each indirection category. Every accessor builds its data in a function-local
 * static on its first call, so each resource is read once and later calls share the same object. A
 * missing or unreadable resource gives empty data rather than an error.
 */
#include "query/calculations/calculationvocabulary.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace vantrel {

namespace {

// Composed form, so a name typed with a combining accent matches one stored precomposed.
QString nfc(const QString &text) { return text.normalized(QString::NormalizationForm_C); }

QJsonObject resourceJsonObject(const QString &resourcePath)
{
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Invalid JSON or a top-level array gives an empty object, so callers see no rows.
    return QJsonDocument::fromJson(file.readAll()).object();
}

QStringList jsonTexts(const QJsonValue &value)
{
    QStringList texts;
    // A value that is not an array gives no entries, and an entry that is not a string becomes an
    // empty string.
    for (const QJsonValue &entry : value.toArray())
        texts.append(entry.toString());
    return texts;
}

} // namespace

CalculationNameSet::CalculationNameSet(const QStringList &storedEntries)
    : m_storedEntryCount(storedEntries.size())
{
    m_names.reserve(storedEntries.size());
    for (const QString &entry : storedEntries)
        m_names.insert(nfc(entry));
}

bool CalculationNameSet::contains(const QString &name) const
{
    // Fast path: a name already in its stored form matches without being normalised.
    if (m_names.contains(name))
        return true;
    // Plain ASCII is already in normal form.
    for (const QChar character : name) {
        // Only a non-ASCII character can be changed by normalisation, so the first one found
        // triggers a single normalised lookup.
        if (character.unicode() > 0x7f)
            return m_names.contains(nfc(name));
    }
    return false;
}

QStringList calculationNameResourceEntries(const QString &resourcePath)
{
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList entries;
    const QString text = QString::fromUtf8(file.readAll());
    // Split on line feed only, so a carriage return before it stays in the entry. A line such as
    // "#" or "#x" without the following space is kept as a name.
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1String("# ")))
            continue;
        entries.append(line);
    }
    return entries;
}

const CalculationNameSet &allStandardFunctionNames()
{
    // C++ initialises a local static once, even with concurrent callers, so the list is read only
    // at the first call.
    static const CalculationNameSet set(
        calculationNameResourceEntries(QStringLiteral(":/engine/StandardFunctionNames.txt")));
    return set;
}

const CalculationNameSet &frenchGetParameterNames()
{
    static const CalculationNameSet set(
        calculationNameResourceEntries(QStringLiteral(":/engine/FrenchGetParameterNames.txt")));
    return set;
}

const CalculationNameSet &germanGetParameterNames()
{
    static const CalculationNameSet set(
        calculationNameResourceEntries(QStringLiteral(":/engine/GermanGetParameterNames.txt")));
    return set;
}

const CalculationNameSet &getParameterNames()
{
    static const CalculationNameSet set(
        calculationNameResourceEntries(QStringLiteral(":/engine/GetParameterNames.txt")));
    return set;
}

const QList<MissingReferenceLanguage> &missingReferenceLanguages()
{
    static const QList<MissingReferenceLanguage> languages = [] {
        QList<MissingReferenceLanguage> list;
        const QJsonObject root = resourceJsonObject(QStringLiteral(":/engine/MissingReferenceMarkers.json"));
        for (const QJsonValue &row : root.value(QLatin1String("languages")).toArray()) {
            const QJsonObject object = row.toObject();
            // Missing keys give empty strings or lists, so a malformed row still adds an entry.
            list.append({ object.value(QLatin1String("language")).toString(),
                nfc(object.value(QLatin1String("fullAccessName")).toString()),
                jsonTexts(object.value(QLatin1String("markers"))) });
        }
        return list;
    }();
    return languages;
}

QStringList indirectionFunctionNames(const QString &categoryKey)
{
    // Built once from the JSON. If a key repeats, the later row wins because insert replaces the
    // earlier value.
    static const QHash<QString, QStringList> namesByKey = [] {
        QHash<QString, QStringList> byKey;
        const QJsonObject root = resourceJsonObject(QStringLiteral(":/engine/IndirectionFunctionNames.json"));
        for (const QJsonValue &row : root.value(QLatin1String("categories")).toArray()) {
            const QJsonObject object = row.toObject();
            byKey.insert(
                object.value(QLatin1String("key")).toString(), jsonTexts(object.value(QLatin1String("functionNames"))));
        }
        return byKey;
    }();
    // value() returns an empty list for an unknown key and does not add it.
    return namesByKey.value(categoryKey);
}

} // namespace vantrel
