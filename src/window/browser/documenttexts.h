#pragma once

#include "model/browseritem.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <optional>

namespace vantrel {

// Texts the DDR window derives from its tree and selection.

// The item's tooltip: its `tooltip` when set; otherwise its name, cut to four
// lines and the truncation line when it has more. The result is stored in
// the item.
QString browserItemTooltipText(BrowserItem &item);
inline const QString kTooltipTruncationLine
    = QStringLiteral("[Truncated - Click item to view complete value in sidebar detail]");

// The browser path ("/Single Files/Orders/Scripts"): each level's name
// trimmed, first line only, cut to 50 characters (25 at the second-to-last
// level) with "...", "/" written as "%2F".
QString browserPathText(const BrowserItemList &browserContent, const QList<int> &path);

// The window title: the last three components of the summary path (the whole
// path when it has three or fewer), and "  (name - n elements)" for the
// current item, or "  (name - Loading...)" while its list is computed.
QString windowTitleBase(const std::optional<QString> &summaryPath);
QString windowTitleSuffix(const QString &name, qsizetype elements);
QString windowTitleSuffix(const QString &name, const QString &state);

// What stands in a list's place while it is computed: the name of the
// loading placeholder.
inline const QString kLoadingText = QStringLiteral("Loading...");

// The elements among the rows a table lists: separators and placeholders
// ("No Found Items", "Loading...") are rows but not elements. The window's
// title and its count under the table both give this number.
qsizetype listedElementCount(const BrowserItemList &rows);

// What the status line says after a copy from the window, as the comparison
// results' copy buttons say it: "“Orders” copied for FileMaker.",
// "3 elements copied as XML text.", "Nothing to copy from “Orders”.".
enum class CopyForm { FileMaker, XMLText, ElementLink };
QString copyStatusText(const BrowserItemList &items, CopyForm form, bool copied);
// How long the status line shows such a message.
inline constexpr int kCopyStatusMs = 5000;

// "OSTRAND://" + path ids joined by "|" + "[" + row ids joined by "|" + "]",
// percent-encoded as a URL query component.
QString elementLinkText(const QStringList &pathIdentifiers, const QStringList &rowIdentifiers);
QString percentEncodeQueryComponent(const QString &text);

// The body of a single-quoted JavaScript string whose value is `text`:
// backslash, apostrophe, CR, LF, U+2028 and U+2029 escaped, and "<" written
// as \u003c so no "</script>" can end the page's script.
QString javaScriptStringLiteralBody(const QString &text);

// The results page: every "var swiftjson = '';" of the template carries the
// JSON, in which each pair of backslashes first becomes U+29F5 (the pages turn
// it back) and a U+29F5 of a name is written as its JSON escape.
QString resultsPageHTML(const QString &templateText, const QString &json);
inline const QString kSwiftJSONLine = QStringLiteral("var swiftjson = '';");

// What the window does with a navigation in one of its web views.
struct LinkRoute {
    enum class Action {
        NoUrl, // nothing to decide
        ScriptReference, // select the script whose reference key is `key`
        ReportCardReference, // select the report card row whose idManual is `key`
        Load, // the page's own load
        OpenExternally, // a user's click on an http, https or mailto link
        Ignore, // anything else stays where it is
    };
    Action action = Action::NoUrl;
    QString key;
};

// `linkClicked` is true only for a navigation the user started by clicking.
LinkRoute routeWebViewLink(const QUrl &url, bool linkClicked);

} // namespace vantrel
