/*
 * Decides where each address the program opens goes. Its own scheme goes to an installed
 * in-process handler, http, https and mailto go to an installed external opener, and everything
 * else is refused. Both handlers sit in one function-local static and stay until replaced.
 */
#include "urlopener.h"

#include "alerts.h"
#include "logging.h"

namespace vantrel {

namespace {

struct Handlers {
    UrlOpener::ExternalOpener external;
    UrlOpener::ApplicationUrlHandler application;
};

Handlers &handlers()
{
    // Built on first use with both members empty. Until they are installed, external addresses
    // fail and the program's own addresses are only logged.
    static Handlers h;
    return h;
}

} // namespace

bool UrlOpener::mayLeaveProgram(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    // A web address needs a host, and a mailto address needs something after the colon; "mailto:"
    // alone is refused.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return false;
}

bool UrlOpener::isApplicationUrl(const QUrl &url)
{
    // QUrl keeps the scheme of an address it finds invalid.
    return url.scheme().compare(applicationUrlScheme, Qt::CaseInsensitive) == 0;
}

bool UrlOpener::isApplicationAddress(const QString &address)
{
    // The length test comes first so at() stays in range. Example: "ostrand:x" passes, while
    // "ostrand" and "ostrandx:y" fail.
    return address.size() > applicationUrlScheme.size()
           && address.at(applicationUrlScheme.size()) == QLatin1Char(':')
           && address.startsWith(applicationUrlScheme, Qt::CaseInsensitive);
}

namespace {

UrlOpener::Result handleInProcess(const QString &address)
{
    if (handlers().application)
        handlers().application(address);
    else
        qCInfo(lcApp).noquote() << QStringLiteral("-- Found a valid OSTRAND URL -> ") + address;
    // Reported as handled whether a handler ran or the address was only logged.
    return UrlOpener::Result::HandledInProcess;
}

} // namespace

UrlOpener::Result UrlOpener::open(const QString &address)
{
    // Text in the program's own scheme skips QUrl, which would reject it.
    if (isApplicationAddress(address))
        return handleInProcess(address);
    return open(QUrl(address));
}

UrlOpener::Result UrlOpener::open(const QUrl &url)
{
    // Tested before mayLeaveProgram, which refuses invalid URLs and every other scheme and so
    // would refuse element links.
    if (isApplicationUrl(url)) {
        // An invalid URL prints as nothing; its original text is gone, so
        // the error text carries it to the log.
        return handleInProcess(url.isValid() ? url.toString() : url.errorString());
    }
    if (!mayLeaveProgram(url)) {
        qCWarning(lcApp) << "refused to open an address of scheme" << url.scheme();
        return Result::Refused;
    }
    if (!handlers().external) {
        qCInfo(lcApp) << "no opener installed for" << url.scheme() << "address";
        return Result::Failed;
    }
    // A false return from the opener gives Failed, the same as a missing opener.
    return handlers().external(url) ? Result::Opened : Result::Failed;
}

UrlOpener::Result UrlOpener::openOrSay(const QUrl &url)
{
    const Result result = open(url);
    if (result == Result::Refused || result == Result::Failed) {
        const QString address = url.toDisplayString();
        const QString reason = result == Result::Refused
            ? QStringLiteral("Only web (http, https) and mail (mailto) addresses are opened outside Vantrel.")
            : QStringLiteral("No program on this computer could open it. Copy the address to open it yourself.");
        showAlert(QStringLiteral("The link could not be opened"),
            (address.isEmpty() ? QStringLiteral("(no address)") : address) + QStringLiteral("\r\r") + reason);
    }
    return result;
}

void UrlOpener::setExternalOpener(ExternalOpener opener)
{
    handlers().external = std::move(opener);
}

void UrlOpener::setApplicationUrlHandler(ApplicationUrlHandler handler)
{
    handlers().application = std::move(handler);
}

} // namespace vantrel
