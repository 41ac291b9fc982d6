#include "apptestsupport.h"

#include "window/comparison/diffcomparisonlistdocument.h"
#include "window/comparison/diffdocument.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QStatusBar>

using namespace vantrel;
using namespace vantrel::test;

namespace {

using DocumentControllerTest = AppFixture;

} // namespace

// Each action opens exactly one window of its kind, shown; none of them
// asks for a summary except the plain new DDR browser.
TEST_F(DocumentControllerTest, EachActionOpensOneWindowOfItsKind)
{
    struct Case {
        const char *name;
        void (DDRDocumentController::*action)();
        const QMetaObject *kind;
        bool asksForSummary;
    };
    const Case cases[] = {
        {"DDR browser", &DDRDocumentController::newDocument_DDR, &Document::staticMetaObject, true},
        {"DDR browser from clipboard", &DDRDocumentController::newDocument_DDR_Clipboard,
         &Document::staticMetaObject, false},
        {"progressive comparison", &DDRDocumentController::newDocument_DIFF, &DiffDocument::staticMetaObject, false},
        {"comparison list", &DDRDocumentController::newDocument_DiffComparisonList,
         &DiffComparisonListDocument::staticMetaObject, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        panels.shown.clear();
        const QList<QMainWindow *> before = documents().documents();
        (documents().*c.action)();
        const QList<QMainWindow *> after = documents().documents();
        ASSERT_EQ(after.size(), before.size() + 1);
        QMainWindow *window = after.last();
        EXPECT_EQ(window->metaObject(), c.kind);
        EXPECT_TRUE(window->isVisible());
        if (c.kind == &Document::staticMetaObject) {
            ASSERT_TRUE(waitUntil([&] { return !panels.shown.isEmpty(); }, c.asksForSummary ? 10000 : 700)
                        == c.asksForSummary);
            if (c.asksForSummary) {
                EXPECT_EQ(panels.shown.first().window, window);
            }
        }
    }
}

TEST_F(DocumentControllerTest, TwoClipboardBrowsersAreTwoEmptyWindowsWithoutSheets)
{
    documents().newDocument_DDR_Clipboard();
    documents().newDocument_DDR_Clipboard();
    const QList<QMainWindow *> open = documents().documents();
    ASSERT_EQ(open.size(), 2);
    EXPECT_NE(open.at(0), open.at(1));
    for (QMainWindow *window : open) {
        auto *document = qobject_cast<Document *>(window);
        ASSERT_NE(document, nullptr);
        EXPECT_TRUE(document->flagSuppressLoadRequest());
        EXPECT_TRUE(document->state().browserContent.isEmpty());
    }
    spinFor(700);
    EXPECT_TRUE(panels.shown.isEmpty());
}

// Without their document type the comparison actions open nothing and raise
// no alert.
TEST_F(DocumentControllerTest, AMissingDocumentTypeMakesItsActionANoOp)
{
    documents().unregisterDocumentType(DDRDocumentController::DiffDocumentType);
    documents().unregisterDocumentType(DDRDocumentController::DiffComparisonListType);
    documents().newDocument_DIFF();
    documents().newDocument_DiffComparisonList();
    EXPECT_TRUE(documents().documents().isEmpty());
    EXPECT_TRUE(alerts.shown().isEmpty());
}

TEST_F(DocumentControllerTest, AClosedWindowLeavesTheList)
{
    documents().newDocument_DIFF();
    documents().newDocument_DiffComparisonList();
    ASSERT_EQ(documents().documents().size(), 2);
    documents().documents().first()->close();
    // Windows delete themselves on close, on the next turn of the loop.
    ASSERT_TRUE(waitUntil([&] { return documents().documents().size() == 1; }));
    EXPECT_EQ(documents().documents().first()->metaObject(), &DiffComparisonListDocument::staticMetaObject);
}

// File › Open after the first open sheet was cancelled opens the summary in
// the idle window rather than beside it; a window that holds a DDR is left
// as it is and the summary gets a window of its own.
TEST_F(DocumentControllerTest, OpenUsesTheIdleWindowLeftByACancelledSheet)
{
    const QString summary = QStringLiteral(VANTREL_SOURCE_DIR "/examples/Sample/Summary.xml");
    documents().newDocument_DDR();
    ASSERT_TRUE(waitUntil([&] { return !panels.shown.isEmpty(); }));
    auto *idle = qobject_cast<Document *>(documents().documents().first());
    ASSERT_NE(idle, nullptr);
    ASSERT_TRUE(waitUntil([&] { return idle->statusBar()->findChild<QLabel *>(DDRDocumentController::NoDDRHintName); }));

    panels.answers = {summary};
    documents().openDocument();
    ASSERT_EQ(documents().documents().size(), 1);
    EXPECT_EQ(documents().documents().first(), idle);
    EXPECT_EQ(idle->windowFilePath(), QFileInfo(summary).absoluteFilePath());
    EXPECT_FALSE(idle->statusBar()->findChild<QLabel *>(DDRDocumentController::NoDDRHintName)->isVisible());
    ASSERT_TRUE(waitUntil([idle] { return !idle->importProcess().isLoading(); }, 60000));
    EXPECT_FALSE(idle->state().browserContent.isEmpty());

    // Now it holds a DDR: the next summary opens beside it.
    panels.answers = {summary};
    documents().openDocument();
    ASSERT_EQ(documents().documents().size(), 2);
    EXPECT_EQ(documents().documents().first(), idle);
    EXPECT_NE(documents().documents().last(), idle);
}
