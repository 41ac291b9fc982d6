#pragma once

#include "common/golden.h"
#include "common/testpaths.h"
#include "model/browseritem.h"
#include "model/xmldocument.h"
#include "model/xpathhelpers.h"
#include "sidebar/sidebargenerator.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

// Failure messages show texts as text.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace vantrel::test {

// The page fixture (tests/fixtures/sidebar/pages.xml), parsed from UTF-16LE
// as FileMaker writes reports.
inline XmlDocument sidebarFixture()
{
    static const XmlDocument document = [] {
        XmlParseResult parsed = XmlDocument::parse(utf16leWithBom(readFixture(QStringLiteral("sidebar/pages.xml"))));
        return parsed.document.value_or(XmlDocument());
    }();
    return document;
}

inline XmlDocument parseXml(const QString &xml)
{
    return XmlDocument::parse(xml.toUtf8()).document.value_or(XmlDocument());
}

inline XmlNode fixtureNode(const char *xpath) { return xpathFirstNode(sidebarFixture().rootElement(), xpath); }

inline BrowserItemPtr makeItem(const QString &name, XMLQueryType code, const XmlNode &node = {})
{
    return BrowserItem::create(name, code, node, {});
}

// The page of the item from a generator without engine or columns: no
// metadata section.
inline QString pageFor(const BrowserItem &item)
{
    SidebarGenerator generator;
    return generator.sidebarTextForBrowserItem(item);
}

// Compares a page with tests/sidebar/golden/<name>.html.
inline void expectGoldenPage(const QString &name, const QString &page)
{
    expectGolden(QStringLiteral(VANTREL_SOURCE_DIR "/tests/sidebar/golden/") + name + QStringLiteral(".html"), page);
}

// What an escaped page may hold: only the page's own tags and attributes,
// no markup from the DDR and no raw tab or line feed.
inline void expectInert(const QString &page, const std::string &context)
{
    using namespace Qt::StringLiterals;
    static const QRegularExpression anyTag(u"<[^>]*>"_s);
    static const QRegularExpression ownTag(
        uR"(^(<(/?(table|tr|th|td|span|div|a)|br)( (class|colspan)="[a-z0-9]+")*>)"
        uR"(|<div style="padding-left: [0-9.]+em;text-indent:-1.5em;">|<a href="https?://[^"<>]*">)$)"_s);
    QRegularExpressionMatchIterator tags = anyTag.globalMatch(page);
    while (tags.hasNext()) {
        const QString tag = tags.next().captured();
        EXPECT_TRUE(ownTag.match(tag).hasMatch()) << context << ": " << tag.toStdString();
    }
    EXPECT_FALSE(page.contains(u'\t')) << context;
    EXPECT_FALSE(page.contains(u'\n')) << context;
}

} // namespace vantrel::test
