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
    using ApplicationUrlHandler = std::function<void(const QUrl &)>;

    static Result open(const QUrl &url);

    static bool mayLeaveProgram(const QUrl &url);
    static bool isApplicationUrl(const QUrl &url);

    // The application installs the desktop's opener; tests install a
    // recorder. Without one an external address is logged and not opened.
    static void setExternalOpener(ExternalOpener opener);
    // Receives the program's own addresses; without one they are only logged.
    static void setApplicationUrlHandler(ApplicationUrlHandler handler);
};

} // namespace vantrel
