#pragma once

#include "diff/diffbrowseritem.h"
#include "diff/editablexml.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace vantrel {

// Explains one changed pair of the section comparison: given the two root
// elements parsed from the pair's normalised XML texts, it lists every
// difference as a detail row (a leaf of kind diffDocumentaryLine), one
// sentence each, in a fixed order per element kind. Used by one window on
// its main thread, one expansion at a time: `fileName` and `section` are the
// context stamped on every row it makes. Its long lists are compared on
// several threads, each by a copy of the processor (prepareCopies).
class DiffDetailProcessor
{
public:
    using Node = EditableXmlNode;
    using Rows = DiffBrowserItemList;
    using Matches = QList<DiffBlownMatch>;

    QString fileName;
    QString section;

    // The children of an expanded changed-element row: its name and id rows,
    // then the comparison of its kind run on the two remapped texts. A pair
    // without texts (only its name or id changed) gives its name and id rows;
    // a text that does not parse, or has no root element, gives no rows; a
    // kind without a comparison gives the one unhandled row.
    Rows changedElementItems(const DiffBrowserItem &row);

    // ---- rows, names, attributes ------------------------------------------
    Rows nameAndIDChangeItems(const DiffBrowserItem &row);
    Rows compareAttributes(const Node &original, const Node &modified);
    Rows flagSetChangeItems(const QString &originalValue, const QString &modifiedValue, const Node &originalElement);
    static QString flagBitText(const Node &element, quint64 bit);
    static QString sortEntryText(const Node &sort);
    // The labels of the elements from the root down to `node`, joined by "/"
    // and followed by ": "; empty when no element has a label.
    static QString locationText(const Node &node);

    // ---- sub-elements, bounds, window triggers ----------------------------
    Rows locateChangesInAttributesInSubNodeByXPath(const Node &original, const Node &modified, const QString &xpath);
    static QString childValueText(const Node &node);
    Rows compareChildValues(const Node &original, const Node &modified, const QString &xpath);
    // The same, knowing whether the attributes of the value node itself were
    // compared already (the node is the compared element).
    Rows compareChildValues(
        const Node &original, const Node &modified, const QString &xpath, bool ownAttributesCompared);
    // What differs between two nodes whose values read alike, as sentences
    // led by `path`: each attribute that differs (with both values), each
    // sub-element on one side only, each text that differs. Children pair by
    // place.
    QStringList alikeDifferences(const Node &a, const Node &b, const QString &path, bool withOwnAttributes);
    Rows compareBounds(const Node &original, const Node &modified);
    void compareWindowTriggers(const QString &trigger, const Node &original, const Node &modified, Rows &rows);

    // ---- matching ---------------------------------------------------------
    Matches checkTopLevelElements(const Node &original, const Node &modified, const QString &xpath);
    static QString hierarchyPath(const Node &node);

    // ---- entry lists and layout objects -----------------------------------
    Rows compareRecordAccessItems(const Matches &matches);
    Rows compareLayoutAccessItems(const Matches &matches);
    Rows compareMenuItems(const Matches &matches);
    Rows compareConditionalFormatItems(const Matches &matches);
    Rows compareCharacterStyles(const Matches &matches);
    // The entries of a list without ids that were deleted, created or
    // reordered, one row each, naming the entry by what it shows.
    Rows entryPlacementItems(const Matches &matches);
    // What a menu item, a conditional-formatting item or a character style
    // shows: the command, title or submenu of the item, the condition, the
    // text; else the entry's name.
    static QString entryLabel(const Node &entry);
    Rows compareLayoutObjects(const Matches &matches);
    Rows compareObjectTypeDetail(const std::optional<Node> &original, const std::optional<Node> &modified);
    Rows compareObjectFormatting(const Node &original, const Node &modified);
    Rows compareTextStyles(const Node &original, const Node &modified);

    // ---- element kinds ----------------------------------------------------
    Rows compareRelationship(const Node &o, const Node &m, const QString &fileName, const QString &section);
    Rows compareTable(const Node &o, const Node &m, const QString &fileName, const QString &section);
    Rows comparePrivilegeSet(const Node &o, const Node &m, const QString &fileName, const QString &section);
    Rows compareExtendedPrivilege(const Node &o, const Node &m, const QString &fileName, const QString &section);
    Rows compareValueList(const Node &o, const Node &m, const QString &fileName, const QString &section);
    Rows compareTheme(const Node &o, const Node &m, const QString &fileName, const QString &section);
    Rows compareCustomMenuSet(const Node &o, const Node &m, const QString &fileName, const QString &section);
    Rows compareCustomMenu(const Node &o, const Node &m, const QString &fileName, const QString &section);
    Rows compareScript(const Node &o, const Node &m, const QString &fileName, const QString &section);
    Rows compareLayout(const Node &o, const Node &m, const QString &fileName, const QString &section);

    // Equal XML texts (each node's text made once and kept while the
    // processor works on one element).
    bool nodesEqual(const Node &a, const Node &b);

    // Readies the processor to be copied for work on the same element on
    // other threads, a copy to each: what is learnt once per document of the
    // two nodes is learnt here, so that no copy learns it again. A copy keeps
    // what it learns of texts to itself.
    void prepareCopies(const Node &original, const Node &modified);

private:
    DiffBrowserItemPtr row(const QString &text) const;
    // Starts the work on one element: sets the context, forgets the texts
    // kept for the previous one.
    void begin(const QString &fileName, const QString &section);
    // Runs `entrySteps` on each content-changed pair of the entries `xpath`
    // selects, when either side has the container `containerXPath`.
    template <typename Steps>
    void forChangedEntries(
        const Node &o, const Node &m, const QString &containerXPath, const QString &xpath, Steps entrySteps);
    const QString &xmlTextOf(const Node &node);
    // Node::printsAsItsTree, answered for the node's whole document once.
    bool printsAsItsTree(const Node &node);

    QHash<void *, std::pair<Node, QString>> m_texts;
    // Per document: its root, kept so that the document stays, and whether
    // all of it prints as its tree.
    QHash<void *, std::pair<Node, bool>> m_printedForms;
};

} // namespace vantrel
