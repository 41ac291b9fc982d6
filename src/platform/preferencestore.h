#pragma once

#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantMap>

#include <optional>

namespace vantrel {

// The per-user preference store: typed values (Boolean, integer, text, list of
// dictionaries of texts) kept in one JSON file and written whole and atomically
// on every change. Reads are safe from any thread; `changed` is emitted on the
// thread that made the change.
class PreferenceStore : public QObject
{
    Q_OBJECT
public:
    // An empty path keeps the values in memory only.
    explicit PreferenceStore(const QString &filePath, QObject *parent = nullptr);

    // The store of this process. The application points it at the user's
    // configuration folder; tests call useTemporaryStoreForTesting().
    static PreferenceStore &shared();
    static void setSharedPath(const QString &filePath);
    static void useTemporaryStoreForTesting();
    // A store of this process only, with no file: nothing is read, nothing
    // is written, and nothing is left behind however the process ends.
    static void useMemoryStore();

    QString filePath() const;

    bool contains(const QString &key) const;
    // Readers supply their own default; a missing key or a value of another
    // type reads as that default.
    bool boolValue(const QString &key, bool defaultValue = false) const;
    qint64 intValue(const QString &key, qint64 defaultValue = 0) const;
    QString stringValue(const QString &key, const QString &defaultValue = {}) const;
    // No value when the key is missing or holds anything but a whole number.
    std::optional<qint64> integerValue(const QString &key) const;
    // A missing key gives no value; an entry that is not a dictionary is skipped.
    std::optional<QList<QVariantMap>> dictionaryListValue(const QString &key) const;
    // No value unless the key holds a list whose every entry is a dictionary.
    std::optional<QList<QVariantMap>> strictDictionaryListValue(const QString &key) const;

    void setBool(const QString &key, bool value);
    void setInt(const QString &key, qint64 value);
    void setString(const QString &key, const QString &value);
    void setDictionaryList(const QString &key, const QList<QVariantMap> &value);
    void remove(const QString &key);

    // Re-reads the file (used after another process wrote it, and by tests).
    void reload();
    // Removes every value.
    void clearAll();

Q_SIGNALS:
    void changed(const QString &key);

private:
    void setValue(const QString &key, const QVariant &value);
    void load();
    bool save() const;

    QString m_filePath;
    mutable QMutex m_mutex;
    QVariantMap m_values;
};

} // namespace vantrel
