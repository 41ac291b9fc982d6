/*
 * Builds the detail data for a file item's open, window-trigger and security options. Text options
 * are copied from XPaths under File/Options. State options become "True" or "False". Encryption
 * and the admin-connect flag are worked out separately. When the item has no node, or its report
 * has no Options element, the option keys are returned with empty values instead.
 */
#include "query/querycontroller.h"

#include "model/xpathhelpers.h"

namespace vantrel {

namespace {

// Pairs a detail key with the XPath, relative to the Options element, that supplies its value.
// Both option tables use it.
struct OptionText {
    const char *key;
    const char *xpath;
};

constexpr OptionText kOptionTexts[] = {
    {"FILE_OptionsMinimumFMPVersion", "./OnOpen/MinimumAllowedVersion/@name"},
    {"FILE_OptionsOnOpenAccountName", "./OnOpen/Account/@name"},
    {"FILE_OptionsDefaultLayout", "./OnOpen/Layout/@name"},
    {"FILE_OptionsDefaultMenuSet", "./DefaultCustomMenuSet/CustomMenuSet/@name"},
    {"FILE_OptionsOnFirstWindowOpenScript", "./WindowTriggers/OnFirstWindowOpen/Script/@name"},
    // The key says "Closed", the trigger element "Close".
    {"FILE_OptionsOnLastWindowClosedScript", "./WindowTriggers/OnLastWindowClose/Script/@name"},
    {"FILE_OptionsOnWindowOpenScript", "./WindowTriggers/OnWindowOpen/Script/@name"},
    {"FILE_OptionsOnWindowCloseScript", "./WindowTriggers/OnWindowClose/Script/@name"},
    {"FILE_OptionsOnFileAVPlayerChangeScript", "./WindowTriggers/OnFileAVPlayerChange/Script/@name"},
};

constexpr OptionText kOptionStates[] = {
    {"FILE_OptionsAllowKeychainAccess", "./OnOpen/AllowKeychainAccessToSavePassword/@state"},
    {"FILE_OptionsRequireIOSPasscode", "./OnOpen/RequireIOSPasscode/@state"},
    {"FILE_OptionsHideAllToolbars", "./OnOpen/HideAllToolbars/@state"},
};

// Turns a test result into the "True"/"False" text used in the detail data.
QString flag(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// Holds the encryption key and every table key with an empty value. FILE_RequireAdminToConnect is
// not inserted here, so it is absent from this fallback.
DetailData fallbackOptions()
{
    DetailData data;
    data.insert(QStringLiteral("FILE_OptionsEncryption"), QString());
    for (const OptionText &option : kOptionTexts)
        data.insert(QString::fromLatin1(option.key), QString());
    for (const OptionText &option : kOptionStates)
        data.insert(QString::fromLatin1(option.key), QString());
    return data;
}

} // namespace

DetailData QueryController::fileOptionsDetailData(const BrowserItem &fileItem) const
{
    if (fileItem.xmlNode.isNull())
        return fallbackOptions();
    // The path is absolute, so the file item's node only chooses which report is read.
    const XmlNode options = xpathFirstNode(fileItem.xmlNode, "/FMPReport/File/Options");
    if (options.isNull())
        return fallbackOptions();

    DetailData data;
    // True only when the type attribute is exactly "1"; a missing attribute or any other value
    // gives "False".
    data.insert(QStringLiteral("FILE_OptionsEncryption"),
                flag(xpathFirstStringValue(options, "./Encryption/@type") == QLatin1String("1")));
    for (const OptionText &option : kOptionTexts)
        data.insert(QString::fromLatin1(option.key), xpathFirstStringValue(options, option.xpath));
    for (const OptionText &option : kOptionStates) {
        // Example: "On" or "True" gives "True"; "Off", or a missing attribute read as an empty
        // string, gives "False".
        const QString state = xpathFirstStringValue(options, option.xpath);
        data.insert(QString::fromLatin1(option.key),
                    flag(state == QLatin1String("On") || state == QLatin1String("True")));
    }
    // Read from the file node rather than Options, because this attribute sits on AuthFileCatalog.
    const QString requireAuthorization =
        xpathFirstStringValue(fileItem.xmlNode, "/FMPReport/File/AuthFileCatalog/@requireAuthorization");
    data.insert(QStringLiteral("FILE_RequireAdminToConnect"), flag(requireAuthorization == QLatin1String("True")));
    return data;
}

} // namespace vantrel
