/*
 * Keeps string-keyed preference values in a QVariantMap under a mutex, loads them from a JSON file
 * when constructed and rewrites the whole file after each change. Every setter goes through
 * setValue, which normalises the value through JSON, skips unchanged values, saves while locked
 * and emits changed after unlocking. One shared instance lives behind its own mutex and can be
 * swapped for a store at another path, a temporary file or memory only.
 */
#include "preferencestore.h"

#include "logging.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMutexLocker>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

#include <cmath>
#include <memory>

namespace vantrel {

namespace {

// Falls back to a folder under the home directory when Qt reports no writable configuration
// location.
QString defaultStorePath()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.config/Vantrel");
    return dir + QStringLiteral("/preferences.json");
}

// The shared store and, once a test has asked for one, the temporary folder holding its file, kept
// for the rest of the process.
struct SharedStore {
    QMutex mutex;
    std::unique_ptr<PreferenceStore> store;
    std::unique_ptr<QTemporaryDir> temporaryDir;
};

SharedStore &sharedStore()
{
    static SharedStore shared;
    return shared;
}

} // namespace

PreferenceStore::PreferenceStore(const QString &filePath, QObject *parent)
    : QObject(parent)
    , m_filePath(filePath)
{
    load();
}

// Created on first use with the default path; later calls return the same object until one of the
// functions below replaces it.
PreferenceStore &PreferenceStore::shared()
{
    SharedStore &s = sharedStore();
    QMutexLocker locker(&s.mutex);
    if (!s.store)
        s.store = std::make_unique<PreferenceStore>(defaultStorePath());
    return *s.store;
}

void PreferenceStore::setSharedPath(const QString &filePath)
{
    SharedStore &s = sharedStore();
    QMutexLocker locker(&s.mutex);
    // The previous shared store is destroyed here, so a reference taken from shared() earlier no
    // longer refers to a live object.
    s.store = std::make_unique<PreferenceStore>(filePath);
}

void PreferenceStore::useTemporaryStoreForTesting()
{
    SharedStore &s = sharedStore();
    QMutexLocker locker(&s.mutex);
    if (!s.temporaryDir)
        s.temporaryDir = std::make_unique<QTemporaryDir>();
    // A second call reuses the same folder and file, and clearAll empties whatever an earlier call
    // left in it.
    s.store = std::make_unique<PreferenceStore>(s.temporaryDir->filePath(QStringLiteral("preferences.json")));
    s.store->clearAll();
}

void PreferenceStore::useMemoryStore()
{
    SharedStore &s = sharedStore();
    QMutexLocker locker(&s.mutex);
    s.store = std::make_unique<PreferenceStore>(QString());
}

QString PreferenceStore::filePath() const
{
    return m_filePath;
}

bool PreferenceStore::contains(const QString &key) const
{
    QMutexLocker locker(&m_mutex);
    return m_values.contains(key);
}

// Only a stored Boolean counts: a number such as 1 reads as the default.
bool PreferenceStore::boolValue(const QString &key, bool defaultValue) const
{
    QMutexLocker locker(&m_mutex);
    const QVariant v = m_values.value(key);
    return v.typeId() == QMetaType::Bool ? v.toBool() : defaultValue;
}

qint64 PreferenceStore::intValue(const QString &key, qint64 defaultValue) const
{
    return integerValue(key).value_or(defaultValue);
}

std::optional<qint64> PreferenceStore::integerValue(const QString &key) const
{
    QMutexLocker locker(&m_mutex);
    const QVariant v = m_values.value(key);
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return v.toLongLong();
    // For example 3.0 gives 3, while 3.5, infinity or 1e19 give no value; the bound keeps the cast
    // within qint64's range.
    case QMetaType::Double: {
        // JSON keeps every number as a double; one outside qint64 is no integer.
        const double d = v.toDouble();
        if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9.2e18)
            return static_cast<qint64>(d);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

QString PreferenceStore::stringValue(const QString &key, const QString &defaultValue) const
{
    QMutexLocker locker(&m_mutex);
    const QVariant v = m_values.value(key);
    return v.typeId() == QMetaType::QString ? v.toString() : defaultValue;
}

std::optional<QList<QVariantMap>> PreferenceStore::dictionaryListValue(const QString &key) const
{
    QMutexLocker locker(&m_mutex);
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd() || it->typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QList<QVariantMap> result;
    // Other elements are dropped, so a list holding one map and the number 5 gives a list of one
    // map.
    for (const QVariant &entry : it->toList()) {
        if (entry.typeId() == QMetaType::QVariantMap)
            result.append(entry.toMap());
    }
    return result;
}

std::optional<QList<QVariantMap>> PreferenceStore::strictDictionaryListValue(const QString &key) const
{
    QMutexLocker locker(&m_mutex);
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd() || it->typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QList<QVariantMap> result;
    for (const QVariant &entry : it->toList()) {
        // One stray element such as a number makes the whole call return no value.
        if (entry.typeId() != QMetaType::QVariantMap)
            return std::nullopt;
        result.append(entry.toMap());
    }
    return result;
}

void PreferenceStore::setBool(const QString &key, bool value)
{
    setValue(key, QVariant(value));
}

void PreferenceStore::setInt(const QString &key, qint64 value)
{
    setValue(key, QVariant(value));
}

void PreferenceStore::setString(const QString &key, const QString &value)
{
    setValue(key, QVariant(value));
}

void PreferenceStore::setDictionaryList(const QString &key, const QList<QVariantMap> &value)
{
    QVariantList list;
    list.reserve(value.size());
    for (const QVariantMap &m : value)
        list.append(m);
    setValue(key, list);
}

void PreferenceStore::remove(const QString &key)
{
    {
        QMutexLocker locker(&m_mutex);
        // Removing an absent key writes nothing and emits nothing.
        if (!m_values.remove(key))
            return;
        save();
    }
    // Emitted after the lock is released, since a directly connected slot may read the store again
    // and the mutex is not recursive.
    Q_EMIT changed(key);
}

void PreferenceStore::reload()
{
    QMutexLocker locker(&m_mutex);
    load();
}

void PreferenceStore::clearAll()
{
    QStringList keys;
    {
        QMutexLocker locker(&m_mutex);
        // Every key held before is reported as changed; an already empty store is still saved but
        // emits nothing.
        keys = m_values.keys();
        m_values.clear();
        save();
    }
    for (const QString &key : keys)
        Q_EMIT changed(key);
}

void PreferenceStore::setValue(const QString &key, const QVariant &value)
{
    {
        QMutexLocker locker(&m_mutex);
        // Round-trip through JSON so a value reads back with the type a
        // freshly loaded store would give it.
        const QVariant normalised = QJsonValue::fromVariant(value).toVariant();
        // QVariant equality converts between types ("1001" equals 1001), so
        // a value of another type is always a change.
        const auto existing = m_values.constFind(key);
        if (existing != m_values.constEnd() && existing->typeId() == normalised.typeId() && *existing == normalised)
            return;
        // setInt(5) is thus kept as the double 5.0, which integerValue still reads back as 5; the
        // file is saved before changed is emitted.
        m_values.insert(key, normalised);
        save();
    }
    Q_EMIT changed(key);
}

void PreferenceStore::load()
{
    // Clearing first makes a missing or unreadable file leave the store empty rather than holding
    // older values; reload calls this under the lock.
    m_values.clear();
    if (m_filePath.isEmpty())
        return;
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        qCWarning(lcPreferences) << "preference file is not readable JSON; starting empty:" << m_filePath;
        return;
    }
    m_values = doc.object().toVariantMap();
}

// Callers hold m_mutex while this runs. An empty path succeeds without writing; otherwise the
// folder is created and QSaveFile writes a temporary file that commit moves into place, so a
// failed write leaves the previous file intact.
bool PreferenceStore::save() const
{
    if (m_filePath.isEmpty())
        return true;
    const QFileInfo info(m_filePath);
    QDir().mkpath(info.absolutePath());
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcPreferences) << "cannot write preferences:" << file.errorString();
        return false;
    }
    file.write(QJsonDocument(QJsonObject::fromVariantMap(m_values)).toJson(QJsonDocument::Indented));
    if (!file.commit()) {
        qCWarning(lcPreferences) << "cannot write preferences:" << file.errorString();
        return false;
    }
    return true;
}

} // namespace vantrel
