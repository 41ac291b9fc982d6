/*
 * Gives each finding its labels and turns nodes into message text. fillMessageContext takes the
 * finding's destination node, or its source when there is none, and builds the element chain from
 * the root down to it. From that chain it sets the file name, the area of the file and a location.
 * The location joins one segment for each ancestor that locationSegment can name; the area comes
 * from the element at depth 2 through interfaceLabelForCatalog. The other helpers format sort
 * lists, ancestor paths, flag bits and sibling positions for the comparison code's messages.
 */
#include "diff/progressive/diffprocessor.h"

#include "model/elementlocations.h"
#include "model/layoutflags.h"
#include "model/xpathhelpers.h"

#include <algorithm>

namespace vantrel {

namespace {

// Every element from the root down to `node`.
XmlNodeList elementChain(const XmlNode &node)
{
    XmlNodeList chain;
    // The loop stops at the first node that is not an element, so the document node is never part
    // of the chain; the reverse puts the root first.
    for (XmlNode n = node; !n.isNull() && n.isElement(); n = n.parent())
        chain.append(n);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

// An empty segment means the element is left out of the location. Catalogs and other wrapper
// elements therefore add nothing to it.
QString locationSegment(const XmlNode &element)
{
    const QString name = element.name();
    static const QStringList named = {
        QStringLiteral("Group"),
        QStringLiteral("Layout"),
        QStringLiteral("Script"),
        QStringLiteral("Table"),
        QStringLiteral("BaseTable"),
        QStringLiteral("Field"),
        QStringLiteral("ValueList"),
        QStringLiteral("Account"),
        QStringLiteral("PrivilegeSet"),
        QStringLiteral("ExtendedPrivilege"),
        QStringLiteral("CustomFunction"),
        QStringLiteral("FileReference"),
        QStringLiteral("OdbcDataSource"),
        QStringLiteral("CustomMenuSet"),
        QStringLiteral("CustomMenu"),
        QStringLiteral("MenuItem"),
        QStringLiteral("Theme"),
        QStringLiteral("Style"),
    };
    // A menu item has no name of its own: it is named by what it shows.
    if (name == u"MenuItem" && element.attributeForName(QStringLiteral("name")).isNull())
        return QStringLiteral("MENUITEM:") + customMenuItemDescription(element);
    // A text run has no name: it is named by its text.
    if (name == u"Style" && element.parent().hasName("CharacterStyleVector"))
        return QStringLiteral("STYLE:") + xpathFirstStringValue(element, "./Data").simplified();
    // MenuItem and Style are also in this list, so their special cases must run first. Other named
    // elements give the upper-cased element name and the name attribute; for example, a Layout
    // named Invoice gives "LAYOUT:Invoice".
    if (named.contains(name))
        return name.toUpper() + u':' + attributeValue(element, "name");
    if (name == u"Trigger")
        return attributeValue(element, "event");
    if (name == u"Relationship")
        return xpathFirstStringValue(element, "./LeftTable/@name") + QStringLiteral(" -> ")
            + xpathFirstStringValue(element, "./RightTable/@name");
    if (name == u"Object")
        return attributeValue(element, "type");
    if (name == u"InboundAuthorization" || name == u"OutboundAuthorization")
        return attributeValue(element, "filenames");
    if (name == u"Step") {
        // A custom menu item's step has no text: its name says what it does.
        QString text = xpathFirstStringValue(element, "./StepText");
        if (text.isEmpty())
            text = attributeValue(element, "name");
        // The third step with text "Go to Layout" gives "Step 3: Go to Layout". A step with
        // neither text nor name gives just "Step 3".
        return QStringLiteral("Step ") + QString::number(elementPosition(element))
            + (text.isEmpty() ? QString() : QStringLiteral(": ") + text);
    }
    if (name == u"OnOpen" || name == u"DefaultStyles" || name == u"CustomStyles")
        return name;
    return {};
}

} // namespace

int elementPosition(const XmlNode &node) { return nodeOrdinal(node); }

QString interfaceLabelForCatalog(const QString &catalog)
{
    static const QHash<QString, QString> labels = {
        { QStringLiteral("LayoutCatalog"), QStringLiteral("Layouts") },
        { QStringLiteral("BaseTableCatalog"), QStringLiteral("Field Definitions") },
        { QStringLiteral("BaseDirectoryCatalog"), QStringLiteral("Base Directory") },
        { QStringLiteral("RelationshipGraph"), QStringLiteral("Relationships") },
        { QStringLiteral("ValueListCatalog"), QStringLiteral("Value Lists") },
        { QStringLiteral("ScriptCatalog"), QStringLiteral("Scripts") },
        { QStringLiteral("AccountCatalog"), QStringLiteral("Security / Accounts") },
        { QStringLiteral("PrivilegesCatalog"), QStringLiteral("Security: Privilege Sets") },
        { QStringLiteral("ExtendedPrivilegeCatalog"), QStringLiteral("Security / Extended Privileges") },
        { QStringLiteral("AuthFileCatalog"), QStringLiteral("Security / File Access") },
        { QStringLiteral("CustomFunctionCatalog"), QStringLiteral("Custom Functions (FileMaker Pro Advanced Only)") },
        { QStringLiteral("ExternalDataSourcesCatalog"), QStringLiteral("External Data Sources") },
        { QStringLiteral("CustomMenuSetCatalog"), QStringLiteral("Custom Menu Sets (FileMaker Pro Advanced Only)") },
        { QStringLiteral("CustomMenuCatalog"), QStringLiteral("Custom Menus (FileMaker Pro Advanced Only)") },
        { QStringLiteral("ThemeCatalog"), QStringLiteral("Themes") },
        { QStringLiteral("Options"), QStringLiteral("File Options") },
    };
    const auto it = labels.constFind(catalog);
    // A catalog not in the table still gets a label. For example, "FooCatalog" gives "UNKNOWN
    // (FooCatalog)".
    return it != labels.constEnd() ? it.value() : QStringLiteral("UNKNOWN (") + catalog + u')';
}

QString locationTextForAncestors(const XmlNodeList &chain)
{
    QStringList segments;
    for (const XmlNode &element : chain) {
        const QString segment = locationSegment(element);
        if (!segment.isEmpty())
            segments.append(segment);
    }
    return segments.join(u'/');
}

void fillMessageContext(BrokenNodeMatch &finding)
{
    // The destination side is preferred, so the labels describe the modified report wherever it
    // has the element. When both nodes are null, the finding keeps whatever labels it already had.
    const XmlNode node = finding.destinationNode().isNull() ? finding.sourceNode() : finding.destinationNode();
    if (node.isNull())
        return;
    // A text or attribute node is replaced by its parent, so the chain always starts from an
    // element.
    const XmlNodeList chain = elementChain(node.isElement() ? node : node.parent());
    // The file name is read from the node's own document, so a finding from either side is
    // labelled with its own report.
    finding.messageFile = xpathFirstStringValue(node.document().node(), "/FMPReport/File/@name");
    // Index 0 of the chain is the root and index 1 is the File element. A chain of three or more
    // takes its area from index 2; for example, a Field under BaseTableCatalog gives "Field
    // Definitions".
    if (chain.size() <= 1)
        finding.messageInterface = QStringLiteral("DDR");
    else if (chain.size() == 2)
        finding.messageInterface = QStringLiteral("File");
    else
        finding.messageInterface = interfaceLabelForCatalog(chain.at(2).name());
    finding.messageLocation = locationTextForAncestors(chain);
    // Debug text from an earlier labelling would otherwise stay on the finding.
    finding.messageDebug.clear();
}

QString flagTextForNode(const XmlNode &element, quint64 bit)
{
    return flagTextForElementName(element.name(), static_cast<qint64>(bit));
}

QString sortTextForNode(const XmlNode &sort)
{
    return xpathFirstStringValue(sort, "./PrimaryField/Field/@table") + QStringLiteral("::")
        + xpathFirstStringValue(sort, "./PrimaryField/Field/@name") + QStringLiteral(" (")
        + attributeValue(sort, "type") + u')';
}

QString valueTextForNode(const XmlNode &node)
{
    // Only a SortList element is formatted sort by sort; a SortList with no Sort children gives an
    // empty string.
    if (node.isElement() && node.name() == u"SortList") {
        QStringList sorts;
        for (const XmlNode &sort : xpathNodes(node, "./Sort"))
            sorts.append(sortTextForNode(sort));
        return sorts.join(QStringLiteral(", "));
    }
    return node.stringValue();
}

QString ancestorPathForNode(const XmlNode &node)
{
    QString path;
    for (const XmlNode &element : elementChain(node))
        path += u'/' + element.name() + u':' + attributeValue(element, "name") + u'(' + attributeValue(element, "id")
            + attributeValue(element, "key") + u')';
    return path;
}

} // namespace vantrel
