#pragma once

#include "model/xmldocument.h"
#include "model/xpathhelpers.h"

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <string>

namespace vantrel::test::elements {

inline XmlDocument parse(const QByteArray &xml)
{
    XmlParseResult result = XmlDocument::parse(xml);
    EXPECT_TRUE(result.ok() && !result.recovered) << result.error.toStdString();
    return result.document.value_or(XmlDocument());
}

// The one element an expression finds; a test failure when it finds another number.
inline XmlNode only(const XmlDocument &doc, const char *expression)
{
    const XmlNodeList nodes = xpathNodes(doc.node(), expression);
    EXPECT_EQ(nodes.size(), 1) << expression;
    return nodes.value(0);
}

// Texts are compared as UTF-8 so that failures print readably.
inline std::string utf8(const QString &text)
{
    return text.toStdString();
}

} // namespace vantrel::test::elements
