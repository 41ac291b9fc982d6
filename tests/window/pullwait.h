#pragma once

#include "signalwait.h"
#include "window/browser/document.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>

namespace vantrel::test {

// Waits until nothing the window shows is still to come from a worker (the
// chosen list, the selected rows' pages, a search, a sort): the window says
// so with pullFinished().
inline ::testing::AssertionResult pullsSettled(Document &document)
{
    QSignalSpy finished(&document, &Document::pullFinished);
    while (document.isPulling()) {
        if (!waitForSignal(finished, int(finished.count()) + 1))
            return ::testing::AssertionFailure() << "the window's pulls did not finish";
    }
    return ::testing::AssertionSuccess();
}

} // namespace vantrel::test
