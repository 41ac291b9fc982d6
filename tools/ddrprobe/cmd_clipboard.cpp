/*
 * Registers a "clipboard" command that imports a DDR headlessly, finds one item by its path, and
 * prints one JSON object about it. The object always holds the item's kind and clipboard family.
 * It holds the FileMaker copy's flavours only when FileMaker contents come back, and the XML text
 * copy only when that string comes back. Each flavour's bytes are turned into text by
 * decodedFlavour, which reads UTF-16 when the bytes open with a byte order mark and UTF-8
 * otherwise.
 */
#include "probe.h"

#include "headlessimport.h"
#include "export/fmclipboard.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

#include <cstring>

namespace vantrel::probe {

namespace {

QString decodedFlavour(const QByteArray &bytes, QString &encoding)
{
    // With fewer than two bytes, first stays 0, so an empty or one-byte flavour can never pass for
    // a byte order mark and is read as UTF-8.
    char16_t first = 0;
    if (bytes.size() >= 2)
        std::memcpy(&first, bytes.constData(), sizeof first);
    // memcpy reads the two bytes in host order, so only a mark in host order equals
    // QChar::ByteOrderMark. The even-size test makes every byte fall into a whole UTF-16 unit.
    if (bytes.size() % 2 == 0 && first == QChar::ByteOrderMark) {
        encoding = QStringLiteral("utf-16");
        // The +1 skips the mark and the length leaves it out: 6 bytes are 3 units, of which 2 are
        // decoded.
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()) + 1, bytes.size() / 2 - 1);
    }
    encoding = QStringLiteral("utf-8");
    return QString::fromUtf8(bytes);
}

// clipboard SUMMARY PATH: what the two copy commands put on the pasteboard
// for the item at PATH (item names from the root joined by "/"): the
// FileMaker copy with each flavour decoded, and the XML text copy.
int clipboardCommand(const QStringList &args)
{
    if (args.size() != 2)
        return fail(QStringLiteral("usage: clipboard SUMMARY PATH"));
    QString error;
    std::optional<HeadlessDDR> ddr = importHeadless(args.at(0), error);
    if (!ddr)
        return fail(QStringLiteral("refused: ") + error);
    const PathLookup lookup = itemAtPath(ddr->state->browserContent, args.at(1));
    // Unlike children, an empty path or "/" is refused here: it finds no single item (item is
    // null), and a copy needs one.
    if (!lookup.found || !lookup.item)
        return fail(QStringLiteral("no item at \"") + lookup.failedAt + QStringLiteral("\" of ") + args.at(1));

    // The copy functions take a list, so the one item is wrapped in a list of one.
    const BrowserItemList items { lookup.item };
    QJsonObject out { { QStringLiteral("kind"), queryTypeName(lookup.item->code) },
        { QStringLiteral("family"), clipboardFamilyName(clipboardFamilyForKind(lookup.item->code)) } };
    if (const std::optional<PasteboardContents> contents = fileMakerClipboardContents(items)) {
        QJsonArray flavours;
        for (const PasteboardContents::Flavour &flavour : contents->flavours) {
            QString encoding;
            const QString text = decodedFlavour(flavour.bytes, encoding);
            flavours.append(QJsonObject { { QStringLiteral("type"), flavour.type },
                { QStringLiteral("encoding"), encoding }, { QStringLiteral("text"), text } });
        }
        out.insert(QStringLiteral("fileMakerFlavours"), flavours);
        // The plain string is optional inside the FileMaker contents, so the key appears only when
        // it is set.
        if (contents->string)
            out.insert(QStringLiteral("fileMakerString"), *contents->string);
    }
    if (const std::optional<QString> text = xmlTextClipboardString(items))
        out.insert(QStringLiteral("xmlText"), *text);
    printJson(out);
    return 0;
}

const CommandRegistration registration(
    "clipboard", "SUMMARY PATH   the clipboard documents of the item at PATH", clipboardCommand);

} // namespace

} // namespace vantrel::probe
