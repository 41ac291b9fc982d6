#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>

namespace vantrel {

// The scheme of the program's own element links.
inline const QString applicationUrlScheme = QStringLiteral("ostrand");

// The one door through which an address may leave the program. Only http,
// https and mailto addresses are handed to another program (through the
// opener the application installs); addresses of the program's own scheme are
// handled in-process; everything else is refused. Main thread only.
class UrlOpener
{
public:
    enum class Result { Opened, HandledInProcess, Refused, Failed };

    using ExternalOpener = std::function<bool(const QUrl &)>;
    // Receives the address as text: an element link percent-encodes its
    // whole path into the authority, which QUrl rejects as a host name.
    using ApplicationUrlHandler = std::function<void(const QString &address)>;

    static Result open(const QUrl &url);
    // The same for an address as text; use it for element links, which are
    // not valid QUrls.
    static Result open(const QString &address);

    // The same for an address a user chose: when it is refused or nothing
    // opens it, an alert says so and names the address.
    static Result openOrSay(const QUrl &url);

    static bool mayLeaveProgram(const QUrl &url);
    static bool isApplicationUrl(const QUrl &url);
    static bool isApplicationAddress(const QString &address);

    // The application installs the desktop's opener; tests install a
    // recorder. Without one an external address is logged and not opened.
    static void setExternalOpener(ExternalOpener opener);
    // Receives the program's own addresses; without one they are only logged.
    static void setApplicationUrlHandler(ApplicationUrlHandler handler);
};

} // namespace vantrel
