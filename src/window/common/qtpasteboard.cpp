/*
 * Writes pasteboard contents to the system clipboard as one QMimeData that carries every flavour
 * plus the optional plain text, and picks the installed pasteboard or a static QtPasteboard.
 */
#include "window/common/qtpasteboard.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

namespace vantrel {

void QtPasteboard::writeContents(const PasteboardContents &contents)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // With no clipboard the contents are dropped without a message.
    if (!clipboard)
        return;
    auto *data = new QMimeData;
    for (const PasteboardContents::Flavour &flavour : contents.flavours)
        data->setData(flavour.type, flavour.bytes);
    if (contents.string)
        data->setText(*contents.string);
    clipboard->setMimeData(data); // the clipboard takes ownership and replaces what it held
}

Pasteboard &systemPasteboard()
{
    static QtPasteboard fallback;
    if (Pasteboard *installed = Pasteboard::instance())
        return *installed;
    return fallback;
}

} // namespace vantrel
