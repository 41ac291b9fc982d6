#pragma once

#include "model/xmldocument.h"
#include "model/xmlfiledata.h"

#include <QtCore/QHash>
#include <QtCore/QString>

namespace vantrel {

// The two sides of a comparison.
enum class DiffSide {
    Original,
    Modified,
};

// Finds the element of a comparison-database category by id and name in the
// loaded trees of one side. Each (file, category) is read once into a hash
// of its elements, so a look-up costs no XPath evaluation and no DDR value is
// ever part of an expression. The file is the first of the list with the
// given name; several elements with one key give the first in document order.
class TargetNodeIndex
{
public:
    void setFiles(const XMLFileDataList &files);
    // Reads every (file, category) at once, the pairs in parallel, so that
    // later look-ups only read and may run on several threads. Runs on one
    // thread while nothing else uses the index; the trees are only read.
    // Does nothing the second time.
    void prepare();

    // Categories: "Table", "Script", "ScriptGroup", "Layout", "CustomFunction",
    // "TableOccurrence", "TableOccurrence_BY_NAME_ONLY" (name only),
    // "Relationship" (id only), "Account", "PrivilegeSet", "ExtendedPrivilege",
    // "CustomMenuSet", "CustomMenu", "ValueList", "InboundAuthorization",
    // "OutboundAuthorization", "ExternalDataSource", "Theme". Any other
    // category finds nothing.
    XmlNode find(const QString &category, const QString &id, const QString &name, const QString &fileName);

    static bool knowsCategory(const QString &category);

private:
    struct Entry {
        QHash<QString, XmlNodeList> byKey;
    };
    const Entry &entryFor(const QString &category, const QString &fileName);
    static QString entryKey(const QString &category, const QString &fileName);

    XMLFileDataList m_files;
    QHash<QString, Entry> m_entries;
    bool m_prepared = false; // every entry is read; look-ups only read
};

} // namespace vantrel
