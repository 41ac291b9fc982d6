#pragma once

#include "common/loadedddr.h"
#include "common/testpaths.h"
#include "detailfixture.h"
#include "query/querycontroller.h"

namespace vantrel::test::detail {

// The families fixture (fixtures/detail/families) loaded into a controller
// once: relationship maps built and components prepared, so crawls, the
// theme-style index and predicate checks work as in a window.
inline const QueryControllerPtr &familiesController()
{
    static const QueryControllerPtr controller =
        loadDDRIntoController(fixturePath(QStringLiteral("detail/families/Summary.xml")));
    return controller;
}

inline XmlNode familiesNode(const QString &expression)
{
    const XMLFileDataPtr file = loadedFile(familiesController(), QStringLiteral("Detail.fmp12"));
    EXPECT_TRUE(file && file->xmlDocument);
    if (!file || !file->xmlDocument)
        return {};
    const XmlNodeList nodes = xpathNodes(file->xmlDocument->node(), expression);
    EXPECT_EQ(nodes.size(), 1) << expression.toStdString();
    return nodes.value(0);
}

// The detail data the controller's facade gives an item of that kind.
inline DetailData familiesDetailData(const QString &expression, XMLQueryType code)
{
    return familiesController()->detailDataForBrowserItem(*itemFor(familiesNode(expression), code));
}

// The sample DDR, loaded once.
inline const QueryControllerPtr &sampleController()
{
    static const QueryControllerPtr controller = loadDDRIntoController(sampleSummaryPath());
    return controller;
}

// Every element an expression finds in one file of the sample.
inline XmlNodeList sampleNodes(const QString &fileName, const QString &expression)
{
    const XMLFileDataPtr file = loadedFile(sampleController(), fileName);
    EXPECT_TRUE(file && file->xmlDocument) << fileName.toStdString();
    if (!file || !file->xmlDocument)
        return {};
    return xpathNodes(file->xmlDocument->node(), expression);
}

} // namespace vantrel::test::detail
