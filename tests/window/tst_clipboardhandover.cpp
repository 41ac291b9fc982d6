/*
 * Checks that clipboard contents built from browser items reach the system clipboard through
 * QtPasteboard, with every flavour's bytes and the plain text intact. Also checks that the copy
 * actions write through the pasteboard installed with Pasteboard::setInstance only when they are
 * given something to copy.
 */
#include "export/clipboardfixture.h"
#include "export/fmclipboard.h"
#include "window/browser/exportactions.h"
#include "window/common/qtpasteboard.h"

#include <gtest/gtest.h>

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

using namespace vantrel;
using namespace vantrel::clipboardfixture;
using T = XMLQueryType;

TEST(Clipboard, ContentsReadBackThroughTheSystemClipboard)
{
    QtPasteboard pasteboard;
    const std::optional<PasteboardContents> menus
        = fileMakerClipboardContents(itemsFor({ { "/FMPReport/File/CustomMenuCatalog/CustomMenu", T::customMenu } }));
    ASSERT_TRUE(menus);
    pasteboard.writeContents(*menus);
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    for (const PasteboardContents::Flavour &flavour : menus->flavours)
        EXPECT_EQ(data->data(flavour.type), flavour.bytes) << qPrintable(flavour.type);
    EXPECT_EQ(data->text(), *menus->string);

    // A later copy replaces everything.
    const std::optional<PasteboardContents> field
        = fileMakerClipboardContents(itemsFor({ { "//Field[@id='2']", T::tableField } }));
    pasteboard.writeContents(*field);
    data = QGuiApplication::clipboard()->mimeData();
    // The field's contents carry no UTF-16 text flavour and no text, so finding neither shows
    // nothing of the menus' copy remains.
    EXPECT_FALSE(data->hasFormat(kUtf16PlainTextFlavour));
    EXPECT_EQ(data->data(QStringLiteral("CorePasteboardFlavorType 0x584D4644")), field->flavours.at(0).bytes);
    EXPECT_FALSE(data->hasText());
}

TEST(Clipboard, CopyActionsWriteThroughTheInstalledPasteboardOnlyWhenThereIsSomething)
{
    RecordingPasteboard recorder;
    Pasteboard::setInstance(&recorder);
    // An empty list, and an item built with empty arguments, must leave the recorder untouched.
    copyItemsForFileMaker({});
    copyItemsAsXMLText({ BrowserItem::create(QStringLiteral("x"), T::tableField, {}, {}) });
    EXPECT_TRUE(recorder.writes.isEmpty());
    const BrowserItemList field = itemsFor({ { "//Field[@id='2']", T::tableField } });
    copyItemsForFileMaker(field);
    copyItemsAsXMLText(field);
    // Reset before the ASSERTs, so a failure does not leave the stack-held recorder installed.
    Pasteboard::setInstance(nullptr);
    ASSERT_EQ(recorder.writes.size(), 2);
    EXPECT_EQ(recorder.writes.at(0), *fileMakerClipboardContents(field));
    EXPECT_EQ(recorder.writes.at(1).string, xmlTextClipboardString(field));
}
