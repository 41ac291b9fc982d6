#pragma once

#include "common/testpaths.h"
#include "detail/detaildatagenerator.h"
#include "model/browseritem.h"
#include "model/xpathhelpers.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

namespace vantrel::test::detail {

// The detail fixture report, parsed from UTF-16LE as FileMaker writes it.
inline const XmlDocument &detailFixture()
{
    static const XmlDocument document = [] {
        XmlParseResult result = XmlDocument::parse(utf16leWithBom(readFixture(QStringLiteral("detail/detail.xml"))));
        EXPECT_TRUE(result.ok() && !result.recovered) << result.error.toStdString();
        return result.document.value_or(XmlDocument());
    }();
    return document;
}

// The one node an expression finds in the fixture.
inline XmlNode fixtureNode(const char *expression)
{
    const XmlNodeList nodes = xpathNodes(detailFixture().node(), expression);
    EXPECT_EQ(nodes.size(), 1) << expression;
    return nodes.value(0);
}

inline BrowserItemPtr itemFor(const XmlNode &node, XMLQueryType code)
{
    return BrowserItem::create(QStringLiteral("item"), code, node, {});
}

// The detail data of an item made for the fixture node, from a generator
// without a query controller.
inline DetailData fixtureDetailData(const char *expression, XMLQueryType code)
{
    DetailDataGenerator generator;
    return generator.detailDataForBrowserItem(*itemFor(fixtureNode(expression), code));
}

inline std::string utf8(const QString &text)
{
    return text.toStdString();
}

inline QStringList sortedKeys(const DetailData &data)
{
    QStringList keys = data.keys();
    std::sort(keys.begin(), keys.end());
    return keys;
}

inline QStringList sortedList(std::initializer_list<const char *> keys)
{
    QStringList list;
    for (const char *key : keys)
        list.append(QString::fromUtf8(key));
    std::sort(list.begin(), list.end());
    return list;
}

inline constexpr std::array<const char *, 6> kFunctionFlagKeys{"SCRIPT_TakesParameters", "SCRIPT_TakesResults",
                                                                "SCRIPT_ExecuteSQL",      "SCRIPT_Evaluate",
                                                                "SCRIPT_UserDefined1",    "SCRIPT_UserDefined2"};

// The expected keys of a family plus, when flagged, the six function-flag keys.
inline QStringList expectedKeys(std::initializer_list<const char *> familyKeys, bool withFunctionFlags)
{
    QStringList keys = sortedList(familyKeys);
    if (withFunctionFlags) {
        for (const char *key : kFunctionFlagKeys)
            keys.append(QString::fromUtf8(key));
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace vantrel::test::detail

QT_BEGIN_NAMESPACE
// Readable failures for texts and text lists.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList &texts, std::ostream *os)
{
    *os << '[' << texts.join(QStringLiteral(", ")).toStdString() << ']';
}
QT_END_NAMESPACE
