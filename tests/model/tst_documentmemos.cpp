#include "model/browseritem.h"
#include "model/descendantelements.h"
#include "model/xpathhelpers.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace vantrel;

namespace {

// A report of one shape in two versions whose texts have the same lengths,
// so that the second, parsed where the first was freed, is likely to lie at
// the first one's addresses. In version A every script has id 77, every
// step of a script id 55 and the layout catalog holds layouts; in B the
// ids tell their elements apart and the catalog has another name.
QByteArray report(char version)
{
    const bool a = version == 'A';
    QByteArray xml = "<FMPReport><File name='f'>";
    xml += a ? "<LayoutCatalog>" : "<LayoutCatalox>";
    for (int i = 10; i < 30; ++i)
        xml += "<Layout id='" + QByteArray::number(i) + "' name='" + version + "L" + QByteArray::number(i) + "'/>";
    xml += a ? "</LayoutCatalog>" : "</LayoutCatalox>";
    xml += "<ScriptCatalog>";
    for (int s = 10; s < 50; ++s) {
        xml += "<Script id='" + (a ? QByteArray("77") : QByteArray::number(s)) + "' name='" + version
            + QByteArray::number(s) + "'><StepList>";
        for (int t = 10; t < 30; ++t)
            xml += "<Step id='" + (a ? QByteArray("55") : QByteArray::number(t)) + "' name='Set Field'/>";
        xml += "</StepList></Script>";
    }
    xml += "</ScriptCatalog></File></FMPReport>";
    return xml;
}

XmlDocument parsed(const QByteArray &xml)
{
    auto result = XmlDocument::parse(xml);
    EXPECT_TRUE(result.ok());
    return result.document.value_or(XmlDocument());
}

// Everything the memos answer about a report: identifiers (sibling
// positions and the paths down to long lists), the shared script names and
// the catalog's layouts.
QStringList answers(const XmlDocument &document)
{
    QStringList answers;
    for (const XmlNode &step : xpathNodes(document.node(), "//Step")) {
        answers.append(nodeIdentifier(step, XMLQueryType::step, QString()));
        answers.append(sharedAttributeValue(step.parent().parent(), "name"));
    }
    for (const XmlNode &script : xpathNodes(document.node(), "//Script"))
        answers.append(nodeIdentifier(script, XMLQueryType::script, QString()));
    for (const XmlNode &layout : catalogLayouts(document.rootElement()))
        answers.append(attributeValue(layout, "name"));
    return answers;
}

} // namespace

// The memos belong to their report: a report freed and the other version
// parsed in its place answers as a report parsed with nothing before it,
// whichever order they come in.
TEST(DocumentMemos, AReportParsedWhereAnotherWasFreedAnswersAsAFreshOne)
{
    const QStringList freshA = answers(parsed(report('A')));
    const QStringList freshB = answers(parsed(report('B')));
    ASSERT_NE(freshA, freshB);
    EXPECT_TRUE(freshA.contains(QStringLiteral("/FMPReport::/File:f:/ScriptCatalog::/Script:A12:77#3/StepList::/Step:Set Field:55#20/step")));
    EXPECT_TRUE(freshB.contains(QStringLiteral("/FMPReport::/File:f:/ScriptCatalog::/Script:B12:12/StepList::/Step:Set Field:29/step")));
    EXPECT_TRUE(freshA.contains(QStringLiteral("AL29")));
    EXPECT_FALSE(freshB.contains(QStringLiteral("BL29")));

    for (int round = 0; round < 4; ++round) {
        const char first = round % 2 == 0 ? 'A' : 'B';
        const char second = round % 2 == 0 ? 'B' : 'A';
        answers(parsed(report(first)));
        EXPECT_EQ(answers(parsed(report(second))), second == 'A' ? freshA : freshB) << "round " << round;
    }
}

// Several threads asking about one fresh report at once build the memos side
// by side; each gets what one thread alone gets.
TEST(DocumentMemos, ThreadsAskingAtOnceAnswerAsOneThreadAlone)
{
    const QStringList alone = answers(parsed(report('A')));
    const XmlDocument document = parsed(report('A'));
    std::vector<QStringList> results(4);
    std::vector<std::thread> threads;
    for (QStringList &result : results)
        threads.emplace_back([&document, &result] { result = answers(document); });
    for (std::thread &thread : threads)
        thread.join();
    for (const QStringList &result : results)
        EXPECT_EQ(result, alone);
}
