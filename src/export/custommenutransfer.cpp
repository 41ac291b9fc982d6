/*
 * Rewrites DDR serialisations of custom menu sets, menus and menu items into FileMaker's clipboard
 * form by plain string replacement. Every element first passes through clipboardElementText, which
 * drops undeclared entity references. A set then has its Comment child moved into a comment
 * attribute and gets a member count. A menu has its MenuItemList cut out behind a placeholder, its
 * Options and Conditions renamed to ChunkList, and the rebuilt item list put back last. An item is
 * renamed, gets an Override child built from its override attributes, and loses its platform and
 * flag attributes.
 */
#include "export/custommenutransfer.h"

#include "model/htmlescape.h"
#include "model/texthelpers.h"
#include "model/xpathhelpers.h"

#include <QtCore/QRegularExpression>

namespace vantrel {

namespace {

// Stands in for the menu's item list while the rest of the menu text is rewritten, so the
// replacements in customMenuClipboardXML cannot touch the rebuilt items; any occurrence of this
// text in a serialisation would also be replaced by the list.
const QString kPlaceholder = QStringLiteral("VANTREL_MENUITEMLIST_VANTREL");
const QChar kCarriageReturn(0x0D);

std::optional<QString> serialisation(const XmlNode &node)
{
    // A null node gives none, which every caller here treats as "skip this element".
    if (node.isNull())
        return std::nullopt;
    return clipboardElementText(node);
}

void removeAll(QString &text, std::initializer_list<const char16_t *> pieces)
{
    for (const char16_t *piece : pieces)
        text.remove(QString::fromUtf16(piece));
}

} // namespace

QString commentAsAttributeValue(const QString &elementText)
{
    return escapeForHTMLAttribute(elementText);
}

QString clipboardElementText(const XmlNode &node)
{
    // The serialiser writes its own escapes as "&amp;" and the like, and
    // character references as "&#...;"; any other "&name;" is an entity
    // reference node.
    static const QRegularExpression undeclared(
        QStringLiteral("&(?!(?:amp|lt|gt|quot|apos|#[0-9]+|#x[0-9A-Fa-f]+);)[^;&<>\"\\s]*;"));
    QString text = node.xmlString();
    // The regular expression runs only when an ampersand is present. Example: "a&foo;b" becomes
    // "ab", while "&amp;", "&#38;" and "&#x26;" stay.
    if (text.contains(QLatin1Char('&')))
        text.remove(undeclared);
    return text;
}

ClipboardXMLList customMenuSetClipboardXML(const BrowserItemList &items)
{
    ClipboardXMLList result;
    for (const BrowserItemPtr &item : items) {
        if (!item || item->xmlNode.isNull())
            continue;
        const std::optional<QString> serialised = serialisation(item->xmlNode);
        if (!serialised)
            continue;
        QString s = *serialised;
        // Counted as soon as the element serialises, whether or not any rewrite below applies.
        ++result.count;
        // Renames each child menu tag first, since the member count below counts the renamed tags.
        s.replace(QStringLiteral("<CustomMenu "), QStringLiteral("<CustomMenuReference "));

        const QString commentStart = QStringLiteral("<Comment>");
        const QString commentEnd = QStringLiteral("</Comment>");
        const qsizetype at = s.indexOf(commentStart);
        if (at >= 0) {
            if (const std::optional<QString> comment = textBeforeMarker(at + commentStart.size(), s, commentEnd)) {
                // Removes the whole serialised Comment element, tags included, wherever that exact
                // text occurs; the set gets the attribute only when an end tag follows the start.
                s.replace(commentStart + *comment + commentEnd, QString());
                // The attribute takes the comment's text, decoded, not its
                // serialised form, which may hold markup.
                const QString text = xpathFirstStringValue(item->xmlNode, ".//Comment");
                s.replace(QStringLiteral("<CustomMenuSet "),
                    QStringLiteral("<CustomMenuSet comment=\"") + commentAsAttributeValue(text)
                        + QStringLiteral("\" "));
            }
        }

        // Example: a set with three child menus gets membercount="3" on its CustomMenuList opening
        // tag.
        const qsizetype references = s.count(QStringLiteral("<CustomMenuReference "));
        s.replace(QStringLiteral("<CustomMenuList"),
            QStringLiteral("<CustomMenuList membercount=\"") + QString::number(references) + QLatin1Char('"'));
        result.text += s + kCarriageReturn;
    }
    return result;
}

ClipboardXMLList clipboardXMLForItems(
    const BrowserItemList &items, const std::function<std::optional<QString>(const XmlNode &)> &converter)
{
    ClipboardXMLList result;
    for (const BrowserItemPtr &item : items) {
        if (!item || item->xmlNode.isNull())
            continue;
        const std::optional<QString> converted = converter(item->xmlNode);
        if (!converted)
            continue;
        // The id is read from the element itself, and only for elements whose conversion gave a
        // result, so ids and converted texts stay in step.
        result.ids.append(xpathFirstStringValue(item->xmlNode, "./@id"));
        ++result.count;
        result.text += *converted + kCarriageReturn;
    }
    return result;
}

std::optional<QString> customMenuClipboardXML(const XmlNode &node)
{
    std::optional<QString> serialised = serialisation(node);
    if (!serialised)
        return std::nullopt;
    QString s = *serialised;
    // The item list is built from the node before its text is touched; the original list section
    // is then swapped for the placeholder.
    const auto [items, count] = menuItemListClipboardXML(node);
    s = replaceMarkedSection(s, QStringLiteral("<MenuItemList>"), QStringLiteral("</MenuItemList>"), kPlaceholder);
    const QString list = QStringLiteral("<MenuItemList  membercount=\"") + QString::number(count)
        + QStringLiteral("\">") + items + QStringLiteral("</MenuItemList>");

    // Options and Conditions are serialised again on their own, renamed to ChunkList, and replace
    // the whole matching section of the menu text.
    const XmlNode options = xpathFirstNode(node, "./Options");
    if (!options.isNull())
        s = replaceMarkedSection(s, QStringLiteral("<Options>"), QStringLiteral("</Options>"),
            chunkListFromDisplayCalculation(clipboardElementText(options)));
    const XmlNode conditions = xpathFirstNode(node, "./Conditions");
    if (!conditions.isNull())
        s = replaceMarkedSection(s, QStringLiteral("<Conditions>"), QStringLiteral("</Conditions>"),
            chunkListFromDisplayCalculation(clipboardElementText(conditions)));

    s.replace(QStringLiteral("<BaseMenu "), QStringLiteral("<Base "));
    s.replace(QStringLiteral("</BaseMenu>"), QStringLiteral("</Base>"));
    removeAll(s,
        { u"macPlatform=\"True\"", u"macPlatform=\"False\"", u"winPlatform=\"True\"", u"winPlatform=\"False\"",
            u"specifyScript=\"True\"", u"specifyScript=\"False\"" });
    // The last step puts the rebuilt list in place of the placeholder, so none of the rewrites
    // above reach the items, which had their own.
    s.replace(kPlaceholder, list);
    return s;
}

std::pair<QString, int> menuItemListClipboardXML(const XmlNode &node)
{
    QString text;
    int count = 0;
    // Only the direct items of the menu's own list are taken; an item that does not serialise is
    // neither added nor counted.
    for (const XmlNode &item : xpathNodes(node, "./MenuItemList/MenuItem")) {
        if (const std::optional<QString> converted = menuItemClipboardXML(item)) {
            text += *converted;
            ++count;
        }
    }
    return { text, count };
}

std::optional<QString> menuItemClipboardXML(const XmlNode &node)
{
    std::optional<QString> serialised = serialisation(node);
    if (!serialised)
        return std::nullopt;
    QString s = *serialised;
    s.replace(QStringLiteral("<MenuItem "), QStringLiteral("<CustomMenuItem "));
    s.replace(QStringLiteral("</MenuItem>"), QStringLiteral("</CustomMenuItem>"));
    // A submenu inside an item becomes a reference, its end tag renamed as well.
    s.replace(QStringLiteral("<CustomMenu "), QStringLiteral("<CustomMenuReference "));
    s.replace(QStringLiteral("</CustomMenu>"), QStringLiteral("</CustomMenuReference>"));
    s = chunkListFromDisplayCalculation(s);

    const QString action = xpathFirstStringValue(node, "./@overrideAction");
    const QString shortcut = xpathFirstStringValue(node, "./@overrideShortcut");
    const QString name = xpathFirstStringValue(node, "./@overrideName");
    // The Override child goes just before every closing item tag; its values are the override
    // attributes read from the node, escaped for attribute text.
    s.replace(QStringLiteral("</CustomMenuItem>"),
        QStringLiteral("<Override name=\"") + escapeForHTMLAttribute(name) + QStringLiteral("\" action=\"")
            + escapeForHTMLAttribute(action) + QStringLiteral("\" Shortcut=\"") + escapeForHTMLAttribute(shortcut)
            + QStringLiteral("\"></Override></CustomMenuItem>"));
    // Removed only after the Override is built, since its values come from the node, not from this
    // text.
    removeAll(s,
        { u"macPlatform=\"True\"", u"macPlatform=\"False\"", u"winPlatform=\"True\"", u"winPlatform=\"False\"",
            u"overrideName=\"True\"", u"overrideName=\"False\"", u"overrideAction=\"True\"",
            u"overrideAction=\"False\"", u"overrideShortcut=\"True\"", u"overrideShortcut=\"False\"",
            u"specifyScript=\"True\"", u"specifyScript=\"False\"" });
    return s;
}

QString replaceMarkedSection(
    const QString &text, const QString &startMarker, const QString &endMarker, const QString &replacement)
{
    const qsizetype at = text.indexOf(startMarker);
    if (at < 0)
        return text;
    // Without an end marker after the first start marker, the text comes back unchanged.
    const std::optional<QString> inner = textBeforeMarker(at + startMarker.size(), text, endMarker);
    if (!inner)
        return text;
    QString result = text;
    // Example: "<a>x</a><a>y</a>" with markers "<a>" and "</a>" replaces only "<a>x</a>", since
    // the inner text is taken after the first start marker.
    result.replace(startMarker + *inner + endMarker, replacement);
    return result;
}

QString chunkListFromDisplayCalculation(const QString &text)
{
    QString result = text;
    result.replace(QStringLiteral("<DisplayCalculation>"), QStringLiteral("<ChunkList>"));
    result.replace(QStringLiteral("</DisplayCalculation>"), QStringLiteral("</ChunkList>"));
    return result;
}

} // namespace vantrel
