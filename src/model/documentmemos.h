#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace vantrel {

class XmlNode;

// What the model's helpers remember about one parsed document to answer
// again without reading its tree. The memos belong to the document's data:
// they live exactly as long as the tree their keys point into, and a document
// parsed later at the same addresses starts without any. Each memo is safe
// for concurrent use on its own.
class DocumentMemos
{
public:
    DocumentMemos();
    ~DocumentMemos();
    DocumentMemos(const DocumentMemos &) = delete;
    DocumentMemos &operator=(const DocumentMemos &) = delete;

    // Never 0, and never the serial of another document of this process:
    // what a thread remembers in front of the memos is keyed by it.
    std::uint64_t serial() const { return m_serial; }

    // The document's memo of type Memo, made on first use. Threads that make
    // it at once each make one; the first one published is kept.
    template <typename Memo> Memo &memo() const
    {
        std::atomic<Holder *> &slot = m_slots[kindOf<Memo>()];
        Holder *held = slot.load(std::memory_order_acquire);
        if (!held) {
            auto *made = new HolderOf<Memo>;
            if (slot.compare_exchange_strong(held, made, std::memory_order_acq_rel, std::memory_order_acquire))
                held = made;
            else
                delete made;
        }
        return static_cast<HolderOf<Memo> *>(held)->memo;
    }

private:
    struct Holder {
        virtual ~Holder() = default;
    };
    template <typename Memo> struct HolderOf final : Holder {
        Memo memo;
    };

    static constexpr std::size_t kKinds = 8;
    static std::size_t nextKind();
    template <typename Memo> static std::size_t kindOf()
    {
        static const std::size_t kind = nextKind();
        return kind;
    }

    const std::uint64_t m_serial;
    mutable std::array<std::atomic<Holder *>, kKinds> m_slots {};
};

// The memos of the node's document, or null for a node without one.
const DocumentMemos *documentMemosOf(const XmlNode &node);

// Values by key, each made once for a document and kept as long as it: a
// value is made outside the lock, and when two threads make one for the same
// key at once (equal values) the first published is kept. Nothing is replaced
// or dropped, so a value found stays where it is.
template <typename Key, typename Value, typename Hash = std::hash<Key>> class PublishedValues
{
public:
    // A key as kept, with its value.
    using Entry = std::pair<const Key, Value>;

    const Entry *findEntry(const Key &key) const
    {
        const std::lock_guard lock(m_mutex);
        const auto it = m_values.find(key);
        return it != m_values.end() ? &*it : nullptr;
    }

    const Entry &publishEntry(const Key &key, Value value)
    {
        const std::lock_guard lock(m_mutex);
        return *m_values.try_emplace(key, std::move(value)).first;
    }

    template <typename Make> const Entry &entryFor(const Key &key, Make &&make)
    {
        if (const Entry *known = findEntry(key))
            return *known;
        return publishEntry(key, make());
    }

    const Value *find(const Key &key) const
    {
        const Entry *entry = findEntry(key);
        return entry ? &entry->second : nullptr;
    }
    const Value &publish(const Key &key, Value value) { return publishEntry(key, std::move(value)).second; }
    template <typename Make> const Value &valueFor(const Key &key, Make &&make)
    {
        return entryFor(key, std::forward<Make>(make)).second;
    }

private:
    mutable std::mutex m_mutex;
    std::unordered_map<Key, Value, Hash> m_values;
};

// The last few values one thread found in the memos of any document, for
// questions asked too often to take a memo's lock each time; a thread keeps
// one of these as a thread_local. An entry holds no share of its document,
// only a pointer into its memo, and is keyed by the document's serial first:
// an entry is only read for a caller that holds a node of that very document,
// which keeps the memo alive, and an entry of a freed document is never hit.
// The least recently used entry makes room.
template <typename Key, typename Value, std::size_t Size> class RecentMemoValues
{
public:
    const Value *find(std::uint64_t serial, const Key &key)
    {
        ++m_uses;
        for (Entry &entry : m_entries) {
            if (entry.serial == serial && entry.key == key) {
                entry.lastUse = m_uses;
                return entry.value;
            }
        }
        return nullptr;
    }

    void remember(std::uint64_t serial, const Key &key, const Value *value)
    {
        Entry *leastRecent = &m_entries.front();
        for (Entry &entry : m_entries) {
            if (entry.lastUse < leastRecent->lastUse)
                leastRecent = &entry;
        }
        *leastRecent = Entry { serial, key, value, ++m_uses };
    }

private:
    struct Entry {
        std::uint64_t serial = 0;
        Key key {};
        const Value *value = nullptr;
        std::uint64_t lastUse = 0;
    };
    std::array<Entry, Size> m_entries {};
    std::uint64_t m_uses = 0;
};

} // namespace vantrel
