/*
 * Holds a constant table of plug-in descriptions keyed by a four-character ID and answers lookups
 * against it. knownPluginInfo scans the table in order and turns the first row whose ID equals the
 * requested one into a four-key map, while knownPluginIDs lists every ID in the same order. The
 * functions keep no state of their own, so they can be called in any order and as often as needed.
 */
#include "knownplugins.h"

namespace vantrel {

namespace {

// One table row. Every member points at a string literal with static storage, so a row owns
// nothing and needs no cleanup. The texts become QStrings only when a lookup asks for them.
struct KnownPlugin {
    // Matched exactly against the caller's ID. A lookup stops at the first matching row, so a
    // repeated ID would hide every later row that carries it.
    const char *id;
    // Becomes the value of "pluginName".
    const char *name;
    // Becomes the value of "developerName", although it is declared before the URL and the
    // description.
    const char *developer;
    // Becomes the value of "pluginURL".
    const char *url;
    // Becomes the value of "pluginDescription".
    const char *description;
};

// The plug-ins and their makers are outside parties; these lines only
// describe them.
constexpr KnownPlugin kKnownPlugins[] = {
    {"FMmp", "Plugin Developer SDK", "FileMaker, Inc.", "https://www.filemaker.com/support/technologies/",
     "This plugin is provided as a sample as part of the plugin developer SDK."},
    {"MBSP", "MBS Plugin", "Monkeybread Software", "https://www.monkeybreadsoftware.com/filemaker/",
     "A large general-purpose plug-in with thousands of functions covering files, images, networking, "
     "databases, encryption and operating system services."},
    {"CNS1", "SMTPit Pro", "CNS Plug-ins", "https://www.cnsplug-ins.com/products.htm?product=SMTPit%20Pro",
     "Sends e-mail directly from a solution through an SMTP server, with attachments, HTML bodies and "
     "secure connections."},
    {"CNS4", "POP3it Pro", "CNS Plug-ins", "https://www.cnsplug-ins.com/products.htm?product=POP3it%20Pro",
     "Retrieves e-mail from POP3 and IMAP servers into a solution, including headers and attachments."},
    {"CNSj", "CNS Image", "CNS Plug-ins", "https://www.cnsplug-ins.com/products.htm?product=CNS%20Image",
     "Resizes, converts and otherwise manipulates images stored in container fields."},
    {"CNS3", "FTPit Pro", "CNS Plug-ins", "https://www.cnsplug-ins.com/products.htm?product=FTPit%20Pro",
     "Uploads and downloads files over FTP and manages files and folders on FTP servers."},
    {"CNSm", "CNS Menu", "CNS Plug-ins", "https://www.cnsplug-ins.com/products.htm?product=CNS%20Menu",
     "Creates custom contextual and pop-up menus that run scripts when an item is chosen."},
    {"CNSq", "CNS Query", "CNS Plug-ins", "https://www.cnsplug-ins.com/products.htm?product=CNS%20Query",
     "Runs SQL queries against the tables of a solution and returns the results as text."},
    {"CNSb", "CNS Barcode", "CNS Plug-ins", "https://www.cnsplug-ins.com/products.htm?product=CNS%20Barcode",
     "Generates barcode images in common symbologies for display and printing."},
    {"PCEM", "Outlook Manipulator", "Productive Computing, Inc.",
     "https://www.productivecomputing.com/outlook-manipulator/",
     "Exchanges contacts, calendar entries, tasks and e-mail between a solution and Microsoft Outlook."},
    {"PCQB", "FM Books Connector", "Productive Computing, Inc.",
     "https://www.productivecomputing.com/fm-books-connector/",
     "Reads and writes customers, invoices and other records of the desktop edition of QuickBooks."},
    {"PCQO", "FM Books Connector Online", "Productive Computing, Inc.",
     "https://www.productivecomputing.com/fm-books-connector-online/",
     "Reads and writes customers, invoices and other records of QuickBooks Online."},
    {"PCAB", "Address Book Manipulator", "Productive Computing, Inc.",
     "https://www.productivecomputing.com/address-book-manipulator/",
     "Exchanges contacts and groups between a solution and the macOS Contacts application."},
    {"PCiM", "iCal Manipulator", "Productive Computing, Inc.", "https://www.productivecomputing.com/ical-manipulator/",
     "Exchanges events and calendars between a solution and the macOS Calendar application."},
    {"PCES", "eSign Signature Capture", "Productive Computing, Inc.",
     "https://www.productivecomputing.com/esign-signature-capture/",
     "Captures handwritten signatures from a signature pad into container fields."},
    {"PCFP", "Biometric Fingerprint Reader", "Productive Computing, Inc.",
     "https://www.productivecomputing.com/biometric-fingerprint-reader/",
     "Enrolls and verifies fingerprints with a fingerprint reader to identify users."},
    {"PCPF", "PDF Manipulator DC", "Productive Computing, Inc.",
     "https://www.productivecomputing.com/pdf-manipulator-dc/",
     "Fills, reads, merges and otherwise works with PDF documents and their form fields."},
    {"PCCP", "Change Printer", "Productive Computing, Inc.", "https://www.productivecomputing.com/change-printer/",
     "Lists the installed printers and switches the default printer from a script."},
    {"PCFM", "File Manipulator", "Productive Computing, Inc.", "https://www.productivecomputing.com/file-manipulator/",
     "Copies, moves, renames, deletes and reads files and folders on disk."},
    {"xmCH", "xmCHART", "X2max Software", "https://www.x2max.com/en/products/xmchart/",
     "Draws business charts and graphs from solution data into container fields."},
    {"F3TP", "360Works FTPeek", "360Works", "https://360works.com/ftpeek/",
     "Transfers files to and from FTP and SFTP servers and lists remote folders."},
    {"3MLR", "360Works Email", "360Works", "https://360works.com/email-plugin/",
     "Sends and receives e-mail over SMTP, POP and IMAP, with HTML bodies and attachments."},
    {"3CCP", "360Works Plastic", "360Works", "https://360works.com/plastic/",
     "Processes credit card payments through online payment gateways."},
    {"3CHR", "360Works Charts", "360Works", "https://360works.com/charts/",
     "Creates charts and graphs from solution data as images."},
    {"3JDB", "360Works JDBC", "360Works", "https://360works.com/jdbc/",
     "Connects a solution to SQL databases through JDBC drivers."},
    {"CntG", "360Works WebAssistant", "360Works", "https://360works.com/webassistant/",
     "Retrieves and posts web content and works with URLs and web services."},
    {"RmSc", "360Works RemoteScripter", "360Works", "https://360works.com/remotescripter/",
     "Triggers scripts in other copies of FileMaker across the network."},
    {"SCBE", "Scribe", "360Works", "https://360works.com/scribe/",
     "Reads and writes Word, Excel and PDF documents, including templates and form fields."},
    {"3BSH", "360Works ScriptMaster", "360Works", "https://360works.com/scriptmaster/",
     "Runs Groovy and Java code from calculations and registers the code as new functions."},
    {"blkE", "360Works CloudMail", "360Works", "https://360works.com/cloudmail/",
     "Sends e-mail through cloud mail services and tracks deliveries and bounces."},
    {"T7fi", "Troi File Plug-in", "Troi Plugins", "https://www.troi.com/software/fileplugin.html",
     "Works with files and folders on disk: lists, copies, moves and reads them, and reads file attributes."},
    {"T7se", "Troi Serial Plug-in", "Troi Plugins", "https://www.troi.com/software/serialplugin.html",
     "Sends data to and receives data from devices connected to serial ports."},
    {"24uD", "24U SimpleDialog Plug-In", "24U", "https://www.24usoftware.com/SimpleDialog",
     "Shows custom dialog boxes with input fields, pop-up menus, check boxes and other controls."},
    {"24uF", "24U SimpleFile Plug-In", "24U", "https://www.24usoftware.com/SimpleFile",
     "Reads, writes and manages files and folders on disk."},
    {"24TB", "24U Toolbox Plug-In", "24U", "https://www.24usoftware.com/Toolbox",
     "A collection of utility functions for solution developers."},
    {"24PC", "24U Phone Companion", "24U", "https://www.24usoftware.com/PhoneCompanion",
     "Connects a solution to telephones to show caller information and dial numbers."},
    {"24PH", "24U Phidgets Plug-In", "24U", "https://www.24usoftware.com/Phidgets",
     "Reads sensors and controls devices built from Phidgets USB hardware."},
    {"24uK", "24U SimpleTalk Plug-In", "24U", "https://www.24usoftware.com/SimpleTalk",
     "Exchanges messages between computers over TCP/IP networks."},
    {"24uS", "24U SimpleSound Plug-In", "24U", "https://www.24usoftware.com/SimpleSound",
     "Plays and records sounds and speaks text."},
    {"24uH", "24U SimpleHASP Plug-In", "24U", "https://www.24usoftware.com/SimpleHASP",
     "Protects solutions with HASP hardware keys."},
};

} // namespace

// A linear scan over the forty rows. At this size the search is cheap, and there is no separate
// index that would have to be kept in step with the table.
QMap<QString, QString> knownPluginInfo(const QString &pluginID)
{
    // Rows are tried in table order, and the first match ends the search.
    for (const KnownPlugin &plugin : kKnownPlugins) {
        // Comparing against a QLatin1String avoids building a QString for every row. The
        // comparison is exact, so an ID that differs only in case, or that has a surrounding
        // space, finds no row.
        if (pluginID == QLatin1String(plugin.id)) {
            // The result is a QMap, so iterating it gives the keys sorted: developerName,
            // pluginDescription, pluginName, pluginURL, whatever order they are written in here.
            // Each literal is decoded as UTF-8.
            return {
                {QStringLiteral("pluginName"), QString::fromUtf8(plugin.name)},
                {QStringLiteral("pluginURL"), QString::fromUtf8(plugin.url)},
                {QStringLiteral("pluginDescription"), QString::fromUtf8(plugin.description)},
                {QStringLiteral("developerName"), QString::fromUtf8(plugin.developer)},
            };
        }
    }
    // An unknown ID gives an empty map rather than a map of empty strings, so a caller can use
    // isEmpty() to tell that the ID is not known.
    return {};
}

// Builds a new list on every call, so a caller may change the returned list freely.
QStringList knownPluginIDs()
{
    // Starts empty and ends up with one entry per table row, forty in all.
    QStringList ids;
    // Each ID is converted from Latin-1 as it is appended, which keeps the table's order.
    for (const KnownPlugin &plugin : kKnownPlugins)
        ids.append(QLatin1String(plugin.id));
    // Returned by value. The table itself is never exposed.
    return ids;
}

} // namespace vantrel
