#pragma once

#include "model/xmldocument.h"
#include "model/xmlquerytype.h"
#include "query/documentindexcache.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <utility>

namespace vantrel {

// The elements of one report that reference fields, scripts and layouts,
// gathered in one walk so that "where is this used" needs no search through
// the whole report. Every lookup gives exactly the nodes, in document order,
// that the XPath expression it stands for gives. Built once, then only read,
// so any thread may use it.
class ReferenceIndex
{
public:
    // The catalog (child of /FMPReport/File) an element lies in.
    enum class Section : quint8 {
        None, // not below /FMPReport/File
        BaseTableCatalog,
        LayoutCatalog,
        ScriptCatalog,
        ValueListCatalog,
        RelationshipGraph,
        PrivilegesCatalog,
        CustomMenuCatalog,
        Options,
        Other,
    };

    struct Entry {
        XmlNode node;
        qsizetype order = 0; // position in document order
        Section section = Section::None;
        bool onLayoutObject = false; // a Field under FieldObj/DDRInfo
        bool inCallingStep = false; // below a Step with id 1, 148, 164, 185 or 187
        bool relatedRecordLayout = false; // child of a Step with id 74 whose Option has state "True"
    };
    using Entries = QList<Entry>;

    static std::shared_ptr<const ReferenceIndex> build(const XmlDocument &document);

    // The nodes fieldReferenceXPath(kind, fieldName, literal(tableOccurrence))
    // finds in this report.
    XmlNodeList fieldReferences(XMLQueryType kind, const QString &fieldName, const QString &tableOccurrence) const;
    // "/FMPReport/File/LayoutCatalog//Script[I,N] | /FMPReport/File/ScriptCatalog//Script[I,N] |
    //  /FMPReport/File/Options//Script[I,N] | /FMPReport/File/CustomMenuCatalog//Script[I,N]"
    XmlNodeList scriptReferences(const QString &id, const QString &name) const;
    // "/FMPReport/File/ScriptCatalog//Step[@id='1' or @id='148' or @id='164' or @id='185' or
    //  @id='187']//Script[I,N]"
    XmlNodeList scriptsInCallingSteps(const QString &id, const QString &name) const;
    // "//Layout[I,N]"
    XmlNodeList layoutElements(const QString &id, const QString &name) const;
    // "//Step[@id='74']/Option[@state='True']/../Layout[I,N]"
    XmlNodeList relatedRecordLayouts(const QString &id, const QString &name) const;

    // The table occurrence names the report uses: the name of every Table
    // element not under TableList ("//Table"), of every relationship side
    // ("/FMPReport/File/RelationshipGraph/RelationshipList/Relationship/LeftTable"
    // and "RightTable"), and every "table" attribute ("//@table/.."), in no
    // particular order, repeats kept.
    const QStringList &tableOccurrenceReferences() const { return m_tableOccurrenceReferences; }

    static bool inSections(Section section, std::initializer_list<Section> sections);

private:
    using Key = std::pair<QString, QString>;
    XmlDocument m_document;
    QHash<Key, Entries> m_qualifiedFields; // (table, name) of Field elements with both attributes
    QHash<Key, Entries> m_importTargets; // (step's Table name, name) of imported Fields of import steps
    QHash<Key, Entries> m_scripts; // (id, name)
    QHash<Key, Entries> m_layouts; // (id, name)
    QStringList m_tableOccurrenceReferences;
};

class ReferenceIndexCache : public DocumentIndexCache<ReferenceIndex>
{
};

} // namespace vantrel
