#pragma once

#include "model/browseritem.h"
#include "model/xmldocument.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

namespace vantrel {

// FileMaker's object-transfer form of custom menu sets, custom menus and
// custom menu items, made by literal text rewrites of each element's DDR
// serialisation. Nothing here parses or validates XML.

struct ClipboardXMLList {
    QString text; // each converted element followed by a carriage return
    int count = 0;
    QStringList ids; // the id attribute of each converted element, in order
};

// The sets of the items, rewritten. `ids` stays empty.
ClipboardXMLList customMenuSetClipboardXML(const BrowserItemList &items);
// The converter's result of each item with an element; items without one, and
// absent results, leave no trace.
ClipboardXMLList clipboardXMLForItems(
    const BrowserItemList &items, const std::function<std::optional<QString>(const XmlNode &)> &converter);

std::optional<QString> customMenuClipboardXML(const XmlNode &node);
// The menu's own items, rewritten and concatenated, and their number.
std::pair<QString, int> menuItemListClipboardXML(const XmlNode &node);
std::optional<QString> menuItemClipboardXML(const XmlNode &node);

// Replaces every occurrence of start + inner + end, where inner is the text
// between the first start marker and the next end marker after it.
QString replaceMarkedSection(
    const QString &text, const QString &startMarker, const QString &endMarker, const QString &replacement);
QString chunkListFromDisplayCalculation(const QString &text);

// A set's comment text (decoded) as it moves into an attribute: "&", "<",
// ">" and quotes as entities, line feeds, tabs and carriage returns as
// character references, so the document stays well-formed.
QString commentAsAttributeValue(const QString &elementText);

// The element serialised for a clipboard document. A recovered report can hold
// references to entities it never declared; the serialiser would write them
// back as "&name;", undefined in the clipboard document, so they are left
// out, as they are from the element's text.
QString clipboardElementText(const XmlNode &node);

} // namespace vantrel
