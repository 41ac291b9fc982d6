#pragma once

#include "model/xmldocument.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <array>
#include <optional>

struct _xmlNode;

namespace vantrel {

// The catalog elements of one report by id, for the call targets of a
// TopCallStats.log. Each look-up gives what the absolute XPath of its section
// gives (the first match in document order):
//   field          /FMPReport/File/BaseTableCatalog/BaseTable[@id=T]/FieldCatalog/Field[@id=I]
//   file reference /FMPReport/File/ExternalDataSourcesCatalog/FileReference[@id=I]
//   layout         /FMPReport/File/LayoutCatalog/Layout[@id=I] | /FMPReport/File/LayoutCatalog//Group/Layout[@id=I]
//   script         the same over ScriptCatalog and Script
//   table          /FMPReport/File/BaseTableCatalog/BaseTable[@id=I]
//   theme          /FMPReport/File/ThemeCatalog/Theme[@id=I]
//   value list     /FMPReport/File/ValueListCatalog/ValueList[@id=I]
// A log names thousands of elements; one walk per section replaces one
// whole-document query per element. Sections are indexed by prepare(), after
// which look-ups may run concurrently.
class TargetElementIndex
{
public:
    enum class Section { field, fileReference, layout, script, table, theme, valueList, count };

    explicit TargetElementIndex(XmlDocument document);

    void prepare(Section section);
    // id and tableId exactly as the attribute must read; tableId only for
    // fields. Nothing is found in a section that was not prepared.
    XmlNode find(Section section, const QString &id, const QString &tableId = QString()) const;

private:
    using Ids = QHash<QString, _xmlNode *>;
    Ids build(Section section) const;

    XmlDocument m_document;
    std::array<std::optional<Ids>, size_t(Section::count)> m_sections;
};

} // namespace vantrel
