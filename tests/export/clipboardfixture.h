/*
 * Parses the clipboard fixture document once and turns XPath picks into browser items for the
 * clipboard tests.
 */
#pragma once

// The clipboard fixture document and the items picked from it, shared by the
// clipboard document tests and the window's hand-over tests.

#include "model/browseritem.h"
#include "model/xmldocument.h"
#include "model/xmlquerytype.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>

#include <vector>

namespace vantrel::clipboardfixture {

inline const QString kFixtures = QStringLiteral(VANTREL_FIXTURES_DIR "/exports/");

inline const XmlDocument &clipboardDocument()
{
    // The static parses the file on first use and is shared by every later call; a missing file or
    // a failed parse records a test failure and leaves an empty document.
    static const XmlDocument document = [] {
        QFile file(kFixtures + QStringLiteral("clipboard.xml"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return XmlDocument::parse(file.readAll()).document.value_or(XmlDocument());
    }();
    return document;
}

struct Pick {
    const char *xpath;
    XMLQueryType code;
};

inline BrowserItemList itemsFor(const std::vector<Pick> &picks)
{
    BrowserItemList items;
    for (const Pick &pick : picks) {
        // Every node that a pick's XPath matches becomes one item with that pick's code; a pick
        // that matches nothing fails with its XPath printed and adds no item.
        const std::optional<XmlNodeList> nodes = clipboardDocument().node().nodesForXPath(pick.xpath);
        EXPECT_TRUE(nodes && !nodes->isEmpty()) << pick.xpath;
        for (const XmlNode &node : nodes.value_or(XmlNodeList()))
            items.append(BrowserItem::create(QStringLiteral("item"), pick.code, node, {}));
    }
    return items;
}

} // namespace vantrel::clipboardfixture
