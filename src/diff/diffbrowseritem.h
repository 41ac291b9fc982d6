#pragma once

#include "diff/diffvocabulary.h"
#include "diff/editablexml.h"
#include "model/xmldocument.h"
#include "model/xmlquerytype.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace vantrel {

class DiffBrowserItem;
using DiffBrowserItemPtr = std::shared_ptr<DiffBrowserItem>;
using DiffBrowserItemList = QList<DiffBrowserItemPtr>;

// The text of a change flag that is set; any other text reads as not set.
inline constexpr const char16_t *kDiffFlagTrue = u"True";
// Joins the original and the modified name or id of a changed pair.
inline constexpr const char16_t *kDiffArrow = u" \u279C ";

// One row of the section comparison outline: a file pair, a section, an
// element that was changed, deleted or created, or one line of detail. The
// nodes co-own their documents, so a row never outlives its trees.
class DiffBrowserItem
{
public:
    DiffBrowserItem() = default;
    DiffBrowserItem(const QString &name, XMLQueryType code)
        : name(name)
        , code(code)
    { }
    DiffBrowserItem(const QString &name, XMLQueryType code, ChangeType type, const QString &section,
        const QString &fileName, const XmlNode &xmlNodeOrig, const XmlNode &xmlNodeMod)
        : name(name)
        , type(type)
        , code(code)
        , xmlNodeOrig(xmlNodeOrig)
        , xmlNodeMod(xmlNodeMod)
        , fileName(fileName)
        , section(section)
    { }

    QString name = QStringLiteral("Loading...");
    ChangeType type = ChangeType::None;
    XMLQueryType code = XMLQueryType::loadingplaceholder;
    XmlNode xmlNodeOrig;
    XmlNode xmlNodeMod;
    QString xmlCodeRemappedOrig;
    QString xmlCodeRemappedMod;
    bool isLeaf = false;
    bool isPopulated = false;
    bool isCurrentlyPopulating = false;
    DiffBrowserItemList children;
    QString id;
    QString deltaName;
    QString deltaID;
    QString deltaProperties;
    QString deltaContent;
    QString deltaHierarchy;
    QString deltaOrdinal;
    QString deltaPosition;
    QString fileName;
    QString section;

    // Derived presentation, computed on every read.
    QString imageName() const;
    QString changeTypeString() const { return changeTypeRawValue(type); }
    QString imageChangeName() const { return changeTypeImageName(type); }
    bool isBold() const;
    bool isHiddenSpinner() const { return isPopulated || !isCurrentlyPopulating; }
    QString copyObjectButtonTitle() const;
    bool isHiddenCopyObjectButton() const;
    bool isHiddenCopyContentsButton() const;
    // True when any of the change flags reads "True".
    bool hasChangeFlag() const;

    static bool flagIsSet(const QString &flag) { return flag == QStringView(kDiffFlagTrue); }
};

// The file and section rows of the outline.
bool isDiffBoldRowKind(XMLQueryType code);
// The element rows that offer "Copy Object".
bool isDiffElementRowKind(XMLQueryType code);

// One pairing of the element-level matching of a changed pair, over editable
// nodes. The section comparison's record; the progressive comparison hands
// its findings back as BrokenNodeMatch, which carries far more (messages,
// files, places), so the two stay separate types.
struct DiffBlownMatch {
    std::optional<EditableXmlNode> sourceNode;
    std::optional<EditableXmlNode> destinationNode;
    XMLNodeMismatchType mismatchType = XMLNodeMismatchType::Undefined;
};

} // namespace vantrel
