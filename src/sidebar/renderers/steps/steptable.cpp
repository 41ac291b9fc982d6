/*
 * Maps each script step id to the ordered list of option rows shown in its Details, and also
 * records the ids whose page shows no Details. stepOptionTable groups several ids into one entry
 * as a blank-separated string. On first use, stepIndex splits those strings once into a hash from
 * id to a span over the entry's rows, and a set of option-less ids. The two public lookups read
 * only that index, so the table is built and indexed once and then shared read-only by every later
 * call, whichever lookup comes first.
 */
#include "sidebar/renderers/steps/optionrow.h"
#include "sidebar/renderers/steps/steprules.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

#include <vector>

namespace vantrel::sidebar::steps {

namespace {

// One table entry: every id in ids shares the same rows, so "68 72 125" gives three ids that each
// show the single Condition row.
struct StepOptions {
    // Across the whole table each id may appear in at most one entry and never in
    // kStepsWithoutOptions; stepIndex asserts this while indexing.
    const char *ids; // FileMaker script step ids, separated by blanks
    std::vector<OptionRow> rows;
};

// Steps whose page shows no Details at all.
constexpr const char *kStepsWithoutOptions = "4 5 7 8 19 20 21 23 24 25 27 32 38 44 50 64 69 70 71 73 79 82 88 89 90 "
                                             "93 98 101 102 105 106 107 108 109 112 113 114 118 129 133 140 149 151 "
                                             "156 165 169 172 183";

// The options of every step id, in the order the rows are shown. A step id
// not listed here (and not above) shows only its script line and name.
const std::vector<StepOptions> &stepOptionTable()
{
    // A function-local static, built on the first call. Within an entry, rows appear in display
    // order, so "18" shows Select All? before the field name while "17" shows it after. rule(...)
    // entries pass the step to functions such as layoutDestinationRow, which append their own rows
    // and may append nothing. A label is not a key: "35 139" shows "Path List:" several times,
    // each reading a different path. Entries must not change after stepIndex has run, because the
    // index holds spans into these vectors.
    static const std::vector<StepOptions> table = {
        // Script calls, flow control and switches.
        { "1 148 164",
            { rule(scriptOrNameCalculationRow), value("File Reference:", "./FileReference/@name"),
                calculation("Parameter:", "./Calculation"), value("Current Script Will:", "./CurrentScript/@value"),
                value("Wait For Completion?:", "./WaitForCompletion/@state"),
                calculation("Interval:", "./Interval/Calculation") } },
        { "62", { value("Pause Time:", "./PauseTime/@value"), calculation("Duration:", "./Calculation") } },
        { "68 72 125", { calculation("Condition:", "./Calculation") } },
        { "103", { calculation("Result:", "./Calculation") } },
        { "150", { calculation("Criteria:", "./Calculation") } },
        { "66",
            { value("Voice:", "./SpeechOptions/@VoiceName"), value("Voice ID:", "./SpeechOptions/@VoiceId"),
                value("Wait For Completion?:", "./WaitForCompletion/@state"), calculation("Text:", "./Calculation") } },
        { "26", { kNoDialog, calculation("Count:", "./Calculation") } },
        { "65",
            { kNoDialog, value("Use Dial Preferences:", "./UseDialPreferences/@value"),
                calculation("Phone Number:", "./Calculation") } },
        { "111", { kNoDialog, calculation("URL:", "./Calculation") } },
        { "80",
            { value("Flush Cached Join Results?:", "./Option/@state"),
                value("Flush SQL Data?:", "./FlushSQLData/@state") } },
        { "85 86 115 168", { value("On?:", "./Set/@state") } },
        { "41 55", { value("Pause?:", "./Pause/@state") } },
        { "9 10 51 104", { kNoDialog } },
        { "45", { value("Undo/Redo:", "./UndoRedo/@value") } },
        { "84", { value("Multi-User?:", "./MultiUser/@value") } },
        { "94", { value("Use System Formats?:", "./Set/@state") } },
        { "178", { value("State:", "./PlaybackState/@value") } },

        // Layouts, windows, navigation and objects.
        { "6",
            { spacedValue("Layout Destination:", "./LayoutDestination/@value"),
                value("Target Layout:", "./Layout/@name"), calculation("Target Layout:", "./Layout/Calculation"),
                spacedValue("Animation:", "./Animation/@value") } },
        { "74",
            { value("Use External Layout?:", "./Option/@state"),
                value("Show All Related Records?:", "./Restore/@state"),
                value("Match All Records?:", "./MatchAllRecords/@state"), value("Table Occurrence:", "./Table/@name"),
                rule(layoutDestinationRow), spacedValue("Animation:", "./Animation/@value"),
                value("New Window?:", "./ShowInNewWindow/@state"), calculation("Window Name:", "./Name/Calculation"),
                rule(newWindowRows) } },
        { "16 99",
            { kNoDialog, value("Exit After/Before?:", "./Exit/@state"), value("Location:", "./RowPageLocation/@value"),
                calculation("Calculated Location:", "./Calculation") } },
        { "142",
            { value("Custom Menu?:", "./CustomMenuSet/@name"),
                value("Use as File Default?:", "./UseAsFileDefault/@state") } },
        { "29 92 166", { value("Show/Hide:", "./ShowHide/@value"), value("Lock?:", "./Lock/@state") } },
        { "174", { value("Show/Hide:", "./Lock/@state") } },
        { "97", { value("Lock?:", "./Lock/@state"), value("Zoom:", "./Zoom/@value") } },
        { "123 121",
            { value("Window:", "./Window/@value"),
                value("Limit To Current File?:", "./LimitToWindowsOfCurrentFile/@state"),
                calculation("Name:", "./Name/Calculation") } },
        { "124",
            { value("Window:", "./Window/@value"),
                value("Limit To Current File?:", "./LimitToWindowsOfCurrentFile/@state"),
                calculation("Name:", "./Name/Calculation"), calculation("New Name:", "./NewName/Calculation") } },
        { "145 167",
            { calculation("Object Name:", "./ObjectName/Calculation"),
                calculation("Repetition:", "./Repetition/Calculation") } },
        { "180", { calculation("Object Name:", "./ObjectName/Calculation") } },
        { "146",
            { value("Action:", "./Action/@value"), calculation("Object Name:", "./ObjectName/Calculation"),
                calculation("URL:", "./URL/Calculation"), value("URL Custom?:", "./URL/@custom") } },
        { "30", { value("View:", "./View/@value") } },
        { "81", { value("To:", "./ScrollOperation/@value") } },
        { "176", { value("Orientations:", "./AllowedOrientations/@value") } },
        { "31", { value("State:", "./WindowState/@value") } },
        { "120", { value("Arrangement:", "./WindowArrangement/@value") } },

        // Fields, values, records and find.
        { "141",
            { value("Name:", "./Name"), calculation("Content:", "./Value/Calculation"), rule(variableRepetitionRow) } },
        { "157", { kFieldName, kRepetition } },
        { "17", { kFieldName, kRepetition, value("Select All?:", "./SelectAll/@state") } },
        { "11 12 46 47 48 49",
            { kFieldName, kRepetition, value("Without Style?:", "./NoStyle/@state"),
                value("Select All?:", "./SelectAll/@state"), value("Link Available?:", "./LinkAvail/@state") } },
        { "40", { kFieldName, kRepetition, kNoDialog } },
        { "116", { kFieldName, calculation("Value:", "./Calculation") } },
        { "76", { kFieldName, kRepetition, calculation("Value:", "./Calculation") } },
        { "130",
            { kFieldName, kRepetition, calculation("Start:", "./StartPosition/Calculation"),
                calculation("End:", "./EndPosition/Calculation") } },
        { "91", { kFieldName, kRepetition, kNoDialog, value("With:", "./With/@value"), rule(replaceContentsRows) } },
        { "18", { value("Select All?:", "./SelectAll/@state"), kFieldName, kRepetition } },
        { "154", { value("Sort Order?:", "./SortRecordsByField/@value"), kFieldName, kRepetition } },
        { "13 14 60",
            { kTarget, value("Without Style?:", "./NoStyle/@state"), value("Select All?:", "./SelectAll/@state"),
                value("Link Available?:", "./LinkAvail/@state") } },
        { "61", { kTarget, value("Text:", "./Text"), value("Select All?:", "./SelectAll/@state") } },
        { "77",
            { kTarget, calculation("Calculation:", "./Calculation"), value("Select All?:", "./SelectAll/@state") } },
        { "160",
            { kTarget, calculation("URL:", "./Calculation"), calculation("Options:", "./CURLOptions/Calculation"),
                kNoDialog, value("Select All?:", "./SelectAll/@state"),
                value("Verify SSL?:", "./VerifySSLCertificates/@state"),
                value("Don't encode URL?:", "./DontEncodeURL/@state") } },
        { "147",
            { calculation("Target Field:", "./TargetName/Calculation"),
                calculation("Value:", "./Result/Calculation") } },
        { "67", { rule(insertCalculatedOrTextRow) } },
        { "128",
            { value("Operation?:", "./FindReplaceOperation/@type"), calculation("Find:", "./FindCalc/Calculation"),
                calculation("Replace With:", "./ReplaceCalc/Calculation"),
                value("Direction?:", "./FindReplaceOperation/@direction"),
                value("Match Case?:", "./FindReplaceOperation/@MatchCase"),
                value("Match Whole Words Only?:", "./FindReplaceOperation/@MatchWholeWords"),
                valueWithSuffix("Search Across?:", "./FindReplaceOperation/@AcrossOptions", " records"),
                valueWithSuffix("Search Within?:", "./FindReplaceOperation/@WithinOptions", " fields"), kNoDialog } },
        { "155", { calculation("Find Type:", "./FindMatchingRecordsByField/@value") } },
        { "182", { value("Target Table:", "./BaseTable/@name"), kNoDialog } },
        { "75",
            { rule(skipValidationRow), value("Override ESS Locking Conflicts?:", "./ESSForceCommit/@state"),
                kNoDialog } },

        // Custom dialogs, file dialogs and device input.
        { "87", { rule(customDialogRows) } },
        { "181",
            { calculation("Dialog Title:", "./DialogTitle/Calculation"),
                calculation("Default Location:", "./DefaultLocation/Calculation"),
                value("Allow Folder Creation?:", "./AllowFolderCreation/@state") } },
        { "161", { rule(insertFromDeviceRows), kFieldName, kRepetition } },

        // Files, saving, sending and importing.
        { "56 158 159", { value("Store:", "./UniversalPathList/@type"), pathList("Path List:") } },
        { "95", { kNoDialog, pathList("Path List:") } },
        { "152",
            { value("Records:", "./SaveType/@value"), value("Create Email?:", "./CreateEmail/@state"),
                pathList("Path List:"), value("Create Directories?:", "./CreateDirectories/@state") } },
        { "37",
            { kNoDialog, value("Auto-Open?:", "./AutoOpen/@state"), value("Create Email?:", "./CreateEmail/@state"),
                value("Save Type?:", "./SaveAsType/@value"), pathList("Path List:"),
                value("Create Directories?:", "./CreateDirectories/@state") } },
        { "132",
            { kFieldName, kRepetition, value("Auto-Open?:", "./AutoOpen/@state"),
                value("Create Email?:", "./CreateEmail/@state"), pathList("Path List:"),
                value("Create Directories?:", "./CreateDirectories/@state") } },
        { "143",
            { kNoDialog, value("Restore?:", "./Restore/@state"), value("Auto-Open?:", "./AutoOpen/@state"),
                value("Create Email?:", "./CreateEmail/@state"), value("Format:", "./Profile/@DataType"),
                value("First Row Is Data?:", "./Profile/@FirstRowIsData"), pathList("Path List:"),
                value("Create Directories?:", "./CreateDirectories/@state"), value("Records:", "./SaveType/@value"),
                value("Use Field Names?:", "./UseFieldNames/@state"), value("Worksheet:", "./WorkSheet/Calculation"),
                value("Title:", "./Title/Calculation"), value("Subject:", "./Subject/Calculation"),
                value("Author:", "./Author/Calculation") } },
        { "144",
            { kNoDialog, value("Option?:", "./Option/@state"), value("Restore?:", "./Restore/@state"),
                value("Auto-Open?:", "./AutoOpen/@state"), value("Create Email?:", "./CreateEmail/@state"),
                pathList("Path List:"), value("Create Directories?:", "./CreateDirectories/@state"),
                value("Source:", "./PDFOptions/@source"),
                value("Compatability:", "./PDFOptions/Document/@compatibility"),
                value("All Pages:", "./PDFOptions/Document/Pages/@AllPages"),
                calculation("Start Numbering:", "./PDFOptions/Document/Pages/NumberFrom/Calculation"),
                calculation("Page Start:", "./PDFOptions/Document/Pages/PageRange/From/Calculation"),
                calculation("Page End:", "./PDFOptions/Document/Pages/PageRange/To/Calculation"), heading("Security"),
                value("Allow Screen Reader?:", "./PDFOptions/Security/@allowScreenReader"),
                value("Enable Copying?:", "./PDFOptions/Security/@enableCopying"),
                value("Editing:", "./PDFOptions/Security/@controlEditing"),
                value("Printing:", "./PDFOptions/Security/@controlPrinting"),
                value("Require Edit Password?:", "./PDFOptions/Security/@requireControlEditPassword"),
                value("Require Open Password?:", "./PDFOptions/Security/@requireOpenPassword"), heading("View"),
                value("Magnification:", "./PDFOptions/View/@magnification"),
                value("Page Layout:", "./PDFOptions/View/@pageLayout"), value("Show:", "./PDFOptions/View/@show") } },
        { "131",
            { kTarget, value("Store:", "./UniversalPathList/@type"), pathList("Path(s):"), rule(fileDialogRows) } },
        { "57",
            { value("Content Type:", "./ContentType/@value"), pathList("File:"),
                calculation("Calculation:", "./Calculation"), value("Text:", "./Text"), heading("Event"),
                value("Class:", "./Event/@class"), value("ID:", "./Event/@id"),
                value("TargetName:", "./Event/@TargetName"), value("TargetType:", "./Event/@TargetType"),
                value("Bring To Foreground?:", "./Event/@BringTargetToForeground"),
                value("Wait For Completion?:", "./Event/@WaitForCompletion"),
                value("Copy Result To Clipboard?:", "./Event/@CopyResultToClipBoard") } },
        { "117",
            { kNoDialog, heading("Profile"), value("Data Type:", "./Profile/@DataType"),
                value("First Row Is Data?:", "./Profile/@FirstRowIsData"), value("DSN:", "./Profile/@dsn"),
                value("User Name:", "./Profile/@UserName"),
                password("Password (hover to view):", "./Profile/@password"), value("Flags:", "./Profile/@flags"),
                value("Query Type:", "./Profile/@QueryType"),
                calculation("Query (calc):", "./Profile/QueryCalc/Calculation"),
                value("Query (text):", "./Profile/Query") } },
        { "35 139",
            { kNoDialog, value("Not Win Step?:", "./NotWinStep/@state"),
                value("Restore Import Order?:", "./Restore/@state"),
                value("Verify SSL Cert?:", "./VerifySSLCertificates/@state"),
                value("Data Source Type:", "./DataSourceType/@value"), value("Data Type:", "./Profile/@DataType"),
                value("First Row is Data?:", "./Profile/@FirstRowIsData"), pathList("Path List:"),
                value("Selected Sheet:", "./Profile/@SelectedSheet"),
                value("Worksheet Name:", "./Profile/@WorksheetName"),
                value("Include Enclosed Folders?:", "./Profile/@IncludeEnclosedFolders"),
                value("Picture and Movie Import?:", "./Profile/@PictureAndMovieImport"),
                value("Import References Only?:", "./Profile/@ImportByReference"),
                value("Device Name:", "./Profile/@DeviceName"), value("Download Type:", "./Profile/@DownloadType"),
                value("Number of Images to Import:", "./Profile/@NumImagesToImport"),
                value("Download Location:", "./Profile/@DownloadLocation"),
                value("Custom Folder Name:", "./Profile/@CustomFolderName"),
                value("Thumbnail Size:", "./Profile/@ThumbnailSize"), value("XML Import Type:", "./Profile/@XMLType"),
                value("Path List:", "./Profile/XMLFile"), value("HTTP:", "./Profile/XMLHttp"),
                calculation("Path List:", "./XMLCalc/Calculation"), value("XSLT Import Type:", "./Profile/@XSLType"),
                value("Path List:", "./Profile/XSLFile"), value("HTTP:", "./Profile/XSLHttp"),
                calculation("Path List:", "./XSLCalc/Calculation"), value("DSN:", "./Profile/@dsn"),
                value("User Name:", "./Profile/@UserName"),
                password("Password (hover to view):", "./Profile/@password"), value("Flags:", "./Profile/@flags"),
                value("Query:", "./Profile/Query"), calculation("Query:", "./Profile/QueryCalc/Calculation"),
                value("Method:", "./ImportOptions/@method"),
                value("Split Repetitions?:", "./ImportOptions/@SplitRepetitions"),
                value("Auto Enter?:", "./ImportOptions/@AutoEnter"),
                value("Add Remaining Records?:", "./ImportOptions/@AddRemainingRecords"),
                value("Character Set:", "./ImportOptions/@CharacterSet"),
                value("Preserve Container?:", "./ImportOptions/@PreserveContainer"),
                value("Match Field Names?:", "./ImportOptions/@MatchFieldNames"),
                valueOr("Table:", "./Table/@name", "<undefined>"), rule(importFieldMappingRows) } },

        // Account steps.
        { "134",
            { value("Change Password Next Login?:", "./ChgPwdOnNextLogin/@value"),
                calculation("Account Name:", "./AccountName/Calculation"),
                password("Password (hover to view):", "./Password/Calculation"),
                valueOr("Privilege Set:", "./PrivilegeSet/@name", "<unknown>") } },
        { "135", { calculation("Account Name:", "./AccountName/Calculation") } },
        { "137",
            { value("Operation:", "./AccountOperation/@value"),
                calculation("Account Name:", "./AccountName/Calculation") } },
        { "136",
            { value("Change Password Next Login?:", "./ChgPwdOnNextLogin/@value"),
                calculation("Account Name:", "./AccountName/Calculation"),
                password("Password (hover to view):", "./Password/Calculation") } },
        { "138",
            { kNoDialog, calculation("Account Name:", "./AccountName/Calculation"),
                password("Password (hover to view):", "./Password/Calculation") } },
        { "83",
            { password("Old Password (hover to view):", "./OldPassword/Calculation"),
                password("New Password (hover to view):", "./NewPassword/Calculation"), kNoDialog } },

        // Export, find requests and sort order.
        { "36",
            { kNoDialog, value("Restore Export Order?:", "./Restore/@state"), value("Auto-Open?:", "./AutoOpen/@state"),
                value("Create Email?:", "./CreateEmail/@state"), value("Data Type:", "./Profile/@DataType"),
                value("First Row is Data?:", "./Profile/@FirstRowIsData"),
                value("XML Import Type:", "./Profile/@XMLType"), pathListValue("Path List:", "./Profile/XMLFile"),
                value("Create Directories?:", "./CreateDirectories/@state"), value("HTTP:", "./Profile/XMLHttp"),
                calculation("Path List:", "./XMLCalc/Calculation"), value("XSLT Import Type:", "./Profile/@XSLType"),
                value("Path List:", "./Profile/XSLFile"), value("HTTP:", "./Profile/XSLHttp"),
                calculation("Path List:", "./XSLCalc/Calculation"), value("Records:", "./SaveType/@value"),
                value("Use Field Names?:", "./UseFieldNames/@state"), value("Worksheet:", "./WorkSheet/Calculation"),
                value("Title:", "./Title/Calculation"), value("Subject:", "./Subject/Calculation"),
                value("Author:", "./Author/Calculation"), pathList("Path List:"),
                value("Format Using Current Layout:", "./ExportOptions/@FormatUsingCurrentLayout"),
                value("Character Set:", "./ExportOptions/@CharacterSet"), rule(exportFieldListRows) } },
        { "22 28 126 127",
            { value("Pause?:", "./Pause/@state"), value("Restore?:", "./Restore/@state"),
                value("Table:", "./Query/@table"), rule(findRequestRows) } },
        { "39", { kNoDialog, value("Restore?:", "./Restore/@state"), rule(sortOrderRows) } },

        // Windows, page format and printing.
        { "122",
            { calculation("Window Name:", "./Name/Calculation"), rule(layoutDestinationRow), rule(newWindowRows) } },
        { "42",
            { kNoDialog, value("Restore?:", "./Restore/@state"), value("Paper Left:", "./PageFormat/@PaperLeft"),
                value("Paper Right:", "./PageFormat/@PaperRight"), value("Paper Top:", "./PageFormat/@PaperTop"),
                value("Paper Bottom:", "./PageFormat/@PaperBottom"),
                value("Printable Width:", "./PageFormat/@PrintableWidth"),
                value("Printable Height:", "./PageFormat/@PrintableHeight"),
                value("Scale Factor:", "./PageFormat/@ScaleFactor"),
                value("Page Orientation:", "./PageFormat/@PageOrientation"), rule(pageFormatPlatformDataRows) } },
        { "43",
            { kNoDialog, value("Restore?:", "./Restore/@state"), value("What to Print:", "./PrintSettings/@PrintType"),
                value("Copies:", "./PrintSettings/@NumCopies"), value("Collated?:", "./PrintSettings/@collated"),
                value("All Pages?:", "./PrintSettings/@AllPages"), value("From Page:", "./PrintSettings/@FromPage"),
                value("To Page:", "./PrintSettings/@ToPage"), value("Print to File?:", "./PrintSettings/@PrintToFile"),
                value("Start With Page:", "./PrintSettings/@PageNumberingOffset"), rule(printPlatformDataRows) } },
        { "3", { calculationAlways("Window Name:", "./Calculation"), pathListAlways("Path List:") } },
        { "96", { calculationAlways("Window Name:", "./Calculation") } },

        // Mail and file opening.
        { "63",
            { kNoDialog, rule(mailAddressRows), calculation("Subject:", "./Subject/Calculation"),
                calculation("Message:", "./Message/Calculation"), value("Multiple Emails?:", "./MultipleEmails/@state"),
                value("Send Via SMTP?:", "./SendViaSMTP/@state"), rule(smtpServerRows),
                pathList("Attachment(s):", "./Attachment/UniversalPathList") } },
        { "33 34",
            { value("Open Hidden?:", "./Option/@state"), rule(currentFileRow),
                value("File Reference:", "./FileReference/@name"),
                pathList("Path List:", "./FileReference/UniversalPathList"),
                value("Data Source:", "./OdbcDataSource/@name"), value("DSN:", "./OdbcDataSource/@DSN"),
                value("Prompt?:", "./OdbcDataSource/@promptForLogin"),
                calculation("User Name:", "./OdbcDataSource/Username/Calculation"),
                password("Password (hover to view):", "./OdbcDataSource/Password/Calculation"),
                value("Filter Tables by Name:", "./OdbcDataSource/FilterTables/@tableName"),
                value("Filter Tables by Schema:", "./OdbcDataSource/FilterTables/@schemaName"),
                value("Filter Tables by Catalog:", "./OdbcDataSource/FilterTables/@catalogName"),
                value("Type-Based Filter?:", "./OdbcDataSource/FilterTables/@typeBasedFilter"),
                value("Retrieve Tables?:", "./OdbcDataSource/FilterTables/@retrieveTables"),
                value("Retrieve Views?:", "./OdbcDataSource/FilterTables/@retrieveViews"),
                value("Retrieve System Tables?:", "./OdbcDataSource/FilterTables/@retrieveSystemTables") } },

        // Media, region monitoring and queued messages.
        { "177",
            { rule(mediaSourceRows), value("Presentation:", "./Presentation/@value"),
                value("Hide Controls?:", "./HideControls/@value"),
                value("Disable Interaction?:", "./DisableInteraction/@value"),
                calculation("Playback Position:", "./PlaybackPosition/Calculation"),
                calculation("Start Offset:", "./StartOffset/Calculation"),
                calculation("End Offset:", "./EndOffset/Calculation") } },
        { "179",
            { value("Presentation:", "./Presentation/@value"), calculation("Volume:", "./Volume/Calculation"),
                spacedValue("Zoom:", "./Zoom/@value"), value("Hide Controls?:", "./HideControls/@value"),
                value("Disable Interaction?:", "./DisableInteraction/@value"),
                value("Disable External Controls?:", "./DisableExternalControls/@value"),
                value("Pause In Background?:", "./PauseInBackground/@value"),
                calculation("Playback Position:", "./PlaybackPosition/Calculation"),
                calculation("Start Offset:", "./StartOffset/Calculation"),
                calculation("End Offset:", "./EndOffset/Calculation"), value("Sequence:", "./Sequence/@value") } },
        { "185",
            { value("Monitor Type:", "./MonitorType/@value"), value("Script:", "./Script/@name"),
                calculation("Script Parameter:", "./Calculation"),
                calculation("Name:", "./MonitorType/RangeName/Calculation"),
                calculation("UUID:", "./MonitorType/ProximityUUID/Calculation"),
                calculation("Major:", "./MonitorType/MajorID/Calculation"),
                calculation("Minor:", "./MonitorType/MinorID/Calculation"),
                calculation("Latitude:", "./MonitorType/Latitude/Calculation"),
                calculation("Longitude:", "./MonitorType/Longitude/Calculation"),
                calculation("Radius:", "./MonitorType/Radius/Calculation"), rule(regionMonitorNoteRow) } },
        { "187", { rule(queuedMessageRows) } },

        // Plug-in steps.
        { "186", { rule(pluginParameterRows) } },

        // Data files and error logging.
        { "196", { calculationAlways("File ID:", "./Calculation") } },
        { "190", { pathListAlways("Path List:"), value("Create Directories?:", "./CreateDirectories/@state") } },
        { "197", { pathListAlways("Path List:") } },
        { "194",
            { calculationAlways("File ID:", "./Calculation"), rule(dataFileTargetRows), rule(dataFileRepetitionRow) } },
        { "188 189 191", { pathListAlways("Path List:"), rule(dataFileTargetRows), rule(dataFileRepetitionRow) } },
        { "193",
            { calculationAlways("File ID:", "./Calculation"), rule(readAsRow),
                calculationAlways("Amount:", "./Count/Calculation"), rule(dataFileTargetRows),
                rule(dataFileRepetitionRow) } },
        { "199", { pathListAlways("Path List:"), calculationAlways("New Name:", "./Calculation") } },
        { "195",
            { calculationAlways("File ID:", "./Calculation"),
                calculationAlways("Position:", "./position/Calculation") } },
        { "192",
            { calculationAlways("File ID:", "./Calculation"), rule(writeAsRow),
                value("Append Line Feed?:", "./AppendLineFeed/@state"), rule(dataFileSourceRows),
                rule(dataFileRepetitionRow) } },
        { "200", { rule(logErrorsRow), calculation("Error Calc:", "./Calculation") } },
    };
    // Returned by reference because stepIndex, and callers through it, keep spans into this
    // static, which lives until program exit.
    return table;
}

// Splits on blanks and drops empty pieces, so a doubled blank gives no empty id. Adjacent literals
// in kStepsWithoutOptions join with no separator, so each piece except the last must end in a
// blank; otherwise "90" and "93" would fuse into one id, "9093". Ids stay text and are matched
// exactly, so "062" would not find "62". fromLatin1 is enough for the ASCII digits and blanks used
// here.
QStringList idsOf(const char *ids) { return QString::fromLatin1(ids).split(u' ', Qt::SkipEmptyParts); }

// Lookup form of the table, built only by stepIndex and read by the two public functions.
struct StepIndex {
    // Each value views the rows vector of one StepOptions in the static table. Ids from the same
    // entry share that view and no rows are copied per id.
    QHash<QString, std::span<const OptionRow>> rowsById;
    // Holds the ids split from kStepsWithoutOptions; it is separate from rowsById so that an
    // unknown id can be told apart from an id that deliberately has no Details.
    QSet<QString> withoutOptions;
};

// Returns the one shared index, building it on the first call from either public lookup.
const StepIndex &stepIndex()
{
    // An immediately invoked lambda lets the index be filled in loops and still be stored const.
    // C++ runs a function-local static's initialiser exactly once, even if first calls arrive
    // together from several threads.
    static const StepIndex index = [] {
        StepIndex built;
        // Filled before the table is walked, so the assertion below can also catch a table id that
        // is listed as having no options.
        for (const QString &id : idsOf(kStepsWithoutOptions))
            built.withoutOptions.insert(id);
        // Calling stepOptionTable here builds the table before any span into it is taken.
        for (const StepOptions &options : stepOptionTable()) {
            // For the entry "123 121" this yields "123" and "121", and both are mapped to the same
            // span.
            for (const QString &id : idsOf(options.ids)) {
                // Q_ASSERT is compiled out in release builds. There, QHash::insert would replace
                // an earlier entry's span with the later one, and an id in both lists would answer
                // both lookups positively.
                Q_ASSERT(!built.rowsById.contains(id) && !built.withoutOptions.contains(id));
                // The span covers options.rows in place. It stays valid only because the table
                // vector and each rows vector are never resized or modified after indexing.
                built.rowsById.insert(id, std::span<const OptionRow>(options.rows));
            }
        }
        // Moved or copied into the static; the spans still point into the table rather than into
        // this local, so nothing dangles.
        return built;
    }();
    // Same instance on every call; it is never rebuilt or changed.
    return index;
}

} // namespace

// Gives the rows of an id listed in the table, in display order. Gives nullopt for any id not
// there: ids in kStepsWithoutOptions, unknown ids and the empty string alike. Callers use
// stepIdHasNoOptions to tell these cases apart. The returned span points into static storage and
// may be kept for as long as needed.
std::optional<std::span<const OptionRow>> optionRowsForStepId(const QString &id)
{
    // Reading through stepIndex triggers the one-time build if this is the first lookup of either
    // kind.
    const auto &rowsById = stepIndex().rowsById;
    // constFind tells a missing id apart from a present one. value() or the const operator[] would
    // return an empty span for both.
    const auto found = rowsById.constFind(id);
    if (found == rowsById.constEnd())
        return std::nullopt;
    // The found span converts implicitly into the engaged optional; nothing is copied but the
    // view.
    return found.value();
}

// True only for ids split from kStepsWithoutOptions. An id in neither list gives false here and
// nullopt from optionRowsForStepId.
bool stepIdHasNoOptions(const QString &id) { return stepIndex().withoutOptions.contains(id); }

} // namespace vantrel::sidebar::steps
