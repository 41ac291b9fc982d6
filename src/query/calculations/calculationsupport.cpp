/*
 * Helpers for calculation queries: a check for script steps turned off through their enable
 * attribute, an upward search for a named element, removal of line comments from calculation text,
 * and a white-space test. Each works on its argument alone and keeps no state.
 */
#include "query/calculations/calculationsupport.h"

#include <libxml/tree.h>

namespace vantrel {

bool liesInDisabledStep(const XmlNode &node)
{
    // Overwritten at each Step that carries the attribute while climbing, so after the loop it
    // holds the attribute of the Step highest in the tree.
    xmlAttrPtr outermost = nullptr;
    for (xmlNodePtr current = node.raw(); current; current = current->parent) {
        if (current->type != XML_ELEMENT_NODE || xmlStrcmp(current->name, BAD_CAST "Step") != 0)
            continue;
        if (xmlAttrPtr attribute = xmlHasProp(current, BAD_CAST "enable"))
            outermost = attribute;
    }
    if (!outermost)
        return false;
    // The attribute node's content is its text value. The buffer returned here is owned by this
    // function and is freed below after the comparison.
    xmlChar *value = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(outermost));
    // Only the exact text "False" disables. "false", "True" or any other value counts as enabled.
    const bool disabled = value && xmlStrcmp(value, BAD_CAST "False") == 0;
    xmlFree(value);
    return disabled;
}

XmlNode nearestElementNamed(const XmlNode &node, const char *name)
{
    for (XmlNode current = node; !current.isNull(); current = current.parent()) {
        if (current.isElement() && current.hasName(name))
            return current;
    }
    return {};
}

QString textWithoutLineComments(const QString &text)
{
    QString result;
    result.reserve(text.size());
    qsizetype position = 0;
    while (position < text.size()) {
        const qsizetype start = text.indexOf(QLatin1String("//"), position);
        if (start < 0) {
            result += QStringView(text).mid(position);
            break;
        }
        result += QStringView(text).mid(position, start - position);
        // Example: for "a // x\nb" the comment starts at 2 and end stops at the line feed, so the
        // result is "a \nb" with the line break kept.
        qsizetype end = start + 2;
        while (end < text.size() && text.at(end) != QLatin1Char('\r') && text.at(end) != QLatin1Char('\n'))
            ++end;
        position = end;
    }
    return result;
}

bool isBlankText(const QString &text)
{
    for (const QChar character : text) {
        if (!character.isSpace())
            return false;
    }
    return true;
}

} // namespace vantrel
