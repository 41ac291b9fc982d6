/*
 * Indexes the elements of each category of each loaded file under a key built from their id and
 * name attributes, so a search is one hash look-up. kPaths ties each category name to a catalog
 * path and a key kind. readEntry walks that path and files each element under keyOf, and find
 * builds the matching string with lookupKey. entryFor fills entries lazily, one (file, category)
 * at a time, or prepare fills them all at once, after which entryFor never writes.
 */
#include "diff/targetnodeindex.h"

#include "diff/catalogpaths.h"
#include "platform/dispatch.h"
#include "platform/logging.h"

#include <QtCore/QSet>

#include <vector>

namespace vantrel {

namespace {

// keyOf and lookupKey must build the same string for each kind.
enum class KeyKind {
    IdAndName,
    NameOnly,
    IdOnly,
};

// A category an element can be found in, the path of its catalog and the
// key it is found by.
struct CategoryPath {
    const char *category;
    const CatalogPath *path;
    KeyKind key;
};

// TableOccurrence_BY_NAME_ONLY reads the same catalog as TableOccurrence but files elements by
// name alone, so a name finds an occurrence whatever its id.
const CategoryPath kPaths[] = {
    { "Table", catalogPath("Table"), KeyKind::IdAndName },
    { "Script", catalogPath("Script"), KeyKind::IdAndName },
    { "ScriptGroup", catalogPath("ScriptGroup"), KeyKind::IdAndName },
    { "Layout", catalogPath("Layout"), KeyKind::IdAndName },
    { "CustomFunction", catalogPath("CustomFunction"), KeyKind::IdAndName },
    { "TableOccurrence", catalogPath("TableOccurrence"), KeyKind::IdAndName },
    { "TableOccurrence_BY_NAME_ONLY", catalogPath("TableOccurrence"), KeyKind::NameOnly },
    { "Relationship", catalogPath("Relationship"), KeyKind::IdOnly },
    { "Account", catalogPath("Account"), KeyKind::IdAndName },
    { "PrivilegeSet", catalogPath("PrivilegeSet"), KeyKind::IdAndName },
    { "ExtendedPrivilege", catalogPath("ExtendedPrivilege"), KeyKind::IdAndName },
    { "CustomMenuSet", catalogPath("CustomMenuSet"), KeyKind::IdAndName },
    { "CustomMenu", catalogPath("CustomMenu"), KeyKind::IdAndName },
    { "ValueList", catalogPath("ValueList"), KeyKind::IdAndName },
    { "InboundAuthorization", catalogPath("InboundAuthorization"), KeyKind::IdAndName },
    { "OutboundAuthorization", catalogPath("OutboundAuthorization"), KeyKind::IdAndName },
    { "ExternalDataSource", catalogPath("ExternalDataSource"), KeyKind::IdAndName },
    { "Theme", catalogPath("Theme"), KeyKind::IdAndName },
};

// Exact, case-sensitive linear search; nullptr for a category not in kPaths.
const CategoryPath *pathFor(const QString &category)
{
    for (const CategoryPath &p : kPaths) {
        if (category == QLatin1String(p.category))
            return &p;
    }
    return nullptr;
}

// A key an element can be found by; none when it lacks an attribute the key
// needs (an expression comparing a missing attribute never matches).
std::optional<QString> keyOf(KeyKind kind, const XmlNode &node)
{
    const XmlNode id = node.attributeForName(QStringLiteral("id"));
    const XmlNode name = node.attributeForName(QStringLiteral("name"));
    switch (kind) {
    case KeyKind::IdOnly:
        return id ? std::optional(id.stringValue()) : std::nullopt;
    case KeyKind::NameOnly:
        return name ? std::optional(name.stringValue()) : std::nullopt;
    case KeyKind::IdAndName:
        if (!id || !name)
            return std::nullopt;
        // The NUL between the parts keeps id "1" with name "23" apart from id "12" with name "3".
        return id.stringValue() + QChar(0) + name.stringValue();
    }
    return std::nullopt;
}

QString lookupKey(KeyKind kind, const QString &id, const QString &name)
{
    switch (kind) {
    case KeyKind::IdOnly:
        return id;
    case KeyKind::NameOnly:
        return name;
    case KeyKind::IdAndName:
        break;
    }
    return id + QChar(0) + name;
}

} // namespace

void TargetNodeIndex::setFiles(const XMLFileDataList &files)
{
    m_files = files;
    // Entries read from the old list would be stale; clearing m_prepared lets entryFor read lazily
    // again.
    m_entries.clear();
    m_prepared = false;
}

bool TargetNodeIndex::knowsCategory(const QString &category) { return pathFor(category) != nullptr; }

QString TargetNodeIndex::entryKey(const QString &category, const QString &fileName)
{
    return fileName + QChar(0) + category;
}

namespace {

void readEntry(QHash<QString, XmlNodeList> &byKey, const CategoryPath &path, const XMLFileDataPtr &file)
{
    // A missing file, or one with no parsed document, leaves the entry empty instead of failing.
    if (!file || !file->xmlDocument)
        return;
    for (const XmlNode &node : catalogPathElements(file->xmlDocument->node(), *path.path)) {
        // Elements lacking a key attribute are left out; the rest are appended in the order
        // catalogPathElements yields them, which is what find's first() returns.
        if (const auto key = keyOf(path.key, node))
            byKey[*key].append(node);
    }
}

} // namespace

const TargetNodeIndex::Entry &TargetNodeIndex::entryFor(const QString &category, const QString &fileName)
{
    const QString key = entryKey(category, fileName);
    const auto it = std::as_const(m_entries).find(key);
    if (it != m_entries.cend())
        return it.value();
    // After prepare every category of every first-named file has an entry, so a miss means no file
    // has this name; a static empty entry is returned so the hash is not written once look-ups may
    // run on several threads.
    if (m_prepared) {
        // A file of no such name: nothing to find, and nothing to write.
        static const Entry none;
        return none;
    }
    Entry entry;
    const CategoryPath *path = pathFor(category);
    XMLFileDataPtr file;
    for (const XMLFileDataPtr &f : std::as_const(m_files)) {
        if (f && f->fileName == fileName) {
            file = f;
            break;
        }
    }
    if (path)
        readEntry(entry.byKey, *path, file);
    // An empty entry is stored too, so an unknown file or category is searched only once.
    return m_entries.insert(key, std::move(entry)).value();
}

void TargetNodeIndex::prepare()
{
    if (m_prepared)
        return;
    // The first file of each name, as entryFor takes it.
    XMLFileDataList files;
    QSet<QString> names;
    for (const XMLFileDataPtr &f : std::as_const(m_files)) {
        if (f && !names.contains(f->fileName)) {
            names.insert(f->fileName);
            files.append(f);
        }
    }
    struct Job {
        const CategoryPath *path;
        XMLFileDataPtr file;
        Entry entry;
    };
    std::vector<Job> jobs;
    for (const XMLFileDataPtr &file : std::as_const(files)) {
        for (const CategoryPath &path : kPaths) {
            if (!m_entries.contains(entryKey(QLatin1String(path.category), file->fileName)))
                jobs.push_back({ &path, file, {} });
        }
    }
    // Each job fills only its own Entry, so the parallel reads write no shared state; m_entries is
    // filled by the loop that follows.
    Dispatch::concurrentForEach(jobs.size(), [&jobs](std::size_t i) {
        Job &job = jobs[i];
        readEntry(job.entry.byKey, *job.path, job.file);
    });
    for (Job &job : jobs)
        m_entries.insert(entryKey(QLatin1String(job.path->category), job.file->fileName), std::move(job.entry));
    // Set last, so entryFor's static fallback applies only once every pair is stored.
    m_prepared = true;
}

XmlNode TargetNodeIndex::find(const QString &category, const QString &id, const QString &name, const QString &fileName)
{
    const CategoryPath *path = pathFor(category);
    if (!path) {
        qCDebug(lcDiff) << "ERROR: Failed to resolve node due to unknown category in retrieveTargetNode - Category:"
                        << category;
        return {};
    }
    const Entry &entry = entryFor(category, fileName);
    const auto it = entry.byKey.constFind(lookupKey(path->key, id, name));
    if (it == entry.byKey.constEnd() || it->isEmpty())
        return {};
    // Duplicates are logged but still resolve to the first element.
    if (it->size() > 1)
        qCDebug(lcDiff) << "ERROR: Query did not resolve to a single node.";
    return it->first();
}

} // namespace vantrel
