#pragma once

#include "model/xmldocument.h"
#include "query/documentindexcache.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <memory>
#include <utility>

namespace vantrel {

// The scripts one report defines, by id and name, gathered in one walk of
// its script catalog. find(id, name) is the first node, in document order, of
//   /FMPReport/File/ScriptCatalog/Script[@id=I and @name=N] |
//   /FMPReport/File/ScriptCatalog//Group/Script[@id=I and @name=N]
// so that resolving a call costs a hash look-up instead of a search through
// every step of the catalog. Built once, then only read, so any thread may
// use it.
class ScriptDefinitionIndex
{
public:
    static std::shared_ptr<const ScriptDefinitionIndex> build(const XmlDocument &document);

    XmlNode find(const QString &id, const QString &name) const { return m_scripts.value({ id, name }); }
    qsizetype size() const { return m_scripts.size(); }

private:
    QHash<std::pair<QString, QString>, XmlNode> m_scripts;
};

class ScriptDefinitionIndexCache : public DocumentIndexCache<ScriptDefinitionIndex>
{
};

} // namespace vantrel
