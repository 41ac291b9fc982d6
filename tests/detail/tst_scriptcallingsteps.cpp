/*
 * Checks that a step id matches only the exact decimal text of the id, with no leading zero, blank
 * or extra digit, and that isScriptCallingStepID accepts 164 but rejects the comment id 89.
 */
#include "detail/scriptcallingsteps.h"

#include <gtest/gtest.h>

using namespace vantrel;

// Step ids are compared as the text FileMaker writes: only the exact decimal
// form names the step.
TEST(StepIDs, OnlyTheExactDecimalTextNamesTheStep)
{
    const struct {
        const char16_t *text;
        int stepID;
        bool matches;
    } cases[] = {
        { u"89", kCommentStepID, true },
        { u"164", kPerformScriptOnServerStepID, true },
        { u"189", kCommentStepID, false },
        { u"9", kCommentStepID, false },
        { u"089", kCommentStepID, false },
        { u"", kCommentStepID, false },
        { u" 89", kCommentStepID, false },
        { u"0", 0, true },
        { u"", 0, false },
    };
    // SCOPED_TRACE labels each failure with the case text, because every case in the loop runs
    // under one test name.
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(isStepID(QStringView(c.text), c.stepID), c.matches);
    }
    EXPECT_TRUE(isScriptCallingStepID(u"164"));
    EXPECT_FALSE(isScriptCallingStepID(u"89"));
}
