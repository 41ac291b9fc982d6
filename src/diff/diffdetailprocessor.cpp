/*
 * Builds the detail rows that say how one changed pair of elements differs, working from the two
 * remapped XML texts of a browser item. changedElementItems parses both texts and picks a
 * comparison for the item's kind from a table. The comparisons are built from a few parts:
 * compareAttributes, compareChildValues and locateChangesInAttributesInSubNodeByXPath for single
 * elements, checkTopLevelElements to pair and classify the entries of a list, and changedEntryRows
 * to compare the pairs whose content changed. Each row is stamped with the processor's fileName
 * and section, which begin() or nameAndIDChangeItems set. begin() also empties the caches that
 * nodesEqual keeps. Long lists are read and compared in parallel, and each compare range works on
 * its own copy of the processor.
 */
#include "diff/diffdetailprocessor.h"

#include "diff/elementmatching.h"
#include "diff/styledifferences.h"

#include "model/layoutflags.h"
#include "model/rawxml.h"
#include "model/textcompare.h"
#include "model/xmlquerytype.h"
#include "model/xpathhelpers.h"
#include "platform/decimal.h"
#include "platform/dispatch.h"
#include "platform/logging.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QHash>
#include <QtCore/QSet>

#include <algorithm>
#include <string_view>

namespace vantrel {

namespace {

// The entries of a list are read in parallel in ranges of this many.
constexpr std::size_t kEntriesPerRange = 1024;

using Node = EditableXmlNode;

// Marker texts that are handed to matchQueryForXPath, which reads them out of a list path.
// compareTheme and compareLayout append one to the paths they ask for.
const QString kIdMarker = QStringLiteral("___Qel_CRITERIA___");
const QString kNameMarker = QStringLiteral("___Qel_NAME_CRITERIA___");
const QString kKeyMarker = QStringLiteral("___Qel_KEY_CRITERIA___");

// The first element along child steps, each step's children in document
// order: the first node in document order of the path's node set.
Node firstAlongChildSteps(const Node &node, const QList<QStringView> &steps, qsizetype step)
{
    // Once every step is walked, the node itself is the result, so an empty step list returns the
    // starting node.
    if (step == steps.size())
        return node;
    // The walk is depth-first with backtracking. For "./A/B", if the first A has no B child, the
    // next A is tried, and the first B found wins.
    for (const Node &child : node.children()) {
        if (!child.isElement() || child.name() != steps.at(step))
            continue;
        if (const Node found = firstAlongChildSteps(child, steps, step + 1); !found.isNull())
            return found;
    }
    return {};
}

// The steps of a plain child path such as "./A/B" ("." alone: none); none
// for any other expression.
std::optional<QList<QStringView>> childSteps(QStringView xpath)
{
    // "." asks for the node itself, which is expressed as no steps.
    if (xpath == u".")
        return QList<QStringView>();
    // "./" alone and any path that does not start with "./" (such as ".//X" or "@a") go to XPath.
    if (!xpath.startsWith(u"./") || xpath.size() < 3)
        return std::nullopt;
    QList<QStringView> steps;
    for (QStringView step : xpath.mid(2).split(u'/')) {
        // An empty step, as in "./A//B" or a trailing slash, sends the whole path to XPath.
        if (step.isEmpty())
            return std::nullopt;
        for (QChar c : step) {
            // Only ASCII letters, digits, "_" and "-" may appear in a step. Predicates, axes, "@",
            // "*" and "|" all make the path go through XPath.
            if (!(c.isLetterOrNumber() || c == u'_' || c == u'-') || c.unicode() > 127)
                return std::nullopt;
        }
        steps.append(step);
    }
    return steps;
}

Node first(const Node &node, const QString &xpath)
{
    if (node.isNull())
        return {};
    // Plain child paths, most of those the comparisons ask, are walked
    // without compiling an expression.
    if (const auto steps = childSteps(xpath))
        return firstAlongChildSteps(node, *steps, 0);
    // Any other path is compiled and evaluated, and its first result in node-set order is kept. An
    // empty result gives a null node.
    const QList<Node> nodes = node.nodesForXPathOrEmpty(xpath);
    return nodes.isEmpty() ? Node() : nodes.first();
}

// The char overload reads the path as Latin-1.
Node first(const Node &node, const char *xpath) { return first(node, QString::fromLatin1(xpath)); }

// A null or unnamed node gives an empty name.
QString nameOf(const Node &node) { return node.isNull() ? QString() : node.name().value_or(QString()); }

QString attributeText(const Node &element, const QString &name);

QString value(const Node &node, const char *xpath)
{
    if (node.isNull())
        return QString();
    // An attribute of the node itself is read without an expression.
    const std::string_view path(xpath);
    // The shortcut applies only to "./@" followed by at least one ASCII letter or digit and
    // nothing else. "./@a-b" or "./@x/y" goes through XPath.
    if (path.size() > 3 && path.substr(0, 3) == "./@") {
        const std::string_view name = path.substr(3);
        if (std::all_of(name.begin(), name.end(),
                [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }))
            return attributeText(node, QString::fromLatin1(name.data(), qsizetype(name.size())));
    }
    // Every other path returns the first string value of the XPath result.
    return node.firstStringValueForXPath(QString::fromLatin1(xpath));
}

// The attributes of an element as (name, value) pairs in document order.
QList<std::pair<QString, QString>> attributePairs(const Node &element)
{
    QList<std::pair<QString, QString>> pairs;
    for (const Node &attribute : element.attributes())
        pairs.append({ attribute.name().value_or(QString()), attribute.stringValue().value_or(QString()) });
    return pairs;
}

// The original's attribute names in their order, then those only the modified
// element has, in its order: the same pair always reads the same.
QStringList attributeNamesOfBoth(
    const QList<std::pair<QString, QString>> &before, const QList<std::pair<QString, QString>> &after)
{
    QStringList names;
    // For example, original attributes (a, b) and modified attributes (b, c) give the names a, b,
    // c.
    for (const auto &[name, text] : before)
        names.append(name);
    for (const auto &[name, text] : after) {
        if (!names.contains(name))
            names.append(name);
    }
    return names;
}

QString attributeText(const Node &element, const QString &name)
{
    for (const Node &attribute : element.attributes()) {
        // The first attribute with that name wins. A missing attribute gives an empty string, so
        // it reads the same as an empty one.
        if (attribute.name() == name)
            return attribute.stringValue().value_or(QString());
    }
    return {};
}

bool isFlagSetAttribute(const QString &name)
{
    // Attributes named here are reported bit by bit through flagSetChangeItems, instead of as one
    // before-and-after row.
    static const QSet<QString> names = { QStringLiteral("flags"), QStringLiteral("portalFlags"),
        QStringLiteral("buttonFlags"), QStringLiteral("triggerFlags"), QStringLiteral("externalFlagSet"),
        QStringLiteral("graphicFormat"), QStringLiteral("types") };
    return names.contains(name);
}

// "P" when `list` is `lookup` with "[not(parent::P)]" after it and `lookup`
// is a plain ".//Name"; else empty.
QString excludedParent(const QString &list, const QString &lookup)
{
    // For example, per the contract above, a list ".//Name[not(parent::P)]" with the lookup
    // ".//Name" gives "P". A lookup that itself excludes a parent, differing names, or paths that
    // are not plain give an empty result.
    const std::optional<PlainDescendantList> listParts = plainDescendantList(list);
    const std::optional<PlainDescendantList> lookupParts = plainDescendantList(lookup);
    if (!listParts || !lookupParts || !lookupParts->excludedParent.isEmpty() || listParts->name != lookupParts->name)
        return QString();
    return listParts->excludedParent.toString();
}

// What the shared matcher reads of an entry of a list below `root`.
MatchEntry matchEntryFor(const Node &element, const Node &root)
{
    // Read from the tree itself: a list of thousands of entries asks five
    // names of each.
    auto attribute = [&](const char *name) -> std::optional<QString> {
        // A null node or a node that is not an element yields no attributes at all.
        if (element.isNull() || element.raw()->type != XML_ELEMENT_NODE)
            return std::nullopt;
        if (const xmlAttr *a = rawxml::attribute(element.raw(), name))
            return rawxml::attributeText(a);
        return std::nullopt;
    };
    // The five identifying attributes are read here. The remaining fields start empty or at -1 and
    // are filled in by withContent and checkTopLevelElements.
    MatchEntry entry { attribute("id"), attribute("name"), attribute("key"), attribute("type"), attribute("event"),
        QString(), -1, {}, {} };
    // The walk climbs up to the list root, which is itself not included. Each segment is
    // prepended, so the identity runs outermost first, and the walk stops early at a node that is
    // not an element.
    for (Node parent = element.parent(); !parent.isNull() && parent.isElement() && !(parent == root);
         parent = parent.parent())
        entry.parentIdentity.prepend(parentIdentitySegment(nameOf(parent), attributeText(parent, QStringLiteral("id")),
            attributeText(parent, QStringLiteral("key"))));
    return entry;
}

bool comparedPair(const DiffBlownMatch &match)
{
    // Only a content change with both nodes present counts as a compared pair. Deletions,
    // creations, moves and reorders are left to entryPlacementItems.
    return match.mismatchType == XMLNodeMismatchType::ChangedContent && match.sourceNode && match.destinationNode
        && !match.sourceNode->isNull() && !match.destinationNode->isNull();
}

} // namespace

// ---- a changed element -----------------------------------------------------

DiffDetailProcessor::Rows DiffDetailProcessor::changedElementItems(const DiffBrowserItem &item)
{
    using Q = XMLQueryType;
    using KindCompare = Rows (DiffDetailProcessor::*)(const Node &, const Node &, const QString &, const QString &);
    // The kinds with a comparison of their own take the section word; the
    // others are compared here under the processor section named.
    struct Rule {
        // The phrase for the debug log; null means nothing is logged.
        const char *console;
        // The kind's own comparison. Null means the generic attribute comparison below is used.
        KindCompare compare;
        // The word that begin() sets as the section of the rows.
        const char *section;
    };
    static const QHash<Q, Rule> rules = {
        { Q::table, { "a single Table", &DiffDetailProcessor::compareTable, "Table" } },
        { Q::layout, { "a layout", &DiffDetailProcessor::compareLayout, "Layout" } },
        { Q::script, { "a script", &DiffDetailProcessor::compareScript, "Script" } },
        { Q::customFunction, { "a single CustomFunction", nullptr, "CustomFunction" } },
        { Q::relationship, { "a single relationship", &DiffDetailProcessor::compareRelationship, "Relationship" } },
        { Q::tableOccurrence, { "a single TO", nullptr, "TableOccurrence" } },
        { Q::account, { "a single Account", nullptr, "Account" } },
        { Q::privilegeSet, { "a single PrivilegeSet", &DiffDetailProcessor::comparePrivilegeSet, "PrivilegeSet" } },
        { Q::extendedPrivilege,
            { "a single ExtendedPrivilege", &DiffDetailProcessor::compareExtendedPrivilege, "ExtendedPrivilege" } },
        { Q::customMenuSet, { "a single CustomMenuSet", &DiffDetailProcessor::compareCustomMenuSet, "CustomMenuSet" } },
        { Q::customMenu, { "a single CustomMenu", &DiffDetailProcessor::compareCustomMenu, "CustomMenu" } },
        { Q::valueList, { "a single ValueList", &DiffDetailProcessor::compareValueList, "ValueList" } },
        { Q::theme, { nullptr, &DiffDetailProcessor::compareTheme, "Theme" } },
        { Q::inboundAuthorization, { "a single Access Authorization", nullptr, "FileAccess" } },
        { Q::outboundAuthorization, { "a single Access Authorization", nullptr, "FileAccess" } },
        { Q::fileReference, { "a single FileReference", nullptr, "ExternalDataSource" } },
    };
    // A kind missing from the table yields a single row under the "DEFAULT CASE" section.
    const auto rule = rules.constFind(item.code);
    if (rule == rules.constEnd()) {
        fileName = item.fileName;
        section = QStringLiteral("DEFAULT CASE");
        return { row(QStringLiteral("Default case caught this.  Unhandled.")) };
    }
    if (rule->console)
        qCDebug(lcDiff).noquote() << QStringLiteral("Finding changed elements on ") + QLatin1String(rule->console)
                + QStringLiteral("... ");
    // A pair that differs only in its name or id keeps no texts: its name
    // and id rows are all there is to say.
    if (item.xmlCodeRemappedOrig.isEmpty() && item.xmlCodeRemappedMod.isEmpty())
        return nameAndIDChangeItems(item);
    const std::optional<EditableXmlDocument> original = parseEditableXMLDocument(item.xmlCodeRemappedOrig);
    // A text that does not parse, or has no root element, yields no rows at all, not even the name
    // and id rows.
    if (!original || original->rootElement().isNull())
        return {};
    const std::optional<EditableXmlDocument> modified = parseEditableXMLDocument(item.xmlCodeRemappedMod);
    if (!modified || modified->rootElement().isNull())
        return {};
    const Node o = original->rootElement();
    const Node m = modified->rootElement();

    // Name and id rows always come before the attribute rows.
    Rows rows = nameAndIDChangeItems(item);
    const QString sectionWord = QLatin1String(rule->section);
    // The kind's own comparison is called through its member pointer, and it calls begin() itself.
    if (rule->compare) {
        rows += (this->*rule->compare)(o, m, item.fileName, sectionWord);
        return rows;
    }
    // The generic path begins here: the file and section are set and the caches are emptied before
    // the attributes are compared.
    begin(item.fileName, sectionWord);
    rows += compareAttributes(o, m);
    // Three kinds compare one child element besides their attributes.
    switch (item.code) {
    case Q::customFunction:
        rows += compareChildValues(o, m, QStringLiteral("./Calculation"));
        break;
    case Q::tableOccurrence:
        rows += locateChangesInAttributesInSubNodeByXPath(o, m, QStringLiteral("./FileReference"));
        break;
    case Q::account:
        rows += compareChildValues(o, m, QStringLiteral("./Description"));
        break;
    default:
        break;
    }
    return rows;
}

// ---- rows, names, attributes -----------------------------------------------

DiffBrowserItemPtr DiffDetailProcessor::row(const QString &text) const
{
    // Each row takes the processor's current fileName and section, so these must be set before any
    // rows are made.
    auto item = std::make_shared<DiffBrowserItem>(text, XMLQueryType::diffDocumentaryLine);
    item->fileName = fileName;
    item->section = section;
    item->isLeaf = true;
    return item;
}

void DiffDetailProcessor::begin(const QString &file, const QString &sectionWord)
{
    fileName = file;
    section = sectionWord;
    // Both caches are keyed by raw pointers into one pair's trees. A later pair's trees could
    // reuse those addresses, so the caches are emptied for every new pair.
    m_texts.clear();
    m_printedForms.clear();
}

const QString &DiffDetailProcessor::xmlTextOf(const Node &node)
{
    // The printed text is cached per raw node, together with its handle, so a node that is
    // compared many times is printed only once.
    auto it = m_texts.find(node.raw());
    if (it == m_texts.end())
        it = m_texts.insert(node.raw(), { node, node.xmlString() });
    return it->second;
}

bool DiffDetailProcessor::nodesEqual(const Node &a, const Node &b)
{
    // Two null nodes are equal, and a null node never equals a non-null one.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (a == b || a.sameTreeAs(b))
        return true;
    // Unlike trees are written out unlike, unless one holds a form that
    // is written like another; only then are the texts compared.
    if (printsAsItsTree(a) && printsAsItsTree(b))
        return false;
    // Otherwise the cached printed texts decide.
    return xmlTextOf(a) == xmlTextOf(b);
}

bool DiffDetailProcessor::printsAsItsTree(const Node &node)
{
    // An element's document answers for it; any other node for itself.
    xmlDocPtr document = node.isNull() || node.raw()->type != XML_ELEMENT_NODE ? nullptr : node.raw()->doc;
    xmlNodePtr root = document ? xmlDocGetRootElement(document) : nullptr;
    if (!root)
        return node.printsAsItsTree();
    // One answer per document: whether its root prints as its tree. If it does, every element of
    // that document is taken to print so; otherwise the node is asked itself.
    auto it = m_printedForms.find(document);
    if (it == m_printedForms.end()) {
        const Node rootNode = node.handleOn(root);
        it = m_printedForms.insert(document, { rootNode, rootNode.printsAsItsTree() });
    }
    // A document that holds such a form somewhere leaves each node to say
    // for itself.
    return it->second || node.printsAsItsTree();
}

void DiffDetailProcessor::prepareCopies(const Node &original, const Node &modified)
{
    // Computing the answers here fills the per-document cache on the shared processor. The copies
    // that changedEntryRows makes then start with those answers instead of each computing them
    // again.
    printsAsItsTree(original);
    printsAsItsTree(modified);
}

DiffDetailProcessor::Rows DiffDetailProcessor::nameAndIDChangeItems(const DiffBrowserItem &item)
{
    // The rows are stamped with the item's own section and file. begin() replaces these afterwards
    // for the rows that follow.
    section = item.section;
    fileName = item.fileName;
    Rows rows;
    // The flag is compared with kDiffFlagTrue, and the row shows the item's current name or id.
    if (item.deltaName == QStringView(kDiffFlagTrue))
        rows.append(row(QStringLiteral("Name Changed: ") + item.name));
    if (item.deltaID == QStringView(kDiffFlagTrue))
        rows.append(row(QStringLiteral("ID Changed: ") + item.id));
    return rows;
}

DiffDetailProcessor::Rows DiffDetailProcessor::compareAttributes(const Node &original, const Node &modified)
{
    const auto before = attributePairs(original);
    const auto after = attributePairs(modified);
    const QStringList names = attributeNamesOfBoth(before, after);
    // An attribute missing on one side reads as empty, so an attribute that is absent on one side
    // and empty on the other is never reported.
    auto valueIn = [](const QList<std::pair<QString, QString>> &pairs, const QString &name) {
        for (const auto &pair : pairs) {
            if (pair.first == name)
                return pair.second;
        }
        return QString();
    };
    Rows rows;
    // The location is worked out once per element and prefixed to each of its rows.
    const QString location = locationText(original);
    for (const QString &name : std::as_const(names)) {
        // This attribute is never reported.
        if (name == u"qelMatchFound")
            continue;
        const QString a = valueIn(before, name);
        const QString b = valueIn(after, name);
        if (a == b)
            continue;
        if (isFlagSetAttribute(name)) {
            rows += flagSetChangeItems(a, b, original);
            continue;
        }
        // For example: "Attribute 'width' changed from '10' to '12'".
        rows.append(row(location + QStringLiteral("Attribute '") + name + QStringLiteral("' changed from '") + a
            + QStringLiteral("' to '") + b + u'\''));
    }
    return rows;
}

DiffDetailProcessor::Rows DiffDetailProcessor::flagSetChangeItems(
    const QString &originalValue, const QString &modifiedValue, const Node &element)
{
    const QString location = locationText(element);
    // The sentences depend on the element's name. When no sentences come back, the change falls
    // back to a single row showing both whole values.
    const std::optional<QStringList> sentences = flagBitChangeSentences(nameOf(element), originalValue, modifiedValue);
    if (!sentences)
        return { row(location + QStringLiteral("Attribute 'flags' changed from '") + originalValue
            + QStringLiteral("' to '") + modifiedValue + u'\'') };
    qCDebug(lcDiff).noquote() << QStringLiteral("Comparing keys ") + originalValue + QStringLiteral(" and ")
            + modifiedValue;
    Rows rows;
    // Each bit sentence gets its own row, prefixed with the location and "Attribute ".
    for (const QString &sentence : *sentences)
        rows.append(row(location + QStringLiteral("Attribute ") + sentence));
    return rows;
}

QString DiffDetailProcessor::flagBitText(const Node &element, quint64 bit)
{
    // The bit is passed as a signed value to the shared flag-text lookup.
    return flagTextForElementName(nameOf(element), static_cast<qint64>(bit));
}

QString DiffDetailProcessor::sortEntryText(const Node &sort)
{
    // A sort entry reads as "table::field (type)". For example, a field Name of table Contacts
    // sorted Ascending reads "Contacts::Name (Ascending)".
    return value(sort, "./PrimaryField/Field/@table") + QStringLiteral("::") + value(sort, "./PrimaryField/Field/@name")
        + QStringLiteral(" (") + value(sort, "./@type") + u')';
}

QString DiffDetailProcessor::locationText(const Node &node)
{
    QList<Node> chain;
    // The chain runs from the outermost element down to the node itself.
    for (Node n = node; !n.isNull() && n.isElement(); n = n.parent())
        chain.prepend(n);
    QStringList labels;
    // Only the element names below add a label; every other element adds nothing. For example, a
    // Trigger with event "OnEnter" inside an Object of type "Button" gives "Button/OnEnter: ".
    for (const Node &element : std::as_const(chain)) {
        const QString name = nameOf(element);
        if (name == u"Trigger")
            labels.append(value(element, "./@event"));
        else if (name == u"Relationship")
            labels.append(
                value(element, "./LeftTable/@name") + QStringLiteral(" -> ") + value(element, "./RightTable/@name"));
        else if (name == u"Object")
            labels.append(value(element, "./@type"));
        else if (name == u"InboundAuthorization" || name == u"OutboundAuthorization")
            labels.append(value(element, "./@filenames"));
        else if (name == u"Step") {
            // A custom menu item's step has no text: its name says what it does.
            QString text = value(element, "./StepText");
            if (text.isEmpty())
                text = value(element, "./@name");
            labels.append(QStringLiteral("Step ") + QString::number(element.index())
                + (text.isEmpty() ? QString() : QStringLiteral(": ") + text));
        }
        else if (name == u"OnOpen" || name == u"DefaultStyles" || name == u"CustomStyles")
            labels.append(name);
    }
    // The labels are joined with "/" and end in ": ", so callers prepend the result directly. With
    // no labelled elements the result is empty.
    return labels.isEmpty() ? QString() : labels.join(u'/') + QStringLiteral(": ");
}

// ---- sub-elements, bounds, window triggers ---------------------------------

DiffDetailProcessor::Rows DiffDetailProcessor::locateChangesInAttributesInSubNodeByXPath(
    const Node &original, const Node &modified, const QString &xpath)
{
    // Only the first match on each side is compared.
    const Node a = first(original, xpath);
    const Node b = first(modified, xpath);
    // A sub-element missing on either side gives no rows. When it is missing on only one side,
    // that is logged but not reported.
    if (a.isNull() || b.isNull()) {
        if (a.isNull() != b.isNull())
            qCDebug(lcDiff) << "ERROR - locateChangesInAttributesInSubNodeByXPath() has a mismatch at sub-element node "
                               "structure...";
        return {};
    }
    // A Bounds element is reported as edge sentences rather than plain attribute rows.
    if (nameOf(a) == u"Bounds")
        return compareBounds(a, b);
    return compareAttributes(a, b);
}

QString DiffDetailProcessor::childValueText(const Node &node)
{
    // A sort list reads as its entries joined with ", ", so two lists that differ only in markup
    // read alike.
    if (nameOf(node) == u"SortList") {
        QStringList sorts;
        for (const Node &sort : node.nodesForXPathOrEmpty(QStringLiteral("./Sort")))
            sorts.append(sortEntryText(sort));
        return sorts.join(QStringLiteral(", "));
    }
    // Any other element reads as its string value.
    return node.stringValue().value_or(QString());
}

DiffDetailProcessor::Rows DiffDetailProcessor::compareChildValues(
    const Node &original, const Node &modified, const QString &xpath)
{
    // By default the caller has not reported the element's own attributes.
    return compareChildValues(original, modified, xpath, false);
}

DiffDetailProcessor::Rows DiffDetailProcessor::compareChildValues(
    const Node &original, const Node &modified, const QString &xpath, bool ownAttributesCompared)
{
    const Node a = first(original, xpath);
    const Node b = first(modified, xpath);
    if (!a.isNull() && !b.isNull()) {
        // Equal nodes give no rows, whatever their values read as.
        if (nodesEqual(a, b))
            return {};
        const QString before = childValueText(a);
        const QString after = childValueText(b);
        const QString location = locationText(a);
        if (before == after) {
            // The values read alike (an element of attributes alone reads
            // empty): say what changed instead, or that something did.
            const QStringList differences = alikeDifferences(a, b, nameOf(a), true);
            // The full list of differences, attributes included, decides whether the generic
            // "changed" row is needed. When the caller has already reported the attributes, only
            // the other sentences are listed. So if only an attribute differs and the caller
            // reported it, this adds no rows at all.
            const QStringList unsaid
                = ownAttributesCompared ? alikeDifferences(a, b, nameOf(a), false) : differences;
            Rows rows;
            for (const QString &sentence : unsaid)
                rows.append(row(location + sentence));
            if (differences.isEmpty())
                rows.append(row(location + nameOf(a) + QStringLiteral(" changed")));
            return rows;
        }
        // A style sheet changed says which rules and properties did, not
        // both whole sheets.
        if (holdsStyleSheet(nameOf(a), nameOf(a.parent()))) {
            // When the sheets cannot be compared rule by rule, the code falls through to the
            // whole-value row below.
            if (const auto phrases = styleSheetDifferences(before, after)) {
                Rows rows;
                for (const QString &phrase : *phrases)
                    rows.append(row(location + phrase));
                // Sheets that differ as text but yield no phrases differ only in layout, and get a
                // single row saying so.
                if (rows.isEmpty())
                    rows.append(row(location + nameOf(a) + QStringLiteral(" changed in spacing or comments only")));
                return rows;
            }
        }
        // Otherwise the row shows both whole values.
        return { row(location + nameOf(a) + QStringLiteral(" changed from '") + before + QStringLiteral("' to '")
            + after + u'\'') };
    }
    // An element present on only one side gets a row saying which side lacks it.
    if (!a.isNull())
        return { row(locationText(a) + nameOf(a) + QStringLiteral(" missing from destination")) };
    if (!b.isNull())
        return { row(locationText(b) + nameOf(b) + QStringLiteral(" missing from source")) };
    return {};
}

QStringList DiffDetailProcessor::alikeDifferences(
    const Node &a, const Node &b, const QString &path, bool withOwnAttributes)
{
    QStringList sentences;
    if (withOwnAttributes) {
        // The element's own attribute changes are reported under `path`, in the original's
        // attribute order.
        const QStringList names = attributeNamesOfBoth(attributePairs(a), attributePairs(b));
        for (const QString &name : std::as_const(names)) {
            const QString x = attributeText(a, name);
            const QString y = attributeText(b, name);
            if (x != y)
                sentences.append(path + QStringLiteral(": Attribute '") + name + QStringLiteral("' changed from '") + x
                    + QStringLiteral("' to '") + y + u'\'');
        }
    }
    // Only element children count, so text and comment nodes between elements are ignored.
    auto elements = [](const Node &node) {
        QList<Node> list;
        for (const Node &child : node.children()) {
            if (child.isElement())
                list.append(child);
        }
        return list;
    };
    const QList<Node> left = elements(a);
    const QList<Node> right = elements(b);
    // Leaves are compared by their trimmed text, so differences only in surrounding whitespace are
    // not reported.
    if (left.isEmpty() && right.isEmpty()) {
        const QString x = a.stringValue().value_or(QString()).trimmed();
        const QString y = b.stringValue().value_or(QString()).trimmed();
        if (x != y)
            sentences.append(
                path + QStringLiteral(" changed from '") + x + QStringLiteral("' to '") + y + u'\'');
        return sentences;
    }
    // A repeated name carries its ordinal among its namesakes: the paths of
    // one side's children, counted in two passes.
    auto childPaths = [&](const QList<Node> &siblings) {
        QStringList names;
        QHash<QString, qsizetype> count;
        for (const Node &sibling : siblings)
            ++count[names.emplace_back(nameOf(sibling))];
        QHash<QString, qsizetype> seen;
        QStringList paths;
        for (const QString &name : std::as_const(names)) {
            const qsizetype ordinal = ++seen[name];
            paths.append(path + u'/'
                + (count.value(name) > 1 ? QString(name + u'[' + QString::number(ordinal) + u']') : name));
        }
        return paths;
    };
    const QStringList leftPaths = childPaths(left);
    const QStringList rightPaths = childPaths(right);
    // Children are compared by position, not matched by name. For example, left A, B against right
    // A, C, B gives "B missing from destination" and "C missing from source" at index 1, then "B
    // missing from source" at index 2.
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        if (i >= left.size() || i >= right.size() || nameOf(left.at(i)) != nameOf(right.at(i))) {
            if (i < left.size())
                sentences.append(leftPaths.at(i) + QStringLiteral(" missing from destination"));
            if (i < right.size())
                sentences.append(rightPaths.at(i) + QStringLiteral(" missing from source"));
            continue;
        }
        // Children with the same name at the same place are compared recursively only when they
        // differ, and their own attributes are included.
        if (!nodesEqual(left.at(i), right.at(i)))
            sentences += alikeDifferences(left.at(i), right.at(i), leftPaths.at(i), true);
    }
    return sentences;
}

DiffDetailProcessor::Rows DiffDetailProcessor::compareBounds(const Node &original, const Node &modified)
{
    // Each lambda reads one edge attribute by name from its side, and boundsChanges decides which
    // sentences to make.
    const BoundsChanges changes = boundsChanges([&](const QString &edge) { return attributeText(original, edge); },
        [&](const QString &edge) { return attributeText(modified, edge); });
    const QString location = locationText(original);
    Rows rows;
    // The attribute sentences get the "Attribute " prefix; the other sentences are used as they
    // are.
    for (const QString &sentence : changes.attributeSentences)
        rows.append(row(location + QStringLiteral("Attribute ") + sentence));
    for (const QString &sentence : changes.sentences)
        rows.append(row(location + sentence));
    return rows;
}

void DiffDetailProcessor::compareWindowTriggers(
    const QString &trigger, const Node &original, const Node &modified, Rows &rows)
{
    // For example, the trigger "OnRecordLoad" looks at "./WindowTriggers/OnRecordLoad/Script".
    const QString xpath = QStringLiteral("./WindowTriggers/") + trigger + QStringLiteral("/Script");
    const Node s = first(original, xpath);
    const Node d = first(modified, xpath);
    const QString prefix = QStringLiteral("Window Trigger '") + trigger;
    if (s.isNull() && d.isNull())
        return;
    if (s.isNull()) {
        // A newly set trigger has no original script, so its row carries no location prefix.
        rows.append(row(prefix + QStringLiteral("' activated for script '") + value(d, "./@name") + u'\''));
        return;
    }
    if (d.isNull()) {
        rows.append(row(locationText(s) + prefix + QStringLiteral("' deactivated")));
        return;
    }
    // When the scripts differ, one row names both scripts, even if their names are the same.
    if (!nodesEqual(s, d))
        rows.append(row(locationText(s) + prefix + QStringLiteral("' changed from script '") + value(s, "./@name")
            + QStringLiteral("' to script '") + value(d, "./@name") + u'\''));
}

// ---- matching --------------------------------------------------------------

QString DiffDetailProcessor::hierarchyPath(const Node &node)
{
    QList<Node> chain;
    for (Node n = node; !n.isNull() && n.isElement(); n = n.parent())
        chain.prepend(n);
    QString path;
    for (const Node &element : std::as_const(chain))
        path += u'/' + nameOf(element) + u':' + attributeText(element, QStringLiteral("name")) + u'('
            + attributeText(element, QStringLiteral("id")) + attributeText(element, QStringLiteral("key")) + u')';
    return path;
}

DiffDetailProcessor::Matches DiffDetailProcessor::checkTopLevelElements(
    const Node &original, const Node &modified, const QString &xpath)
{
    qCDebug(lcDiff).noquote() << QStringLiteral("checkTopLevelElements() - ") + xpath;
    // The markers are recognised in the path. The query gives the list path, the lookup path and
    // the criterion used to pair entries.
    const MatchQuery query = matchQueryForXPath(xpath, { kIdMarker, kNameMarker, kKeyMarker });
    // A null original gives no sources, so every destination is reported as created.
    const QList<Node> sources = original.isNull() ? QList<Node>() : selectListNodes(original, query.listXPath);
    QList<Node> destinations;
    QList<Node> lookups;
    if (!modified.isNull()) {
        // When the list and lookup paths are the same, one selection serves both.
        if (query.lookupXPath == query.listXPath) {
            destinations = lookups = selectListNodes(modified, query.listXPath);
        } else if (const QString parent = excludedParent(query.listXPath, query.lookupXPath); !parent.isEmpty()) {
            // The list is the look-ups less those under one parent: one walk.
            lookups = selectListNodes(modified, query.lookupXPath);
            const QByteArray parentName = parent.toUtf8();
            for (const Node &node : std::as_const(lookups)) {
                // The parent's name is compared without its namespace, in one pass over the
                // look-ups instead of a second XPath selection.
                if (!rawxml::namedWithoutNamespace(node.raw()->parent, parentName.constData()))
                    destinations.append(node);
            }
        } else {
            destinations = selectListNodes(modified, query.listXPath);
            lookups = selectListNodes(modified, query.lookupXPath);
        }
    }
    qCDebug(lcDiff) << "  Found Elements = " << sources.size();

    // Each destination's index is keyed by its raw node, so a lookup that is also in the list can
    // be tied to its destination place.
    QHash<void *, qsizetype> destinationPlaces;
    for (qsizetype i = 0; i < destinations.size(); ++i)
        destinationPlaces.insert(destinations.at(i).raw(), i);
    QList<MatchEntry> sourceEntries;
    auto withContent = [&](MatchEntry entry, const Node &element) {
        // The content fields are filled only when the criterion pairs entries by content;
        // otherwise they stay empty.
        if (pairsByContent(query.criterion, entry)) {
            // Entries pair by equal content only, so a digest stands for the
            // text: the tree's own where it has one, else the text's. No
            // text is kept: a list of thousands of entries would hold a copy
            // of itself, and nodesEqual asks for a text only where the trees
            // differ.
            if (const std::optional<QByteArray> digest = element.treeDigest())
                entry.content = 't' + *digest;
            else
                entry.content = 'x' + QCryptographicHash::hash(element.xmlStringUtf8(), QCryptographicHash::Md5);
            // The likeness is read straight from the raw node.
            entry.likeness = readEntryLikeness(element.raw());
        }
        return entry;
    };
    // Each entry is read on its own, so a long list is read in parallel.
    sourceEntries.resize(sources.size());
    // The lists are sized first and their data pointers taken before the workers start. Each index
    // is then written by exactly one range, with no lock and no reallocation.
    QList<MatchEntry> lookupEntries(lookups.size());
    MatchEntry *const sourceSlots = sourceEntries.data();
    MatchEntry *const lookupSlots = lookupEntries.data();
    const std::size_t sourceCount = std::size_t(sources.size());
    // Sources and look-ups share one index space: the first sourceCount indices are sources and
    // the rest are look-ups. For example, 3000 sources and 500 look-ups give 3500 indices in 4
    // ranges of up to 1024, and index 3100 is look-up 100.
    Dispatch::concurrentForRanges(sourceCount + std::size_t(lookups.size()), kEntriesPerRange,
        [&](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i) {
                if (i < sourceCount) {
                    const Node &source = sources.at(qsizetype(i));
                    sourceSlots[i] = withContent(matchEntryFor(source, original), source);
                    continue;
                }
                const Node &candidate = lookups.at(qsizetype(i - sourceCount));
                MatchEntry entry = withContent(matchEntryFor(candidate, modified), candidate);
                // A look-up outside the list gets destination -1.
                entry.destination = std::as_const(destinationPlaces).value(candidate.raw(), -1);
                lookupSlots[i - sourceCount] = std::move(entry);
            }
        });
    // The destination count lets the matcher report which destinations no source claimed.
    const ListMatch match = matchEntries(query.criterion, sourceEntries, lookupEntries, destinations.size());

    using T = XMLNodeMismatchType;
    Matches matches;
    for (qsizetype i = 0; i < sources.size(); ++i) {
        const Node &source = sources.at(i);
        const EntryMatch &found = match.sources.at(i);
        const QString name = attributeText(source, QStringLiteral("name"));
        // A source with no look-up is reported as deleted.
        if (found.lookup < 0) {
            qCDebug(lcDiff).noquote() << QStringLiteral("    NO MATCHING ELEMENT FOUND -- ") + name;
            matches.append({ source, std::nullopt, T::OriginalDeleted });
            continue;
        }
        const Node &hit = lookups.at(found.lookup);
        // A hit with the same content, at the same place, adds nothing. One source can yield up to
        // three matches: one for changed content, one for a move and one for a reorder.
        if (!nodesEqual(source, hit)) {
            qCDebug(lcDiff).noquote() << QStringLiteral("    DESTINATION NODE HAS CHANGED -- ") + name;
            matches.append({ source, hit, T::ChangedContent });
        }
        if (found.moved)
            matches.append({ source, hit, T::ChangedHierarchy });
        if (found.reordered)
            matches.append({ source, hit, T::ChangedOrder });
    }
    // Unclaimed destinations are reported as created, after all the sources.
    for (qsizetype place : match.unclaimedDestinations)
        matches.append({ std::nullopt, destinations.at(place), T::NewCreated });
    return matches;
}

// ---- entry lists and layout objects ----------------------------------------

namespace {

// Text steps go to compareChildValues; Attributes steps go to
// locateChangesInAttributesInSubNodeByXPath.
enum class Step { Text, Attributes };
struct StepSpec {
    Step kind;
    const char *xpath;
};

} // namespace

static DiffBrowserItemList runSteps(
    DiffDetailProcessor &p, const Node &o, const Node &m, std::initializer_list<StepSpec> steps)
{
    DiffBrowserItemList rows;
    // Rows come in the order of the steps.
    for (const StepSpec &step : steps) {
        const QString xpath = QString::fromLatin1(step.xpath);
        rows += step.kind == Step::Text ? p.compareChildValues(o, m, xpath)
                                        : p.locateChangesInAttributesInSubNodeByXPath(o, m, xpath);
    }
    return rows;
}

// The pairs of a long list are compared in parallel, this many to a range,
// each range by a copy of the processor; a list of fewer than two ranges is
// compared on the calling thread.
constexpr qsizetype kEntriesPerCompareRange = 64;

// The rows of each content-changed pair among `matches`: its attributes, the
// rows of `steps`, then the rows `more` adds for the pair (given the
// processor to use). With `placements`, an entry deleted, created or
// reordered has its row in its place among them. Rows come in the order of
// the matches, however the work is split.
template <typename More>
static DiffBrowserItemList changedEntryRows(DiffDetailProcessor &p, const DiffDetailProcessor::Matches &matches,
    std::initializer_list<StepSpec> steps, More more, bool placements = false)
{
    // Each range works on the processor it is given, so in parallel every range stamps its rows
    // and fills its caches on its own copy.
    const auto rangeRows = [&](DiffDetailProcessor &q, qsizetype begin, qsizetype end) {
        DiffBrowserItemList rows;
        for (qsizetype i = begin; i < end; ++i) {
            const DiffBlownMatch &match = matches.at(i);
            // Matches without a compared pair add rows only when placements are asked for.
            if (!comparedPair(match)) {
                if (placements)
                    rows += q.entryPlacementItems({ match });
                continue;
            }
            const Node &o = *match.sourceNode;
            const Node &m = *match.destinationNode;
            rows += q.compareAttributes(o, m);
            rows += runSteps(q, o, m, steps);
            // The extra rows use the same processor copy, so nested list comparisons stay on that
            // range's copy.
            more(q, o, m, rows);
        }
        return rows;
    };
    // Fewer than 128 matches are compared serially on the calling thread.
    if (matches.size() < 2 * kEntriesPerCompareRange)
        return rangeRows(p, 0, matches.size());
    // All entries of one list come from the same two documents, so warming the cache with the
    // first compared pair covers every range.
    const auto compared = std::find_if(matches.cbegin(), matches.cend(), comparedPair);
    if (compared != matches.cend())
        p.prepareCopies(*compared->sourceNode, *compared->destinationNode);
    // The range count rounds up. For example, 300 matches give (300 + 63) / 64 = 5 ranges, and the
    // last range holds 44.
    const std::size_t ranges
        = std::size_t((matches.size() + kEntriesPerCompareRange - 1) / kEntriesPerCompareRange);
    std::vector<DiffBrowserItemList> rangeResults(ranges);
    Dispatch::concurrentForEach(ranges, [&](std::size_t r) {
        // Each range gets its own copy, which brings along the processor's fileName, section and
        // cache contents.
        DiffDetailProcessor q = p;
        const qsizetype begin = qsizetype(r) * kEntriesPerCompareRange;
        rangeResults[r] = rangeRows(q, begin, std::min(matches.size(), begin + kEntriesPerCompareRange));
    });
    DiffBrowserItemList rows;
    // Ranges are joined in index order, so the rows follow the order of the matches.
    for (DiffBrowserItemList &range : rangeResults)
        rows += std::move(range);
    return rows;
}

static DiffBrowserItemList changedEntryRows(DiffDetailProcessor &p, const DiffDetailProcessor::Matches &matches,
    std::initializer_list<StepSpec> steps, bool placements = false)
{
    // This overload adds no extra rows for each pair.
    return changedEntryRows(
        p, matches, steps, [](DiffDetailProcessor &, const Node &, const Node &, DiffBrowserItemList &) {},
        placements);
}

// An element's 1-based place among its element siblings.
static int elementPlace(const Node &node)
{
    // Only element siblings before the node are counted. For example, among children text, A,
    // comment, B, the element B is at place 2; a node without a parent is at place 1.
    int place = 1;
    const Node parent = node.parent();
    if (parent.isNull())
        return place;
    for (const Node &sibling : parent.children()) {
        if (sibling.raw() == node.raw())
            break;
        if (sibling.isElement())
            ++place;
    }
    return place;
}

QString DiffDetailProcessor::entryLabel(const Node &entry)
{
    const QString name = nameOf(entry);
    if (name == u"MenuItem") {
        // A separator item is labelled with a line of dashes.
        if (value(entry, "./@isSeparatorItem") == u"True")
            return QStringLiteral("\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013");
        const QString command = value(entry, "./Command/@name");
        const QString title = value(entry, "./Name/Calculation");
        // An item with a title shows the title and then the command it came from.
        if (!title.isEmpty())
            return title + QStringLiteral(" (from: ") + command + u')';
        const QString submenu = value(entry, "./CustomMenu/@name");
        // Otherwise the label is the submenu's name marked "(submenu)", or else the command name.
        return submenu.isEmpty() ? command : submenu + QStringLiteral(" (submenu)");
    }
    if (name == u"Item")
        return value(entry, "./Condition/Calculation");
    // A style that has a Data child is labelled by that child's value.
    if (name == u"Style" && !first(entry, "./Data").isNull())
        return value(entry, "./Data");
    // Every other entry is labelled by its name attribute.
    return attributeText(entry, QStringLiteral("name"));
}

DiffDetailProcessor::Rows DiffDetailProcessor::entryPlacementItems(const Matches &matches)
{
    using T = XMLNodeMismatchType;
    Rows rows;
    // Only deleted, created and reordered entries get a row; content changes and moves add nothing
    // here.
    for (const DiffBlownMatch &match : matches) {
        const Node source = match.sourceNode.value_or(Node());
        const Node destination = match.destinationNode.value_or(Node());
        // Deleted and reordered entries are located in the original and created ones in the
        // modified tree. A reorder row shows the entry's element place in each tree, for example
        // "[position 2 -> 4]".
        if (match.mismatchType == T::OriginalDeleted && !source.isNull())
            rows.append(row(locationText(source) + QStringLiteral("Original ") + nameOf(source)
                + QStringLiteral(" was deleted: ") + entryLabel(source)));
        else if (match.mismatchType == T::NewCreated && !destination.isNull())
            rows.append(row(locationText(destination) + QStringLiteral("Modified ") + nameOf(destination)
                + QStringLiteral(" was created: ") + entryLabel(destination)));
        else if (match.mismatchType == T::ChangedOrder && !source.isNull() && !destination.isNull())
            rows.append(row(locationText(source) + QStringLiteral("Original ") + nameOf(source)
                + QStringLiteral(" was REORDERED relative to others: ") + entryLabel(source)
                + QStringLiteral("  [position ") + QString::number(elementPlace(source)) + QStringLiteral(" -> ")
                + QString::number(elementPlace(destination)) + u']'));
    }
    return rows;
}

DiffDetailProcessor::Rows DiffDetailProcessor::compareRecordAccessItems(const Matches &matches)
{
    // For each base table, the create, view, edit and delete settings with their calculations are
    // compared, then the field access.
    return changedEntryRows(*this, matches,
        { { Step::Attributes, "./Create" }, { Step::Attributes, "./View" }, { Step::Text, "./View/Calculation" },
            { Step::Attributes, "./Edit" }, { Step::Text, "./Edit/Calculation" }, { Step::Attributes, "./Delete" },
            { Step::Text, "./Delete/Calculation" }, { Step::Attributes, "./FieldAccess" } },
        [](DiffDetailProcessor &q, const Node &o, const Node &m, Rows &rows) {
            // When neither side has a field list, the nested list match is skipped.
            if (first(o, "./FieldAccess/FieldList").isNull() && first(m, "./FieldAccess/FieldList").isNull())
                return;
            // Changed fields are compared by their attributes alone, and added, deleted or
            // reordered fields get no rows.
            rows += changedEntryRows(
                q, q.checkTopLevelElements(o, m, QStringLiteral("./FieldAccess/FieldList/Field")), {});
        });
}

DiffDetailProcessor::Rows DiffDetailProcessor::compareLayoutAccessItems(const Matches &matches)
{
    // Only the two access elements of each layout entry are compared.
    return changedEntryRows(
        *this, matches, { { Step::Attributes, "./LayoutAccess" }, { Step::Attributes, "./DataAccess" } });
}

DiffDetailProcessor::Rows DiffDetailProcessor::compareMenuItems(const Matches &matches)
{
    // With placements, menu items that were added, deleted or reordered appear in their place
    // among the change rows.
    return changedEntryRows(*this, matches,
        { { Step::Text, "./Command" }, { Step::Text, "./Conditions/Install/Calculation" },
            { Step::Text, "./CustomMenu" }, { Step::Text, "./Shortcut" }, { Step::Text, "./Step" },
            { Step::Text, "./Name/Calculation" } },
        true);
}

DiffDetailProcessor::Rows DiffDetailProcessor::compareConditionalFormatItems(const Matches &matches)
{
    // Each conditional format item is compared by its condition, its range bounds and its local
    // style sheet.
    return changedEntryRows(*this, matches,
        { { Step::Text, "./Condition/Calculation" }, { Step::Text, "./Condition/RangeBegin" },
            { Step::Text, "./Condition/RangeEnd" }, { Step::Text, "./Format/Styles/LocalCSS" } },
        true);
}

DiffDetailProcessor::Rows DiffDetailProcessor::compareCharacterStyles(const Matches &matches)
{
    // Font-family is compared both by its text and by its attributes.
    return changedEntryRows(*this, matches,
        { { Step::Text, "./Data" }, { Step::Text, "./Font-family" }, { Step::Attributes, "./Font-family" },
            { Step::Text, "./Font-size" }, { Step::Text, "./Face" }, { Step::Text, "./Color" },
            // FileMaker writes the character style inside a CharacterStyle
            // element of the run; a run may carry it directly too.
            { Step::Attributes, "./CharacterStyle" }, { Step::Text, "./CharacterStyle/Font-family" },
            { Step::Text, "./CharacterStyle/Font-size" }, { Step::Text, "./CharacterStyle/Face" },
            { Step::Text, "./CharacterStyle/Color" } },
        true);
}

DiffDetailProcessor::Rows DiffDetailProcessor::compareLayoutObjects(const Matches &matches)
{
    // The path selects any one of the object kinds, and first() keeps the first of them in
    // document order.
    static const QString kindXPath = QStringLiteral(
        "./FieldObj | ./PortalObj | ./GroupButtonObj | ./SlidePanelObj | ./TabPanelObj | ./PopoverObj | "
        "./SlideControlObj | ./TabControlObj | ./PopoverButtonObj | ./ExternalObj | ./ButtonObj | ./ButtonBarObj");
    return changedEntryRows(*this, matches,
        { { Step::Text, "./TitleCalc/Calculation" }, { Step::Text, "./HideCondition" }, { Step::Text, "./AccTitle" },
            { Step::Text, "./AccHelp" }, { Step::Attributes, "./Bounds" } },
        [](DiffDetailProcessor &q, const Node &o, const Node &m, Rows &rows) {
            // Each object's script triggers are matched as a nested list, and changed triggers are
            // compared by their text.
            if (!first(o, "./ScriptTriggers").isNull() || !first(m, "./ScriptTriggers").isNull())
                rows += changedEntryRows(q, q.checkTopLevelElements(o, m, QStringLiteral("./ScriptTriggers/Trigger")),
                    { { Step::Text, "./TriggerText" } });
            if (!first(o, "./ConditionalFormatting").isNull() || !first(m, "./ConditionalFormatting").isNull())
                rows += q.compareConditionalFormatItems(
                    q.checkTopLevelElements(o, m, QStringLiteral("./ConditionalFormatting/Item")));
            // A null node becomes an empty optional, which compareObjectTypeDetail treats as
            // missing.
            auto optional = [](const Node &n) { return n.isNull() ? std::nullopt : std::optional<Node>(n); };
            // The kind element and the text element are compared separately, so an object can add
            // rows from both.
            rows += q.compareObjectTypeDetail(optional(first(o, kindXPath)), optional(first(m, kindXPath)));
            rows += q.compareObjectTypeDetail(optional(first(o, "./TextObj")), optional(first(m, "./TextObj")));
        });
}

DiffDetailProcessor::Rows DiffDetailProcessor::compareObjectTypeDetail(
    const std::optional<Node> &original, const std::optional<Node> &modified)
{
    // An object kind missing on either side adds nothing.
    if (!original || !modified || original->isNull() || modified->isNull())
        return {};
    const Node &k = *original;
    const Node &l = *modified;
    const QString name = nameOf(k);
    // When the kind element differs in name between the sides, no detail rows are made.
    if (name != nameOf(l))
        return {};
    // Formatting is compared for every kind, before the steps for that particular kind.
    Rows rows = compareObjectFormatting(k, l);
    if (name == u"FieldObj")
        rows += runSteps(*this, k, l,
            { { Step::Text, "./PlaceholderText/Calculation" }, { Step::Attributes, "./PlaceholderText" },
                { Step::Attributes, "./DDRInfo/Field" }, { Step::Attributes, "./DDRInfo/ValueList" } });
    else if (name == u"GroupButtonObj")
        rows += runSteps(*this, k, l, { { Step::Text, "./Step/StepText" } });
    else if (name == u"TextObj")
        rows += compareTextStyles(k, l);
    else if (name == u"PortalObj")
        rows += runSteps(*this, k, l,
            { { Step::Text, "./TableAliasKey" }, { Step::Text, "./SortList" },
                { Step::Text, "./FilterCalc/Calculation" } });
    else if (name == u"TabControlObj" || name == u"TabPanelObj")
        rows += runSteps(*this, k, l, { { Step::Text, "./PanelCalc/Calculation" } });
    else if (name == u"PopoverButtonObj" || name == u"ButtonObj")
        rows += runSteps(*this, k, l, { { Step::Attributes, "./Image" }, { Step::Text, "./LabelCalc/Calculation" } });
    else if (name == u"ButtonBarObj")
        rows += runSteps(*this, k, l, { { Step::Text, "./ActiveSegmentCalc/Calculation" } });
    else if (name == u"ExternalObj")
        rows += runSteps(*this, k, l,
            { { Step::Text, "./Calculation" }, { Step::Text, "./Title" }, { Step::Text, "./SeriesSource" },
                { Step::Text, "./ChartSeries" }, { Step::Text, "./Visual" }, { Step::Text, "./VisualExtension" },
                { Step::Text, "./Legend" }, { Step::Text, "./ChartAxis" } });
    // Kinds not named above get only their formatting rows.
    return rows;
}

DiffDetailProcessor::Rows DiffDetailProcessor::compareObjectFormatting(const Node &k, const Node &l)
{
    // The object's own attributes come first, then its extended attributes, number, date and time
    // formats, and styles.
    Rows rows = compareAttributes(k, l);
    rows += runSteps(*this, k, l,
        { { Step::Attributes, "./ExtendedAttributes" }, { Step::Attributes, "./ExtendedAttributes/NumFormat" },
            { Step::Attributes, "./ExtendedAttributes/DateFormat" },
            { Step::Text, "./ExtendedAttributes/DateFormat/DateElement" },
            { Step::Text, "./ExtendedAttributes/DateFormat/DateElementSep" },
            { Step::Attributes, "./ExtendedAttributes/TimeFormat" }, { Step::Text, "./Styles/LocalCSS" },
            { Step::Text, "./Styles/CustomStyles" } });
    return rows;
}

DiffDetailProcessor::Rows DiffDetailProcessor::compareTextStyles(const Node &k, const Node &l)
{
    // When neither side has a character style vector, the list match is skipped.
    if (first(k, "./CharacterStyleVector").isNull() && first(l, "./CharacterStyleVector").isNull())
        return {};
    return compareCharacterStyles(checkTopLevelElements(k, l, QStringLiteral("./CharacterStyleVector/Style")));
}

// ---- element kinds ---------------------------------------------------------

template <typename Steps>
void DiffDetailProcessor::forChangedEntries(
    const Node &o, const Node &m, const QString &containerXPath, const QString &xpath, Steps entrySteps)
{
    // When neither side has the container, the list match is skipped entirely.
    if (first(o, containerXPath).isNull() && first(m, containerXPath).isNull())
        return;
    for (const DiffBlownMatch &match : checkTopLevelElements(o, m, xpath)) {
        // Only content-changed pairs reach entrySteps, so deleted, created, moved and reordered
        // entries add no rows here.
        if (comparedPair(match))
            entrySteps(*match.sourceNode, *match.destinationNode);
    }
}

DiffDetailProcessor::Rows DiffDetailProcessor::compareRelationship(
    const Node &o, const Node &m, const QString &file, const QString &sectionWord)
{
    begin(file, sectionWord);
    // Both join predicate forms are selected with one union, and the first found is compared.
    return runSteps(*this, o, m,
        { { Step::Attributes, "./LeftTable" }, { Step::Text, "./LeftTable/SortList" },
            { Step::Attributes, "./RightTable" }, { Step::Text, "./RightTable/SortList" },
            { Step::Text, "./JoinPredicateList | ./JoinPredicateCatalog" } });
}

DiffDetailProcessor::Rows DiffDetailProcessor::compareTable(
    const Node &o, const Node &m, const QString &file, const QString &sectionWord)
{
    // Only the table's attributes and its field catalog are looked at.
    begin(file, sectionWord);
    Rows rows = compareAttributes(o, m);
    const Node a = first(o, "./FieldCatalog");
    const Node b = first(m, "./FieldCatalog");
    if (!a.isNull() && !b.isNull() && !nodesEqual(a, b)) {
        qCDebug(lcDiff)
            << "------------- UNIMPLEMENTED: NOT CURRENTLY HANDLING FIELD DELTAS INSIDE TABLES -------------";
        rows.append(row(locationText(a) + QStringLiteral("PLACEHOLDER: Fields have been edited")));
    }
    return rows;
}

DiffDetailProcessor::Rows DiffDetailProcessor::comparePrivilegeSet(
    const Node &o, const Node &m, const QString &file, const QString &sectionWord)
{
    begin(file, sectionWord);
    Rows rows = compareAttributes(o, m);
    // Record and layout access lists are matched only when one side has the container.
    if (!first(o, "./Records").isNull() || !first(m, "./Records").isNull())
        rows += compareRecordAccessItems(checkTopLevelElements(o, m, QStringLiteral("./Records/TableList/BaseTable")));
    if (!first(o, "./Layouts").isNull() || !first(m, "./Layouts").isNull())
        rows += compareLayoutAccessItems(checkTopLevelElements(o, m, QStringLiteral("./Layouts/LayoutList/Layout")));
    // The value lists and scripts of a privilege set are compared by their attributes and their
    // Access element.
    auto access = [&](const Node &a, const Node &b) {
        rows += compareAttributes(a, b);
        rows += locateChangesInAttributesInSubNodeByXPath(a, b, QStringLiteral("./Access"));
    };
    forChangedEntries(
        o, m, QStringLiteral("./ValueLists"), QStringLiteral("./ValueLists/ValueListList/ValueList"), access);
    forChangedEntries(o, m, QStringLiteral("./Scripts"), QStringLiteral("./Scripts/ScriptList/Script"), access);
    return rows;
}

DiffDetailProcessor::Rows DiffDetailProcessor::compareExtendedPrivilege(
    const Node &o, const Node &m, const QString &file, const QString &sectionWord)
{
    begin(file, sectionWord);
    Rows rows = compareAttributes(o, m);
    forChangedEntries(o, m, QStringLiteral("./PrivilegeSetList"), QStringLiteral("./PrivilegeSetList/PrivilegeSet"),
        [&](const Node &a, const Node &b) {
            rows += compareAttributes(a, b);
            // "." compares the entry itself. Its attributes were reported on the line before, so
            // they are not repeated.
            rows += compareChildValues(a, b, QStringLiteral("."), true);
        });
    return rows;
}

DiffDetailProcessor::Rows DiffDetailProcessor::compareValueList(
    const Node &o, const Node &m, const QString &file, const QString &sectionWord)
{
    begin(file, sectionWord);
    // A value list is compared by its source, its fields, its related-table settings and any
    // external reference.
    return runSteps(*this, o, m,
        { { Step::Attributes, "./Source" }, { Step::Attributes, "./PrimaryField" },
            { Step::Text, "./PrimaryField/Field" }, { Step::Attributes, "./SecondaryField" },
            { Step::Text, "./SecondaryField/Field" }, { Step::Attributes, "./ShowRelated" },
            { Step::Text, "./ShowRelated/Table" }, { Step::Text, "./External/FileReference" },
            { Step::Text, "./External/ValueList" } });
}

DiffDetailProcessor::Rows DiffDetailProcessor::compareTheme(
    const Node &o, const Node &m, const QString &file, const QString &sectionWord)
{
    begin(file, sectionWord);
    Rows rows = compareAttributes(o, m);
    // The default styles are compared as one child value, style-sheet aware.
    rows += compareChildValues(o, m, QStringLiteral("./DefaultStyles"));
    // Custom styles are paired using the name marker appended to the path.
    forChangedEntries(o, m, QStringLiteral("./CustomStyles"), QStringLiteral("./CustomStyles/Style") + kNameMarker,
        [&](const Node &a, const Node &b) {
            rows += compareAttributes(a, b);
            rows += compareChildValues(a, b, QStringLiteral("."), true);
        });
    return rows;
}

DiffDetailProcessor::Rows DiffDetailProcessor::compareCustomMenuSet(
    const Node &o, const Node &m, const QString &file, const QString &sectionWord)
{
    begin(file, sectionWord);
    Rows rows = compareAttributes(o, m);
    // Only the attributes of each custom menu are compared, not its items.
    forChangedEntries(o, m, QStringLiteral("./CustomMenuList"), QStringLiteral("./CustomMenuList/CustomMenu"),
        [&](const Node &a, const Node &b) { rows += compareAttributes(a, b); });
    return rows;
}

DiffDetailProcessor::Rows DiffDetailProcessor::compareCustomMenu(
    const Node &o, const Node &m, const QString &file, const QString &sectionWord)
{
    begin(file, sectionWord);
    Rows rows = compareAttributes(o, m);
    rows += runSteps(*this, o, m,
        { { Step::Attributes, "./Options" }, { Step::Attributes, "./BaseMenu" },
            { Step::Text, "./Conditions/Install/Calculation" } });
    // Menu items are compared only when one side has a menu item list.
    if (!first(o, "./MenuItemList").isNull() || !first(m, "./MenuItemList").isNull())
        rows += compareMenuItems(checkTopLevelElements(o, m, QStringLiteral("./MenuItemList/MenuItem")));
    return rows;
}

DiffDetailProcessor::Rows DiffDetailProcessor::compareScript(
    const Node &o, const Node &m, const QString &file, const QString &sectionWord)
{
    begin(file, sectionWord);
    // A script is compared by the attributes of its root element alone.
    return compareAttributes(o, m);
}

DiffDetailProcessor::Rows DiffDetailProcessor::compareLayout(
    const Node &o, const Node &m, const QString &file, const QString &sectionWord)
{
    begin(file, sectionWord);
    Rows rows = compareAttributes(o, m);
    rows += runSteps(*this, o, m,
        { { Step::Text, "./Table" }, { Step::Text, "./CustomMenuSet" }, { Step::Attributes, "./Theme" },
            { Step::Attributes, "./Options" } });
    // Local custom styles are compared as values only, without compareAttributes. Their attribute
    // changes come out through the sentences for values that read alike.
    forChangedEntries(o, m, QStringLiteral("./LocalTheme"), QStringLiteral("./LocalTheme/CustomStyles/Style"),
        [&](const Node &a, const Node &b) { rows += compareChildValues(a, b, QStringLiteral(".")); });
    rows += compareChildValues(o, m, QStringLiteral("./LocalTheme/DefaultStyles"));
    forChangedEntries(o, m, QStringLiteral("./ScriptTriggers"), QStringLiteral("./ScriptTriggers/Trigger"),
        [&](const Node &a, const Node &b) {
            rows += compareAttributes(a, b);
            rows += compareChildValues(a, b, QStringLiteral("./TriggerText"));
        });
    // Every Object at any depth is matched, using the key marker.
    rows += compareLayoutObjects(checkTopLevelElements(o, m, QStringLiteral(".//Object") + kKeyMarker));
    return rows;
}

} // namespace vantrel
