#pragma once

#include "model/xmldocument.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>

#include <memory>
#include <mutex>

namespace vantrel {

// One index per loaded report, each built on first use (at most once, by
// Index::build) and kept for the life of its owner: one import. Any thread
// may ask; a thread asking while another builds waits for that build.
template <typename Index> class DocumentIndexCache
{
public:
    std::shared_ptr<const Index> indexFor(const XmlDocument &document)
    {
        std::shared_ptr<Slot> slot;
        {
            QMutexLocker lock(&m_mutex);
            std::shared_ptr<Slot> &entry = m_slots[document.identity()];
            if (!entry)
                entry = std::make_shared<Slot>();
            slot = entry;
        }
        std::call_once(slot->once, [&] { slot->index = Index::build(document); });
        return slot->index;
    }

private:
    struct Slot {
        std::once_flag once;
        std::shared_ptr<const Index> index;
    };
    QMutex m_mutex;
    QHash<const XmlDocumentData *, std::shared_ptr<Slot>> m_slots;
};

} // namespace vantrel
