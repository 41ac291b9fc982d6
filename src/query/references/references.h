#pragma once

#include "model/browseritem.h"
#include "model/loadedfiles.h"
#include "model/xmlfiledata.h"
#include "model/xmlquerytype.h"

#include <QtCore/QMap>
#include <QtCore/QMutex>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <memory>
#include <mutex>
#include <optional>

namespace vantrel {

class DetailDataGenerator;
class QueryController;
class ReferenceIndex;
class ReferenceIndexCache;
class ScriptDefinitionIndex;
class ScriptDefinitionIndexCache;

// What refers to what in one loaded DDR: the per-report indexes, the
// solution-wide reference sets, dereferencing, the reference, rule, call,
// unreferenced-object and broken-reference queries. Owned by a
// QueryController, which it refers back to without owning; its caches live
// exactly as long as that controller.
//
// Threads: every cache is built at most once and published whole, so any
// thread may ask.
class References
{
public:
    // Made by the controller with the view of its files and its detail
    // generator, which live as long as the controller.
    References(QueryController &controller, const LoadedFiles &files, const DetailDataGenerator &detail);
    ~References();
    References(const References &) = delete;
    References &operator=(const References &) = delete;

    // ---- indexes --------------------------------------------------------
    // The reference index of the report that holds the node, built on first use.
    std::shared_ptr<const ReferenceIndex> referenceIndexForNode(const XmlNode &node);
    // The script definitions of the report that holds the node, gathered on first use.
    std::shared_ptr<const ScriptDefinitionIndex> scriptDefinitionIndexForNode(const XmlNode &node);

    // ---- dereferencing (dereferencing.cpp) ---------------------------------
    // The report of the loaded file that the referring file's external data
    // source (id and name) links to; the node itself when that file cannot be
    // told, is not part of the DDR or did not load, so absolute queries then
    // run in the referring file.
    XmlNode targetDocumentForFileReference(const XmlNode &node, const QString &id, const QString &name);
    // The definition a reference element (Field, Script, Layout, PrivilegeSet,
    // ValueList, Theme) names; the reference itself when there is none, so an
    // unresolved reference is told by identity. Null only for a null input.
    XmlNode dereferenceReferenceNode(const XmlNode &reference);
    // One result per present input, in order.
    XmlNodeList dereferenceReferenceNodes(const XmlNodeList &nodes);

    // ---- field references (fieldreferences.cpp) ----------------------------
    // kind: one of tableFields_OnLayouts to tableFields_AllReferences. The
    // nodes that reference the field, in its own file first, then in every
    // file whose data sources link to the field's file.
    XmlNodeList retrieveNodeArrayForFieldReferencesToFieldNode(const XmlNode &field, XMLQueryType kind);
    XmlNodeList fieldReferencesForSingleLocalFile(
        const XMLFileDataPtr &file, const QString &fieldName, const QString &baseTableName, XMLQueryType kind);
    XmlNodeList fieldReferencesForSingleRemoteFile(const XMLFileDataPtr &file, const QString &fieldName,
        const QString &baseTableName, const QString &fieldFileLink, XMLQueryType kind);
    // tableLiteral is already an XPath literal; the field name is written as one.
    static QString fieldReferenceXPath(XMLQueryType kind, const QString &fieldName, const QString &tableLiteral);

    // ---- uses in other files (crossfilereferences.cpp) ----------------------
    // Searched in the files whose data sources link to the element's file.
    // The table occurrences of other files that show the base table.
    XmlNodeList tableOccurrencesForBaseTable(
        const QString &fileName, const QString &baseTableName, const QString &baseTableID);
    // The Go to Related Record steps of other files that show the layout.
    XmlNodeList layoutReferenceNodes(const QString &fileName, const QString &layoutName, const QString &layoutID);
    // The scripts of other files that call the script, once per calling step.
    XmlNodeList scriptReferenceNodes(const QString &fileName, const QString &scriptName, const QString &scriptID);

    // ---- element reference queries (elementreferences.cpp) -----------------
    // What refers to an element, what it refers to, and where it sits.
    BrowserItemList elementReferenceQuery(const XmlNode &node, XMLQueryType code);
    // The "references" list of any element, by its element name.
    BrowserItemList referencesOfElement(const XmlNode &node);
    BrowserItemList fieldReferenceItems(const XmlNode &field, XMLQueryType code);
    BrowserItemList valueListReferenceItems(const XmlNode &valueList);
    // The layout objects the theme-style index holds under the key.
    BrowserItemList styledObjectItems(const QString &styleKey);

    // ---- rule, call and unreferenced-object queries (rulecallqueries.cpp) ---
    BrowserItemList ruleCallAndUnreferencedQuery(const XmlNode &node, XMLQueryType code);
    // The items of two XPath lists, each added only when it finds nodes.
    BrowserItemList twoPartList(const XmlNode &node, const char *firstXPath, XMLQueryType firstCode,
        const char *secondXPath, XMLQueryType secondCode);
    // A privilege-set rule shows the sub-categories of the element it grants.
    BrowserItemList ruleTargetChildren(const XmlNode &rule, XMLQueryType code);
    BrowserItemList customFunctionCallItems(const XmlNode &function, XMLQueryType code);
    // The catalog elements of the node's file that nothing in the loaded
    // solution refers to, in document order.
    XmlNodeList unreferencedObjectNodes(const XmlNode &node, XMLQueryType code);
    BrowserItemList unreferencedObjectItems(const XmlNode &node, XMLQueryType code);

    // ---- broken references (brokenreferences.cpp) ---------------------------
    // The eleven categories of broken references over the files of the given
    // nodes, each with its finds (or "No Found Items") and their count.
    BrowserItemList buildBrowserItemListForBrokenReferences(const XmlNodeList &nodes);
    // A Field reference with an empty name: whether it is broken rather than
    // a field FileMaker leaves unnamed on purpose (an unused lookup, a value
    // list fed from elsewhere, a switched-off option).
    bool isBrokenEmptyFieldReference(const XmlNode &field);
    // missingreferencemarkers.cpp: the six missing-object placeholders of the
    // language the node's report was written in (English when unknown).
    static QStringList missingReferenceMarkersForNode(const XmlNode &node);

    // ---- indexing (indexingreferences.cpp) ----------------------------------
    QMap<QString, BrowserItemList> locateReferencesIndicatingIndexingShouldBeOn(const XMLFileDataPtr &currentFile,
        const QString &toName, const QString &baseTableName,
        const QMap<QString, BrowserItemList> &indexedFieldDictionarySource);

    // ---- universal reference sets (referencesets.cpp, externalvaluelists.cpp,
    // themestyleindex.cpp) ----------------------------------------------------
    // Each is built over every loaded file on first use, at most once, and
    // kept; an empty result counts as built.
    QMap<QString, XmlNodeList> buildUniversalExternalValueListReferenceList();
    // Whether the list above has been built (it may be built and empty).
    bool hasUniversalExternalValueListReferenceList() const;
    QSet<QString> buildUniversalFieldReferenceSet();
    QSet<QString> buildUniversalLayoutReferenceSet();
    QSet<QString> buildUniversalScriptReferenceSet();
    QSet<QString> buildUniversalValueListReferenceSet();
    QSet<QString> buildUniversalTOReferenceSet();
    // The layout objects of every loaded file by "file//theme id//style".
    QMap<QString, XmlNodeList> buildUniversalIndexForThemeStyles();

private:
    QueryController &m_controller;
    const LoadedFiles &m_files;
    const DetailDataGenerator &m_detail;

    std::unique_ptr<ReferenceIndexCache> m_referenceIndexCache;
    std::unique_ptr<ScriptDefinitionIndexCache> m_scriptDefinitionIndexCache;

    std::optional<QMap<QString, XmlNodeList>> m_universalExternalValueListReferenceList;
    std::once_flag m_universalExternalValueListReferenceListOnce;
    QSet<QString> m_universalScriptReferenceSet;
    QSet<QString> m_universalValueListReferenceSet;
    QSet<QString> m_universalLayoutReferenceSet;
    QSet<QString> m_universalFieldReferenceSet;
    QSet<QString> m_universalTOReferenceSet;
    std::once_flag m_universalScriptReferenceSetOnce;
    std::once_flag m_universalValueListReferenceSetOnce;
    std::once_flag m_universalLayoutReferenceSetOnce;
    std::once_flag m_universalFieldReferenceSetOnce;
    std::once_flag m_universalTOReferenceSetOnce;
    // Concurrent callers wait for the single build of the theme-style index.
    QMutex m_themeStyleMutex;
    std::optional<QMap<QString, XmlNodeList>> m_universalIndexForThemeStyles;
};

} // namespace vantrel
