/*
 * Loads the sample summary through the test helpers and checks that each of its three reports has
 * a parsed document, a nonzero byte size and table occurrences, and that Orders.fmp12 is found
 * from its root element and comes first by size.
 */
#include "common/loadedddr.h"

#include <gtest/gtest.h>

using namespace vantrel;

TEST(LoadedDDR, SampleLoadsEveryReport)
{
    auto controller = test::loadDDRIntoController(test::sampleSummaryPath());
    ASSERT_EQ(controller->xmlFileDataArray().size(), 3);
    for (const XMLFileDataPtr &file : controller->xmlFileDataArray()) {
        ASSERT_TRUE(file->xmlDocument.has_value()) << file->fileName.toStdString();
        EXPECT_GT(file->byteSize, 0);
        EXPECT_FALSE(file->tableOccurrenceRelationshipMap->tableOccurrenceMapArray.isEmpty());
    }
    const XMLFileDataPtr orders = test::loadedFile(controller, QStringLiteral("Orders.fmp12"));
    ASSERT_TRUE(orders);
    EXPECT_EQ(controller->fileDataForNode(orders->xmlDocument->rootElement()), orders);
    EXPECT_EQ(controller->filesLargestFirst().first(), orders);
}
