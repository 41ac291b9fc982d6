#include "platform/preferencemanager.h"

#include "platform/logging.h"
#include "platform/preferencekeys.h"
#include "platform/preferencestore.h"

#include <QtCore/QMutexLocker>

#include <utility>

namespace vantrel {

namespace {

constexpr qint64 kDefaultDisplayTag = static_cast<qint64>(HierarchyDisplay::ColumnBrowserOnly);

// The text of an entry's value, or none when it is missing or not text.
std::optional<QString> textValue(const QVariantMap &entry, const QString &key)
{
    const auto it = entry.constFind(key);
    if (it == entry.constEnd() || it->typeId() != QMetaType::QString)
        return std::nullopt;
    return it->toString();
}

} // namespace

PreferenceManager::PreferenceManager(PreferenceStore &store)
    : m_store(store)
    , m_table(std::make_shared<const FunctionFlagTable>())
{
    // Direct: the reload runs on the thread that changed the store.
    m_observation = QObject::connect(
        &m_store, &PreferenceStore::changed, &m_store,
        [this](const QString &key) {
            if (key == PreferenceKey::FunctionFlags)
                functionFlagsChanged();
        },
        Qt::DirectConnection);
    loadFunctionFlags();
    prepFunctionFlags();
}

PreferenceManager::~PreferenceManager()
{
    QObject::disconnect(m_observation);
}

PreferenceManager &PreferenceManager::shared()
{
    static PreferenceManager *const instance = new PreferenceManager(PreferenceStore::shared());
    return *instance;
}

FunctionFlagTablePtr PreferenceManager::preferencesPreppedAdditionalFunctionsToFlag() const
{
    QMutexLocker locker(&m_tableMutex);
    return m_table;
}

QList<QVariantMap> PreferenceManager::preferencesAdditionalFunctionsToFlag() const
{
    QMutexLocker locker(&m_writeMutex);
    return m_entries;
}

void PreferenceManager::loadFunctionFlags()
{
    m_store.setString(PreferenceKey::InjectionTest, PreferenceKey::InjectionTest);
    // One element that is not a dictionary discards the whole list.
    QList<QVariantMap> entries = m_store.strictDictionaryListValue(PreferenceKey::FunctionFlags).value_or(QList<QVariantMap>());
    QMutexLocker locker(&m_writeMutex);
    m_entries = std::move(entries);
}

void PreferenceManager::prepFunctionFlags()
{
    QMutexLocker locker(&m_writeMutex);
    auto table = std::make_shared<FunctionFlagTable>();
    for (const QString &category : functionFlagNames()) {
        QStringList &functions = (*table)[category];
        for (const QVariantMap &entry : std::as_const(m_entries)) {
            // Entries without text values are skipped; the window never writes them.
            if (textValue(entry, FunctionFlagKey::Flag) != category)
                continue;
            if (const auto function = textValue(entry, FunctionFlagKey::Function))
                functions.append(*function);
        }
    }
    // The old table is freed after the readers' lock is let go.
    FunctionFlagTablePtr previous;
    {
        QMutexLocker tableLocker(&m_tableMutex);
        previous = std::exchange(m_table, std::move(table));
    }
}

qint64 PreferenceManager::displayTag() const
{
    return m_store.integerValue(PreferenceKey::HierarchyDisplay).value_or(kDefaultDisplayTag);
}

void PreferenceManager::functionFlagsChanged()
{
    qCDebug(lcPreferences) << "observeValueForKeyPath!!! - The prefs were changed";
    loadFunctionFlags();
    prepFunctionFlags();
}

} // namespace vantrel
