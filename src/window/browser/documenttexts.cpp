/*
 * Builds the strings the browser window shows or passes on: item tooltips, the path line, window
 * title parts, copy status messages, element links, the results page with its JSON set into a
 * script string, and the route for a web view navigation. Each function works only on its
 * arguments. The one exception is browserItemTooltipText, which stores its result in the item.
 * resultsPageHTML depends on javaScriptStringLiteralBody to make the JSON fit inside a
 * single-quoted script literal.
 */
#include "window/browser/documenttexts.h"

#include "model/texthelpers.h"
#include "platform/urlopener.h"
#include "query/pullchildren.h"

#include <QtCore/QDir>

#include <algorithm>

namespace vantrel {

QString browserItemTooltipText(BrowserItem &item)
{
    // A tooltip set earlier is reused, whether it came from here or from elsewhere. An item with
    // an empty name stores an empty text, so its tooltip is worked out again on every call.
    if (!item.tooltip.isEmpty())
        return item.tooltip;
    const QStringList lines = item.name.split(QLatin1Char('\n'));
    QString text = item.name;
    // Example: a name of six lines gives its first four lines plus the truncation line, five lines
    // in all. A name of four lines or fewer is kept whole.
    if (lines.size() > 4)
        text = (lines.mid(0, 4) + QStringList { kTooltipTruncationLine }).join(QLatin1Char('\n'));
    item.tooltip = text;
    return text;
}

QString browserPathText(const BrowserItemList &browserContent, const QList<int> &path)
{
    QString text;
    // The list is a local copy because it is rebound to each level's children as the walk goes
    // down.
    BrowserItemList list = browserContent;
    for (qsizetype level = 0; level < path.size(); ++level) {
        const int row = path.at(level);
        // A row outside the current level's range ends the walk. A path that no longer fits the
        // tree yields the text of its valid leading levels instead of failing.
        if (list.isEmpty() || row < 0 || row >= list.size())
            break;
        const BrowserItemPtr &item = list.at(row);
        QString name = item->name.trimmed();
        const qsizetype lineFeed = name.indexOf(QLatin1Char('\n'));
        if (lineFeed >= 0)
            name.truncate(lineFeed);
        // Example: with a path of three rows, level 1 is the second-to-last, so a 30-character
        // name there becomes its first 25 characters plus "...". Levels 0 and 2 are cut at 50.
        const qsizetype limit = level == path.size() - 2 ? 25 : 50;
        if (name.size() > limit)
            name = name.left(limit) + QStringLiteral("...");
        // The slashes are escaped after the cut, so each level stays one segment of the joined
        // text. A name can then end up longer than the limit.
        name.replace(QLatin1Char('/'), QStringLiteral("%2F"));
        text += QLatin1Char('/') + name;
        list = item->children;
    }
    return text;
}

QString windowTitleBase(const std::optional<QString> &summaryPath)
{
    if (!summaryPath || summaryPath->isEmpty())
        return {};
    QStringList components = QDir::fromNativeSeparators(*summaryPath).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (components.isEmpty())
        return {};
    // With three or fewer components the path is returned exactly as given, including any leading
    // separator. Example: "/Users/x/Docs/f.xml" has four components and gives "x/Docs/f.xml".
    if (components.size() <= 3)
        return *summaryPath;
    return components.mid(components.size() - 3).join(QLatin1Char('/'));
}

QString copyStatusText(const BrowserItemList &items, CopyForm form, bool copied)
{
    QString what;
    // A single null item gets no name, so the message takes its bare form, as an empty list does.
    if (items.size() == 1 && items.first())
        what = u'\u201C' + stripLineBreaks(items.first()->name) + u'\u201D';
    else if (items.size() > 1)
        what = QString::number(items.size()) + QStringLiteral(" elements");
    if (!copied)
        return what.isEmpty() ? QStringLiteral("Nothing to copy.")
                              : QStringLiteral("Nothing to copy from %1.").arg(what);
    switch (form) {
    case CopyForm::FileMaker:
        return what + QStringLiteral(" copied for FileMaker.");
    case CopyForm::XMLText:
        return what + QStringLiteral(" copied as XML text.");
    case CopyForm::ElementLink:
        return what + QStringLiteral(" copied as an element link.");
    }
    return {};
}

qsizetype listedElementCount(const BrowserItemList &rows)
{
    return std::count_if(rows.cbegin(), rows.cend(), [](const BrowserItemPtr &row) {
        // Every row is dereferenced here, so the list must not hold null pointers.
        return row->code != XMLQueryType::comment && !isPlaceholderKind(row->code);
    });
}

QString windowTitleSuffix(const QString &name, qsizetype elements)
{
    // Only exactly one element takes the singular. Zero gives "0 elements".
    return windowTitleSuffix(name,
        elements == 1 ? QStringLiteral("1 element") : QString::number(elements) + QStringLiteral(" elements"));
}

QString windowTitleSuffix(const QString &name, const QString &state)
{
    // Example: ("Orders", "Loading...") gives "  (Orders - Loading...)", with two leading spaces
    // so it can follow the title base.
    return QStringLiteral("  (") + name + QStringLiteral(" - ") + state + QLatin1Char(')');
}

QString percentEncodeQueryComponent(const QString &text)
{
    // The second argument lists the characters left as they are. So ":" and "/" of the scheme stay
    // literal, while "|", "[", "]", spaces and the UTF-8 bytes of non-ASCII text are
    // percent-encoded. The output is ASCII, so reading it as Latin-1 loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("!$&'()*+,;=:@/?")));
}

QString elementLinkText(const QStringList &pathIdentifiers, const QStringList &rowIdentifiers)
{
    const QString text = QStringLiteral("OSTRAND://") + pathIdentifiers.join(QLatin1Char('|')) + QLatin1Char('[')
        + rowIdentifiers.join(QLatin1Char('|')) + QLatin1Char(']');
    return percentEncodeQueryComponent(text);
}

QString javaScriptStringLiteralBody(const QString &text)
{
    QString body;
    body.reserve(text.size() + 16);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            body += QStringLiteral("\\\\");
            break;
        case u'\'':
            body += QStringLiteral("\\'");
            break;
        case u'\r':
            body += QStringLiteral("\\r");
            break;
        case u'\n':
            body += QStringLiteral("\\n");
            break;
        case 0x2028:
            body += QStringLiteral("\\u2028");
            break;
        case 0x2029:
            body += QStringLiteral("\\u2029");
            break;
        case u'<':
            body += QStringLiteral("\\u003c");
            break;
        default:
            body += c;
        }
    }
    return body;
}

QString resultsPageHTML(const QString &templateText, const QString &json)
{
    QString data = json;
    // The pages turn U+29F5 back into a pair of backslashes, so a name that
    // holds the character itself travels as its JSON escape.
    data.replace(QChar(0x29F5), QStringLiteral("\\u29f5"));
    // This runs after the escape above, so every U+29F5 still in the data stands for one pair of
    // backslashes. Any single backslash left over is escaped later by javaScriptStringLiteralBody.
    data.replace(QStringLiteral("\\\\"), QString(QChar(0x29F5)));
    QString page = templateText;
    // QString::replace changes every occurrence of the template line, not only the first.
    page.replace(
        kSwiftJSONLine, QStringLiteral("var swiftjson = '") + javaScriptStringLiteralBody(data) + QStringLiteral("';"));
    return page;
}

LinkRoute routeWebViewLink(const QUrl &url, bool linkClicked)
{
    // An empty or invalid address gets the default route: NoUrl with no key.
    if (url.isEmpty() || !url.isValid())
        return {};
    const QString host = url.host();
    // The key is compared as written, percent escapes included.
    if (host == QLatin1String("scriptreference"))
        return { LinkRoute::Action::ScriptReference, url.path(QUrl::FullyEncoded).mid(1) };
    // The page writes a row's identifier as one percent-encoded segment, so
    // a file name with "/", "%" or "#" in a summary cell comes back whole.
    if (host == QLatin1String("reportcardreference"))
        return { LinkRoute::Action::ReportCardReference, url.path(QUrl::FullyDecoded).mid(1) };
    // The whole address is compared, so about:blank with a query or fragment falls through to the
    // checks below.
    if (url.toString() == QLatin1String("about:blank"))
        return { LinkRoute::Action::Load, {} };
    // A page handed to the view as text arrives as a data address; only the
    // window loads those, never a link.
    if (!linkClicked && url.scheme() == QLatin1String("data"))
        return { LinkRoute::Action::Load, {} };
    // Whether an address may be opened outside the program is UrlOpener's decision. A navigation
    // the user did not click never leaves.
    if (linkClicked && UrlOpener::mayLeaveProgram(url))
        return { LinkRoute::Action::OpenExternally, {} };
    return { LinkRoute::Action::Ignore, {} };
}

} // namespace vantrel
