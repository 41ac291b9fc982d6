// Evaluations on one thread share an XPath context; these cases show it
// carries nothing from one evaluation, or one document, to the next.

#include "model/xmldocument.h"
#include "model/xpathhelpers.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

using namespace vantrel;

namespace {

XmlDocument parseReport(const QString &fileName, int tables)
{
    QString xml = QStringLiteral("<FMPReport><File name=\"") + fileName + QStringLiteral("\"><BaseTableCatalog>");
    for (int i = 1; i <= tables; ++i)
        xml += QStringLiteral("<BaseTable id=\"%1\" name=\"T%1\"/>").arg(i);
    xml += QStringLiteral("</BaseTableCatalog></File></FMPReport>");
    auto result = XmlDocument::parse(xml.toUtf8());
    EXPECT_TRUE(result.ok()) << result.error.toStdString();
    return result.document.value_or(XmlDocument());
}

} // namespace

// Absolute paths, position() and last() read the document and the context of
// the evaluation at hand, never those of the one before.
TEST(XPathContextReuse, EachEvaluationSeesItsOwnDocumentAndContext)
{
    const XmlDocument a = parseReport(QStringLiteral("A"), 2);
    const XmlDocument b = parseReport(QStringLiteral("B"), 3);
    const XmlNode tableOfA = xpathFirstNode(a.node(), "//BaseTable[2]");
    const XmlNode tableOfB = xpathFirstNode(b.node(), "//BaseTable[3]");
    ASSERT_FALSE(tableOfA.isNull());
    ASSERT_FALSE(tableOfB.isNull());

    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(xpathFirstStringValue(tableOfA, "/FMPReport/File/@name"), QStringLiteral("A"));
        EXPECT_EQ(xpathFirstStringValue(tableOfB, "/FMPReport/File/@name"), QStringLiteral("B"));
        EXPECT_EQ(xpathNodes(tableOfA, "../BaseTable").size(), 2);
        EXPECT_EQ(xpathNodes(tableOfB, "../BaseTable").size(), 3);
        EXPECT_EQ(xpathFirstStringValue(tableOfA, "./@name"), QStringLiteral("T2"));
        EXPECT_EQ(xpathFirstStringValue(tableOfB, "../BaseTable[last()]/@id"), QStringLiteral("3"));
        EXPECT_EQ(xpathNodes(b.node(), "//BaseTable[position() > 1]").size(), 2);
    }
}

// A failed evaluation (an unknown function, a type error) leaves the thread's
// context fit for the next one.
TEST(XPathContextReuse, FailuresLeaveTheContextUsable)
{
    const XmlDocument doc = parseReport(QStringLiteral("F"), 4);
    const XmlNode root = doc.node();
    for (const char *broken : { "unknownFunction(1)", "count(1)", "//BaseTable[", "$undefinedVariable" }) {
        EXPECT_FALSE(root.nodesForXPath(broken).has_value()) << broken;
        EXPECT_EQ(xpathNodes(root, "//BaseTable").size(), 4) << "after " << broken;
        EXPECT_EQ(xpathFirstStringValue(root, "//BaseTable[last()]/@name"), QStringLiteral("T4")) << "after " << broken;
    }
}

// The context outlives the documents it served: a document freed after an
// evaluation, and one parsed in its place, are read correctly (AddressSanitizer
// reports any access to the freed tree).
TEST(XPathContextReuse, DocumentsFreedBetweenEvaluations)
{
    for (int i = 1; i <= 20; ++i) {
        std::optional<XmlDocument> doc = parseReport(QStringLiteral("Doc%1").arg(i), i);
        XmlNode last = xpathFirstNode(doc->node(), "//BaseTable[last()]");
        EXPECT_EQ(attributeValue(last, "id"), QString::number(i));
        doc.reset();
        // The node still owns its document: reading through it stays valid.
        EXPECT_EQ(xpathFirstStringValue(last, "/FMPReport/File/@name"), QStringLiteral("Doc%1").arg(i));
        last = XmlNode();
    }
}

// Threads evaluate side by side on shared and on their own documents; each
// has its own context.
TEST(XPathContextReuse, ThreadsEvaluateIndependently)
{
    const XmlDocument shared = parseReport(QStringLiteral("Shared"), 50);
    constexpr int kThreads = 6;
    std::vector<int> failures(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &shared, &failures] {
            for (int round = 0; round < 200; ++round) {
                const XmlDocument own = parseReport(QStringLiteral("Own%1").arg(t), t + 1);
                if (xpathNodes(shared.node(), "//BaseTable").size() != 50)
                    ++failures[t];
                if (xpathFirstStringValue(own.node(), "/FMPReport/File/@name") != QStringLiteral("Own%1").arg(t))
                    ++failures[t];
                if (xpathNodes(own.node(), "//BaseTable").size() != t + 1)
                    ++failures[t];
                const XmlNode table
                    = xpathFirstNode(shared.node(), QStringLiteral("//BaseTable[@id='%1']").arg(round % 50 + 1));
                if (attributeValue(table, "name") != QStringLiteral("T%1").arg(round % 50 + 1))
                    ++failures[t];
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(failures[t], 0) << "thread " << t;
}
