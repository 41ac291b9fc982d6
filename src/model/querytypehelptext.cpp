/*
 * Maps each query kind to the help text shown for it. One switch gives each kind either its own
 * literal or the result of a small helper, so related kinds share identical wording: single-file
 * and all-files variants, field types, kinds with no exported data, and log groupings. Inside the
 * texts a carriage return breaks a line, and "\r\r" leaves a blank line between paragraphs. Lists
 * are written with "\r", tabs and bullet characters inside one literal. Kinds without their own
 * text get a bracketed placeholder carrying the name queryTypeName gives the kind.
 */
#include "model/querytypepresentation.h"

namespace vantrel {

namespace {

// Builds the placeholder for a kind that has no help text, so the shown text names the kind that
// lacks it. The name part comes from queryTypeName, so the placeholder follows any change to that
// name.
QString undocumented(XMLQueryType kind)
{
    return QStringLiteral("[UNIMPLEMENTED DOCUMENTATION - ") + queryTypeName(kind) + QLatin1Char(']');
}

const QString &unreferencedNote()
{
    // A function-local static is initialised once, on the first call, even when first calls race.
    // Later calls share it by reference. It opens with "\r\r" so that, appended to any sentence,
    // it always starts a new paragraph.
    static const QString note = QStringLiteral(
        "\r\rWhile these items are unreferenced, they may reference other items.  Deleting an item from your "
        "database that is on this list may, in turn, cause new items to appear on this list.\r\rAlso, please be "
        "wary of indirection.  Any item on this list can be referenced without Vantrel being able to determine "
        "that it was referenced.");
    return note;
}

QString unreferenced(const char *what, bool allFiles)
{
    // `what` is a plural noun phrase read as Latin-1, and the callers pass only plain ASCII
    // literals. For example, unreferenced("fields", false) gives "A list of all FileMaker fields
    // that are unreferenced by other objects in the current database file." followed by the shared
    // note. With true, the ending becomes "all imported database files.".
    return QStringLiteral("A list of all FileMaker ") + QLatin1String(what)
        + QStringLiteral(" that are unreferenced by other objects in ")
        + (allFiles ? QStringLiteral("all imported database files.") : QStringLiteral("the current database file."))
        + unreferencedNote();
}

QString unreferencedScripts(bool allFiles)
{
    // The scripts variant appends one more paragraph after the shared note, so the warning about
    // scripts run straight from the menu always comes last.
    return unreferenced("scripts", allFiles)
        + QStringLiteral("\r\rWatch out for scripts that are visible in the scripts menu.  They may have no actual "
                         "references but still be regularly invoked directly by users.");
}

// `subject` completes "this is an indicator that ..." up to "table occurrence".
QString unreachableStepsNote(const char *subject)
{
    // The literal stops at "indicator that ", so `subject` must carry the rest of the sentence up
    // to a phrase that "that can't be reached ..." can follow. For example, the field subject
    // gives "... indicator that the field is either a broken reference, or from a table occurrence
    // that can't be reached from the base table occurrence of the layout."
    return QStringLiteral("\r\rNote: If Relational Steps and Predicate Steps are appearing as -999, this is an "
                          "indicator that ")
        + QLatin1String(subject)
        + QStringLiteral(" that can't be reached from the base table occurrence of the layout.");
}

QString objectSteps(const QString &sentence)
{
    // The wording for layout object lists, used by the single-layout, flat and aggregate object
    // lists. Field and portal objects call unreachableStepsNote with their own subject, because
    // their reference is "from" or "to" a table occurrence.
    return sentence + unreachableStepsNote("the object is either a broken reference, or to a table occurrence");
}

QString withThemeIdNote(const QString &sentence)
{
    // Appended to the three theme texts (the file's list, the aggregate list and a single theme).
    // A theme's default style gets no such note.
    return sentence
        + QStringLiteral(
               "\r\rNOTE: For some reason, FileMaker Pro stores the FMP-internal ID for themes in hexadecimal, "
               "rather than decimal like everywhere else.  For internal linking, it uses Hexadecimal.  However, when "
               "the ID appears in a TopCallStats.log file, it is stored as the decimal version of the hexadecimal "
               "value.  For this reason, Vantrel provides the Theme ID in both decimal and hexadecimal versions.  "
               "Filtering by FMP Internal ID will search both these columns.");
}

QString withPartStylesNote(const QString &sentence)
{
    // Used only by the custom style list and a single custom style. The note begins its own
    // paragraph after the sentence.
    return sentence
        + QStringLiteral("\r\rStyles tagged as \"Layout Part Styles\" can not calculate a layout object count, as "
                         "the FileMaker DDR does not contain information about the styles used by layout parts.  "
                         "These styles may or may not be used.");
}

QString searchingRelatedFiles(const QString &sentence)
{
    // Adds one space and then the sentence, so `sentence` must already end with its full stop.
    // Used by the eight field reference lists that say they reach into related files.
    return sentence + QStringLiteral(" This query will search related files.");
}

QString fieldOfType(const char *type)
{
    // Example: fieldOfType("timestamp") gives "A single timestamp field in a single table from a
    // particular database file." That is the generic field text with the type inserted.
    return QStringLiteral("A single ") + QLatin1String(type)
        + QStringLiteral(" field in a single table from a particular database file.");
}

QString shadowFieldOfType(const char *type)
{
    // The same pattern for fields of an External SQL Source. Example: shadowFieldOfType("number")
    // gives "A single number field in a single table from a particular External SQL Source (ESS)
    // datasource.".
    return QStringLiteral("A single ") + QLatin1String(type)
        + QStringLiteral(" field in a single table from a particular External SQL Source (ESS) datasource.");
}

QString calculationsList(const char *scope)
{
    // `scope` completes "calculations from". Example: calculationsList("a single database file")
    // gives "A categorized list of calculations from a single database file, regardless of where
    // they appear." followed by the two tag notes. The two notes are split by a single "\r", not
    // by a blank line.
    return QStringLiteral("A categorized list of calculations from ") + QLatin1String(scope)
        + QStringLiteral(
               ", regardless of where they appear.\r\rNOTE:Some calculations are tagged as [DEFINED AT RUNTIME].  "
               "These items can theoretically be referenced from any context, which makes it difficult to determine "
               "how far away the values are relationally, or if they can even be reached at all. \rOthers are "
               "tagged as [CONTEXT INDEPENDENT].  These are file-level calculations, and can not change by current "
               "record.  Currently, only calculations in ESS data sources are tagged this way.");
}

QString topCallStatsCollection(const char *what, const char *each)
{
    // `what` is plural and `each` singular. Example: topCallStatsCollection("user names", "user")
    // gives "This displays a list of all of the user names that appeared during the logged period.
    // Inside each of these will be the sample lines for just that user.".
    return QStringLiteral("This displays a list of all of the ") + QLatin1String(what)
        + QStringLiteral(" that appeared during the logged period.  Inside each of these will be the sample lines "
                         "for just that ")
        + QLatin1String(each) + QLatin1Char('.');
}

// Texts shared by several kinds.
QString noDataExported()
{
    // The text for kinds whose section was left out of the DDR. It is shared by all of them except
    // the two layout ones, which use noLayoutData, and four that carry their own wording: custom
    // functions, serialized fields, flat fields and the log file.
    return QStringLiteral(
        "The information required to display this information was not exported with the DDR.  This is independent of "
        "whether or not the database file actually has any of these.");
}

QString noLayoutData()
{
    // Shared by the layout list and the flat layout object list when layout data is absent. The
    // flat layout list uses noDataExported instead.
    return QStringLiteral("Layout data was not exported during the DDR generation process.");
}

QString topCallStatsGroup()
{
    // Returned for each of the nine log grouping kinds below. The generic group kind keeps its own
    // sentence.
    return QStringLiteral("This displays a list of the individual log lines relevant to this particular grouping.");
}

QString leftRightRelationship()
{
    // Shared by relationship and relationshipA, so both read the same. The reversed relationshipB
    // has its own text.
    return QStringLiteral("A single left-right relationship from a single file.");
}

QString referencesList()
{
    // Shared by references and referencesDefault.
    return QStringLiteral(
        "A list of the places in the database where the currently selected item is referenced, gathered from every "
        "kind of element that can refer to it.");
}

QString calculation()
{
    // The same sentence serves the single-file and the aggregate calculation kinds, unlike
    // calculationsList, which words its two scopes differently.
    return QStringLiteral(
        "A single calculation, shown with the element that holds it and the context it is evaluated from.");
}

QString indirectionSources()
{
    // Serves both the single-file and the aggregate kind, with no wording that depends on scope.
    return QStringLiteral(
        "A list of the places where elements are referred to indirectly: calculations and script steps that name a "
        "field, layout, script or file by text (for example through Evaluate, GetField or steps set to go to a layout "
        "by name).  References made this way can not be followed by the other queries, so items reached only through "
        "them may wrongly appear unreferenced.");
}

QString predicate()
{
    // Serves both the single-file and the aggregate predicate kinds.
    return QStringLiteral(
        "A single predicate of a relationship: the pair of fields matched and the operator that compares them.");
}

QString globalVariableStorageNote()
{
    // Written without a "NOTE:" label, because the callers add their own: a single label for
    // globalVariable_AGGREGATE, and "1) " in a numbered list for globalVariables_AGGREGATE.
    return QStringLiteral(
        "Since global variables are technically specific to a single file, remember that two or more files that all "
        "reference the 'same' global variable are actually referencing independent data storage.  Updating the "
        "global variable in one file will have no impact on the value of the same global variable in another file.");
}

QString globalVariableEvaluateNote()
{
    // Used by both global variable lists. In the aggregate list it is item "2) ", after the
    // storage note.
    return QStringLiteral(
        "This will not locate global variables created or referenced by string from inside evaluate() functions, "
        "wherever they may appear.");
}

} // namespace

// Every case returns at once, so no case falls through into the next. Composed texts are assembled
// anew on each call from their helpers.
QString queryTypeHelpText(XMLQueryType kind)
{
    using K = XMLQueryType;
    // With no default label, a compiler that warns about unhandled enumerators can flag a kind
    // added to XMLQueryType but missing here. At run time the return after the switch still covers
    // it.
    switch (kind) {
    // Texts for elements of the current file itself. The report kind and file trigger are kinds
    // with no list form.
    case K::report: return QStringLiteral("This is pointing to the DDR report for this database itself.");
    case K::fileTrigger: return QStringLiteral("This is a Window Trigger designated in the File Options.");
    // The aggregates header and the _AGGREGATE kinds after it describe results across every
    // exported file. Their single-file counterparts further down use "a single database file" or
    // "the current database file" instead.
    case K::aggregates: return QStringLiteral("This is a header for a series of queries that aggregate results across all the databases that were exported as part of this DDR.");
    case K::tables_AGGREGATE: return QStringLiteral("A list of all the tables from all the databases exported as part of the current DDR.");
    case K::fieldsFlat_AGGREGATE: return QStringLiteral("A list of all the fields from all the tables in all the databases exported as part of the current DDR.");
    case K::serializedFields_AGGREGATE: return QStringLiteral("A list of all the fields with an auto-entered serial number from all the databases exported as part of the current DDR.");
    case K::indexedFields_AGGREGATE: return QStringLiteral("A list of all the indexed fields from all the databases exported as part of the current DDR, each with the programmatic reasons found for it to be indexed.");
    // The "(DEPRECATED)" marker is part of the shown text. The folder-independent lists are the
    // Flat kinds next to it, with "regardless of the folders they are in".
    case K::layouts_AGGREGATE: return QStringLiteral("A list of all the top-level layouts and layout folders from all the databases exported as part of the current DDR. (DEPRECATED)");
    case K::layoutsFlat_AGGREGATE: return QStringLiteral("A list of all the layouts from all the databases exported as part of the current DDR, regardless of the folders they are in.");
    // The aggregate object list shares objectSteps with the single-layout and per-file object
    // lists, so all three end with the same unreachable-steps note.
    case K::layoutObjectsFlat_AGGREGATE: return objectSteps(QStringLiteral("All the layout objects from all the layouts in all the current database files."));
    case K::scripts_AGGREGATE: return QStringLiteral("A list of all the top-level scripts and script folders from all the databases exported as part of the current DDR. (DEPRECATED)");
    case K::scriptsFlat_AGGREGATE: return QStringLiteral("A list of all the scripts from all the databases exported as part of the current DDR, regardless of the folders they are in.");
    case K::stepsFlat_AGGREGATE: return QStringLiteral("Every script step from every script in all the databases exported as part of the current DDR, in the order they appear.");
    case K::standardSteps_AGGREGATE: return QStringLiteral("A list of the standard FileMaker Pro script steps used in any of the imported database files.  Inside each of these will be every script that uses that step.");
    case K::standardFunctions_AGGREGATE: return QStringLiteral("A list of the standard FileMaker Pro functions used in any of the imported database files.  Inside each of these will be every calculation that calls that function.");
    case K::pluginFunctions_AGGREGATE: return QStringLiteral("A list of the plug-in functions used in any of the imported database files.  Inside each of these will be every calculation that calls that function.");
    // The text states that a custom function defined in several files is listed once per file.
    // That is the description of the list, not something this function checks.
    case K::customFunctions_AGGREGATE: return QStringLiteral("A list of all defined custom functions across all the currently imported database files.  If a custom function was defined more than once, it will appear in the list once for each file it was defined in.");
    case K::relationships_AGGREGATE: return QStringLiteral("A list of all of the relationships in every imported database file.");
    case K::tableOccurrences_AGGREGATE: return QStringLiteral("A list of all of the table occurrences in every imported database file.");
    case K::fileReferences_AGGREGATE: return QStringLiteral("A list of all of the external data sources (file references and ODBC data sources) in every imported database file.");
    case K::accounts_AGGREGATE: return QStringLiteral("A list of all of the accounts in every imported database file.");
    case K::privilegeSets_AGGREGATE: return QStringLiteral("A list of all of the privilege sets in every imported database file.");
    case K::extendedPrivileges_AGGREGATE: return QStringLiteral("A list of all of the extended privileges in every imported database file.");
    case K::customMenuSets_AGGREGATE: return QStringLiteral("A list of all of the custom menu sets in every imported database file.");
    case K::customMenus_AGGREGATE: return QStringLiteral("A list of all of the custom menus in every imported database file.");
    case K::valueLists_AGGREGATE: return QStringLiteral("A list of all of the value lists in every imported database file.");
    case K::authorizedFileAccess_AGGREGATE: return QStringLiteral("A list of the file access authorizations of every imported database file: the files each one may open, and the files allowed to open it.");
    // One of the three theme kinds that carry the hexadecimal-ID note.
    case K::themes_AGGREGATE: return withThemeIdNote(QStringLiteral("A list of all of the themes in every imported database file."));
    case K::externalReferencesOUT_AGGREGATE: return QStringLiteral("A list of every reference that an imported database file makes to an element of another file, through one of its file references.");
    case K::externalReferencesIN_AGGREGATE: return QStringLiteral("A list of every reference that another file makes to an element of one of the imported database files.");
    case K::brokenReferences_AGGREGATE: return QStringLiteral("A list of the ways in which a reference can be broken.  Inside each of these will be the broken references of that sort found in every imported database file.");
    case K::freeformTextSearch_AGGREGATE: return QStringLiteral("The leftmost search box will search for the provided text in the entirety of the imported database files.  The rightmost search box will filter within those search results.");
    case K::standardFunction_AGGREGATE: return QStringLiteral("A single standard FileMaker Pro function.  Inside are the calculations in every imported database file that call it.");
    case K::standardStep_AGGREGATE: return QStringLiteral("A single standard FileMaker Pro script step.  Inside are the scripts in every imported database file that use it.");
    case K::pluginFunction_AGGREGATE: return QStringLiteral("A single plug-in function.  Inside are the calculations in every imported database file that call it.");
    case K::pluginScriptSteps_AGGREGATE: return QStringLiteral("A list of the plug-in script steps used in any of the imported database files.  Inside each of these will be every script that uses that step.");
    case K::pluginScriptStep_AGGREGATE: return QStringLiteral("A single plug-in script step.  Inside are the scripts in every imported database file that use it.");
    // The seven broken-reference categories of the aggregate scope get the generated placeholder,
    // while the parent list above and the single broken reference below have real text.
    case K::brokenReferencesFields_AGGREGATE: return undocumented(kind);
    case K::brokenReferencesScripts_AGGREGATE: return undocumented(kind);
    case K::brokenReferencesLayouts_AGGREGATE: return undocumented(kind);
    case K::brokenReferencesTableOccurrences_AGGREGATE: return undocumented(kind);
    case K::brokenReferencesPrivilegeSets_AGGREGATE: return undocumented(kind);
    case K::brokenReferencesCustomFunctions_AGGREGATE: return undocumented(kind);
    case K::brokenReferencesAll_AGGREGATE: return undocumented(kind);
    // The single-file and aggregate broken reference texts differ only in naming where the element
    // comes from.
    case K::brokenReference: return QStringLiteral("A single broken reference from a single file: an element that refers to something which no longer exists, or which can not be found in the DDR.");
    case K::brokenReference_AGGREGATE: return QStringLiteral("A single broken reference from one of the imported database files: an element that refers to something which no longer exists, or which can not be found in the DDR.");
    case K::files: return QStringLiteral("A list of the database files exported as part of the current DDR.");
    case K::file: return QStringLiteral("A single database file exported as part of the current DDR.");
    // The text for a file whose DDR XML is missing or not well formed, as opposed to the Grey
    // kinds, whose file parsed but lacks a section.
    case K::file_DAMAGED: return QStringLiteral("The DDR XML file for this database is either missing or not properly formed.");
    case K::file_GRANDTOTAL: return QStringLiteral("The totals of each category across all the database files exported as part of the current DDR.");
    case K::tables: return QStringLiteral("A list of all of the database tables in a single database file.");
    // Grey kinds stand for a list whose data was not exported. Each returns one of the shared
    // no-data texts or its own sentence.
    case K::tables_Grey: return noDataExported();
    case K::table: return QStringLiteral("A single table from a single file.");
    case K::tableFields: return QStringLiteral("A list of all of the fields in a single table.");
    case K::tableField: return QStringLiteral("A single field in a single table from a particular database file.");
    // The indexed field kind has no text yet and gets the placeholder.
    case K::tableFieldIndexed: return undocumented(kind);
    // The eight typed field kinds differ only in the type word fieldOfType inserts; the generic
    // tableField keeps the same sentence without a type.
    case K::tableFieldText: return fieldOfType("text");
    case K::tableFieldNumber: return fieldOfType("number");
    case K::tableFieldDate: return fieldOfType("date");
    case K::tableFieldTime: return fieldOfType("time");
    case K::tableFieldTimeStamp: return fieldOfType("timestamp");
    case K::tableFieldCalculation: return fieldOfType("calculation");
    case K::tableFieldSummary: return fieldOfType("summary");
    case K::tableFieldContainer: return fieldOfType("container");
    // The field reference kind gets the placeholder.
    case K::tableField_Reference: return undocumented(kind);
    // The shadow (ESS) field kinds mirror the typed kinds above through shadowFieldOfType.
    case K::tableFieldTextSHADOW: return shadowFieldOfType("text");
    case K::tableFieldNumberSHADOW: return shadowFieldOfType("number");
    case K::tableFieldDateSHADOW: return shadowFieldOfType("date");
    case K::tableFieldTimeSHADOW: return shadowFieldOfType("time");
    case K::tableFieldTimeStampSHADOW: return shadowFieldOfType("timestamp");
    case K::tableFieldCalculationSHADOW: return shadowFieldOfType("calculation");
    case K::tableFieldSummarySHADOW: return shadowFieldOfType("summary");
    case K::tableFieldContainerSHADOW: return shadowFieldOfType("container");
    // The untyped shadow field has its own literal, which mentions no table.
    case K::tableFieldSHADOW: return QStringLiteral("A single field from a particular External SQL Source (ESS) datasource.");
    case K::layouts: return QStringLiteral("A list of the top-level layouts and layout folders from a single database file.");
    // Uses the layout-specific no-data text, not noDataExported.
    case K::layouts_Grey: return noLayoutData();
    case K::layout: return QStringLiteral("This is a single layout defined for the current database file.");
    case K::layoutGroup: return QStringLiteral("A layout folder from a single database file.  Inside are the layouts and folders it contains.");
    // The separator text describes a layout named with a single hyphen.
    case K::layoutSeparator: return QStringLiteral("A layout separator, used to help break up a list of layouts.  Technically just a layout with a name of '-' (hyphen).  While these layouts traditionally have no layout objects, there is no reason that they can't.");
    // The per-layout object list, ending with the shared unreachable-steps note.
    case K::layoutObjects: return objectSteps(QStringLiteral("A list of all of the layout objects on a single layout."));
    // The undifferentiated and external object texts say they should not occur, because other
    // kinds take their place when the object type is known.
    case K::layoutObject: return QStringLiteral("An undifferentiated layout object.  This should not occur.");
    case K::layoutObjectOther: return QStringLiteral("A layout object of a type that is not otherwise recognized, such as an external object that is neither a web viewer nor a chart.");
    // Fields complete the note's sentence with "from a table occurrence", unlike objectSteps' "to
    // a table occurrence".
    case K::layoutObjectField: return QStringLiteral("A field on a layout.") + unreachableStepsNote("the field is either a broken reference, or from a table occurrence");
    case K::layoutObjectGroupButton: return QStringLiteral("A group of objects acting as a single button on a layout.");
    case K::layoutObjectLine: return QStringLiteral("A line on a layout.");
    case K::layoutObjectRect: return QStringLiteral("A rectangle on a layout.");
    case K::layoutObjectRRect: return QStringLiteral("A rounded rectangle on a layout.");
    case K::layoutObjectOval: return QStringLiteral("An oval on a layout.");
    case K::layoutObjectText: return QStringLiteral("A text object on a layout.");
    // The portal completes the shared sentence with "to a table occurrence", as objectSteps does.
    case K::layoutObjectPortal: return QStringLiteral("A portal on a layout.") + unreachableStepsNote("the portal is either a broken reference, or to a table occurrence");
    case K::layoutObjectExternalObject: return QStringLiteral("An external object on a layout (likely either a web viewer or a chart).  This should not occur.");
    case K::layoutObjectTabControl: return QStringLiteral("A tab control on a layout.");
    // Panel kinds (tab and slide) describe one panel of their control; the control kinds describe
    // the whole control.
    case K::layoutObjectTabPanel: return QStringLiteral("A single panel of a tab control on a layout.");
    case K::layoutObjectSlideControl: return QStringLiteral("A slide control on a layout.");
    case K::layoutObjectSlidePanel: return QStringLiteral("A single panel of a slide control on a layout.");
    case K::layoutObjectButtonObj: return QStringLiteral("A button on a layout.");
    case K::layoutObjectPopover: return QStringLiteral("A popover region floating over a layout.");
    case K::layoutObjectPopoverButton: return QStringLiteral("A popover button on a layout, which opens a popover region when clicked.");
    case K::layoutObjectButtonBar: return QStringLiteral("A button bar on a layout.");
    case K::layoutObjectGraphic: return QStringLiteral("A graphic (an image placed directly) on a layout.");
    case K::layoutObjectChart: return QStringLiteral("A chart on a layout.");
    case K::layoutObjectWebViewer: return QStringLiteral("A web viewer on a layout.");
    // Reference lists gathered for one layout, followed by its triggers and a single object's
    // trigger.
    case K::layoutFieldReferences: return QStringLiteral("A list of the fields referenced by a single layout, whether placed on it directly or used by its objects.");
    case K::layoutScriptReferences: return QStringLiteral("A list of the scripts referenced by a single layout, from its triggers, buttons and other objects.");
    case K::layoutTableOccurrences: return QStringLiteral("A list of the table occurrences referenced by a single layout.");
    case K::layoutTableOccurrence: return QStringLiteral("A single table occurrence referenced by a layout.");
    case K::layoutTriggers: return QStringLiteral("A list of the script triggers set on a single layout.");
    case K::layoutTrigger: return QStringLiteral("A single script trigger set on a layout.");
    case K::layoutObjectTrigger: return QStringLiteral("A single script trigger set on a layout object.");
    // The file's theme list and a single theme carry the hexadecimal-ID note, like the aggregate
    // list.
    case K::themes: return withThemeIdNote(QStringLiteral("A list of all of the themes from a single database file."));
    case K::themes_Grey: return noDataExported();
    case K::theme: return withThemeIdNote(QStringLiteral("A theme from a single database file."));
    case K::themeDefaultStyle: return QStringLiteral("The default style of a single theme in a single file.");
    // Custom style texts end with the note that part styles have no object count.
    case K::themeCustomStyles: return withPartStylesNote(QStringLiteral("A list of the custom styles from a single theme."));
    case K::themeCustomStyle: return withPartStylesNote(QStringLiteral("A single custom style from a single theme in a single file."));
    // The script list counterparts of the layout kinds above, including a separator named with a
    // hyphen.
    case K::scripts: return QStringLiteral("A list of the top-level scripts and script folders from a single database file.");
    case K::scripts_Grey: return noDataExported();
    case K::script: return QStringLiteral("This is a single script defined for the current database file.");
    case K::scriptGroup: return QStringLiteral("A script folder from a single database file.  Inside are the scripts and folders it contains.");
    case K::scriptSeparator: return QStringLiteral("A script separator, used to help break up a list of scripts.  Technically just a script with a name of '-' (hyphen).  While these scripts traditionally have no script steps, there is no reason that they can't.");
    // The call-chain graph covers both directions, while callsScripts and calledByScripts below
    // each cover one.
    case K::scriptCallChainVisual: return QStringLiteral("A graph of the chain of sub-scripts called by a single script, and of the scripts that call it in turn.");
    // Step lists: the steps of one script, a single step, and the flat per-file list, which has
    // its own no-data kind.
    case K::steps: return QStringLiteral("A list of the script steps of a single script, in the order they appear.");
    case K::step: return QStringLiteral("A single script step from a single script.");
    case K::stepsFlat: return QStringLiteral("Every script step from every script in the current database file, in the order they appear.");
    case K::stepsFlat_Grey: return noDataExported();
    // Single-file step and function kinds mirror the aggregate ones but say "the current database
    // file".
    case K::standardSteps: return QStringLiteral("A list of the standard FileMaker Pro script steps used in a single database file.  Inside each of these will be every script that uses that step.");
    case K::standardStep: return QStringLiteral("A single standard FileMaker Pro script step.  Inside are the scripts in the current database file that use it.");
    // The two call directions between scripts; the first states that trigger-run scripts are left
    // out.
    case K::callsScripts: return QStringLiteral("A list of the sub-scripts called directly by a single script.  Will not include scripts that will be invoked by layout or layout object triggers while this script runs.");
    case K::calledByScripts: return QStringLiteral("A list of the scripts that call a single script directly as a sub-script.");
    case K::customFunctions: return QStringLiteral("A list of custom functions from a single database file.");
    // Custom functions have their own no-data sentence, not noDataExported.
    case K::customFunctions_Grey: return QStringLiteral("Custom function data was not exported during the DDR generation process.");
    case K::customFunction: return QStringLiteral("A single custom function from a single database file.");
    case K::standardFunctions: return QStringLiteral("A list of the standard FileMaker Pro functions used in a single database file.  Inside each of these will be every calculation that calls that function.");
    case K::standardFunction: return QStringLiteral("A single standard FileMaker Pro function.  Inside are the calculations in the current database file that call it.");
    case K::pluginFunctions: return QStringLiteral("A list of the plug-in functions used in a single database file.  Inside each of these will be every calculation that calls that function.");
    case K::pluginFunction: return QStringLiteral("A single plug-in function.  Inside are the calculations in the current database file that call it.");
    case K::pluginScriptSteps: return QStringLiteral("A list of the plug-in script steps used in a single database file.  Inside each of these will be every script that uses that step.");
    case K::pluginScriptStep: return QStringLiteral("A single plug-in script step.  Inside are the scripts in the current database file that use it.");
    // Direct call lists for custom functions in both directions. familyFunctions describes the
    // transitive closure of both.
    case K::callsFunctions: return QStringLiteral("A list of the custom functions called directly by a single custom function.");
    case K::calledByFunctions: return QStringLiteral("A list of the custom functions that call a single custom function directly.");
    case K::familyFunctions: return QStringLiteral("Gathers together all the functions which call or are called by the currently selected custom function.  Includes custom functions that call or are called by those functions as well, and so on.  Locates every custom function required to cover every defined code pathway through the current custom function.");
    // Accounts, privilege sets and extended privileges each have a list, a no-data kind and a
    // single-item kind.
    case K::accounts: return QStringLiteral("A list of accounts from a single database file.");
    case K::accounts_Grey: return noDataExported();
    case K::account: return QStringLiteral("A single account from a single database file.");
    case K::privilegeSets: return QStringLiteral("A list of privilege sets from a single database file.");
    case K::privilegeSets_Grey: return noDataExported();
    case K::privilegeSet: return QStringLiteral("A single privilege set from a single database file.");
    // The rules kind groups the four rule lists. Each rule list and single rule names the kind of
    // element the rule applies to.
    case K::rules: return QStringLiteral("The access rules of a single privilege set, grouped into table, layout, script and value list rules.");
    case K::tableRules: return QStringLiteral("A list of the record access rules that a single privilege set applies to tables.");
    case K::layoutRules: return QStringLiteral("A list of the access rules that a single privilege set applies to layouts.");
    case K::scriptRules: return QStringLiteral("A list of the access rules that a single privilege set applies to scripts.");
    case K::valueListRules: return QStringLiteral("A list of the access rules that a single privilege set applies to value lists.");
    case K::tableRule: return QStringLiteral("A single record access rule of a privilege set, for one table.");
    case K::layoutRule: return QStringLiteral("A single access rule of a privilege set, for one layout.");
    case K::scriptRule: return QStringLiteral("A single access rule of a privilege set, for one script.");
    case K::valueListRule: return QStringLiteral("A single access rule of a privilege set, for one value list.");
    case K::extendedPrivileges: return QStringLiteral("A list of extended privileges from a single database file.");
    case K::extendedPrivileges_Grey: return noDataExported();
    case K::extendedPrivilege: return QStringLiteral("A single extended privilege from a single database file.");
    // The extended privileges enabled for one privilege set, as distinct from the file's list of
    // all extended privileges.
    case K::privilegeSetExtendedPrivileges: return QStringLiteral("A list of the extended privileges enabled for a single privilege set.");
    // Custom menu sets, menus and their items. Each list kind has a matching single-item kind.
    case K::customMenuSets: return QStringLiteral("A list of custom menu sets from a single database file.");
    case K::customMenuSets_Grey: return noDataExported();
    case K::customMenuSet: return QStringLiteral("A single custom menu set from a single database file.");
    case K::customMenus: return QStringLiteral("A list of custom menus from a single database file.");
    case K::customMenus_Grey: return noDataExported();
    case K::customMenu: return QStringLiteral("A single custom menu from a single database file.");
    case K::menuItems: return QStringLiteral("A list of the menu items of a single custom menu.");
    case K::menuItem: return QStringLiteral("A single menu item of a custom menu.");
    // Three value list kinds, told apart by where the values come from: custom values, a field, or
    // a value list in another file.
    case K::valueLists: return QStringLiteral("A list of value lists from a single database file.");
    case K::valueLists_Grey: return noDataExported();
    case K::valueList: return QStringLiteral("A single value list with custom values from a single database file.");
    case K::valueListField: return QStringLiteral("A single value list whose values come from a field, from a single database file.");
    case K::valueListRemote: return QStringLiteral("A single value list whose values come from a value list in another file, from a single database file.");
    // Relationship kinds. relationshipB's text says its left-right inverse is listed as well.
    case K::relationships: return QStringLiteral("A list of all of the relationships in a single database file.");
    case K::relationships_Grey: return noDataExported();
    case K::relationship: return leftRightRelationship();
    case K::relationshipA: return leftRightRelationship();
    case K::relationshipB: return QStringLiteral("A single right-left (reversed) relationship from a single file.  If you see this one, its inverse (left-right) will be on the list as well.");
    // Table occurrence kinds, including those based on one table and the relationships one
    // occurrence takes part in.
    case K::tableOccurrences: return QStringLiteral("A list of all of the table occurrences in a single database file.");
    case K::tableOccurrences_Grey: return noDataExported();
    case K::tableOccurrence: return QStringLiteral("A single table occurrence from a single file.");
    case K::tableSpecificTableOccurrences: return QStringLiteral("A list of the table occurrences based on a single table.");
    case K::tableOccurrenceRelationships: return QStringLiteral("A list of the relationships that a single table occurrence takes part in, at either end.");
    // Serialized fields have their own no-data sentence about table and field definitions.
    case K::serializedFields: return QStringLiteral("A list of all the fields with an auto-entered serial number in a single database file.");
    case K::serializedFields_Grey: return QStringLiteral("Table/field definition data was not exported during the DDR generation process.");
    case K::serializedField: return QStringLiteral("A single field with an auto-entered serial number from a single database file.");
    // One literal holds the whole checklist. "\r" ends each line, a leading space or "\t" indents
    // the bullets, and the text ends with a line break.
    case K::indexedFields: return QStringLiteral("This item generates a list of all of the indexed fields in the current table, and then determines if there are any programmatic reasons for the field to be indexed.  Items checked include:\rDIRECT INDEX REFERENCE:\r• Insert from Index\r• Import Records (when Update Matching Records is turned on)\rFINDS:\r • Stored find criteria in scripts, layout objects, and custom menus using the following script steps:\r\t• Perform Find\r\t• Constrain Found Set\r\t• Extend Found Set\r\t• Enter Find Mode\r\t• Find Matching Records\rRELATIONSHIP PREDICATES:\r • Field used as a key at either end of a relationship\rVALUE LISTS:\r • Field used anywhere in a value list\rFIELD FORMATTING:\r • Field formatted on a layout to produce a popup from previously entered values\r\rCURRENTLY UNCHECKED:\r • Field used in a multi-step scripted find without restored criteria (ex. Enter Find Mode, Set Field, Set Field, Perform Find...)\r • Field used in a WHERE, JOIN, ORDER BY, GROUP BY, etc. clause of a SQL query\r\rThis process can produce false positives.  For example, not all relationship keys need to be indexed.\r");
    case K::indexedFields_Grey: return noDataExported();
    // External data sources and the file access authorizations in both directions.
    case K::fileReferences: return QStringLiteral("A list of the external data sources (file references and ODBC data sources) from a single database file.");
    case K::fileReferences_Grey: return noDataExported();
    case K::fileReference: return QStringLiteral("A single external data source from a single database file.");
    case K::authorizedFileAccess: return QStringLiteral("A list of the file access authorizations of a single database file: the files it may open, and the files allowed to open it.");
    case K::authorizedFileAccess_Grey: return noDataExported();
    case K::inboundAuthorization: return QStringLiteral("A file that has been authorized to open the current database file.");
    case K::outboundAuthorization: return QStringLiteral("A file that the current database file has been authorized to open.");
    // External references out of and into the current file, followed by the file's broken
    // reference categories.
    case K::externalReferencesOUT: return QStringLiteral("A list of every reference that the current database file makes to an element of another file, through one of its file references.");
    case K::externalReferencesIN: return QStringLiteral("A list of every reference that another imported file makes to an element of the current database file.");
    case K::brokenReferences: return QStringLiteral("A list of the ways in which a reference can be broken.  Inside each of these will be the broken references of that sort found in the current database file.");
    // Reference kinds for the currently selected item. The list texts come from referencesList.
    case K::references: return referencesList();
    case K::reference: return QStringLiteral("A single element that references the currently selected item.");
    case K::referencesDefault: return referencesList();
    case K::fieldReferences: return QStringLiteral("A list of the fields referenced by the currently selected item.");
    case K::fieldReference: return QStringLiteral("A single field, as referenced by another element.");
    case K::scriptReference: return QStringLiteral("A single script, as referenced by another element.");
    // The eight field reference lists that go through searchingRelatedFiles all end with the same
    // related-files sentence.
    case K::tableFields_OnLayouts: return searchingRelatedFiles(QStringLiteral("A list of appearances of this field physically on a layout."));
    case K::tableFields_LayoutReferences: return searchingRelatedFiles(QStringLiteral("A list of references to this field from layouts and layout objects, other than its appearances as a field object."));
    case K::tableFields_ScriptReferences: return searchingRelatedFiles(QStringLiteral("A list of references to this field from script steps."));
    case K::tableFields_FieldReferences: return searchingRelatedFiles(QStringLiteral("A list of references to this field from the calculations, auto-enter options and validations of other fields."));
    case K::tableFields_ValueListReferences: return searchingRelatedFiles(QStringLiteral("A list of references to this field from value lists."));
    case K::tableFields_RelationshipGraphReferences: return searchingRelatedFiles(QStringLiteral("A list of references to this field from the relationship graph, as a key of a relationship."));
    case K::tableFields_OtherReferences: return searchingRelatedFiles(QStringLiteral("A list of references to this field from anywhere not covered by the other reference lists."));
    case K::tableFields_AllReferences: return searchingRelatedFiles(QStringLiteral("A list of every reference to this field, from anywhere."));
    // The indexing references kind does not go through searchingRelatedFiles. Its text points to
    // the IndexedFields item inside the table instead.
    case K::tableFields_IndexingReferences: return QStringLiteral("A list of refrences to this field which would cause it to be indexed.  DEPRECATED.  This is now handled from within the table (at .IndexedFields).");
    // Scripts or custom menu sets chosen in the File Options.
    case K::optionReference: return QStringLiteral("A script or custom menu set designated in the File Options.");
    // The seven single-file broken-reference categories get the placeholder, matching the
    // aggregate ones.
    case K::brokenReferencesFields: return undocumented(kind);
    case K::brokenReferencesScripts: return undocumented(kind);
    case K::brokenReferencesLayouts: return undocumented(kind);
    case K::brokenReferencesTableOccurrences: return undocumented(kind);
    case K::brokenReferencesPrivilegeSets: return undocumented(kind);
    case K::brokenReferencesCustomFunctions: return undocumented(kind);
    case K::brokenReferencesAll: return undocumented(kind);
    // Status and marker kinds. The last few return short bracketed markers, not sentences.
    case K::nothingfoundindicator: return QStringLiteral("The currently selected query returned no results.");
    case K::loadingplaceholder: return QStringLiteral("Currently awaiting results.  This should update once the current query has finished runnning.");
    case K::tobeimplemented: return QStringLiteral("[TO BE IMPLEMENTED BROWSER ITEM]");
    case K::error: return QStringLiteral("[ERROR]");
    case K::undefined: return QStringLiteral("[UNDEFINED]");
    case K::comment: return QStringLiteral("This item exists purely to display a messsage to the user in the browser.  For the most part, these are used as either signposts or warnings about performance issues.");
    // Flat lists of scripts, layouts, layout objects and fields. Each has a no-data kind and a
    // single-item kind.
    case K::scriptsFlat: return QStringLiteral("A list of all the scripts in the current database file, regardless of the folders they are in.");
    case K::scriptsFlat_Grey: return noDataExported();
    // The single flat script kind gets the placeholder, while the flat layout, object and field
    // items have text.
    case K::scriptFlat: return undocumented(kind);
    case K::layoutsFlat: return QStringLiteral("A list of all the layouts in the current database file, regardless of the folders they are in.");
    case K::layoutsFlat_Grey: return noDataExported();
    case K::layoutFlat: return QStringLiteral("A single layout from the list of all the layouts in a single database file.");
    // The flat object list uses objectSteps, so its text ends like the per-layout list.
    case K::layoutObjectsFlat: return objectSteps(QStringLiteral("All the layout objects from all the layouts in the current database file."));
    case K::layoutObjectsFlat_Grey: return noLayoutData();
    case K::layoutObjectFlat: return QStringLiteral("A single layout object from the list of all the layout objects in a single database file.");
    case K::fieldsFlat: return QStringLiteral("A list of all the fields from all the tables in the current database file.");
    // Flat fields have their own no-data sentence.
    case K::fieldsFlat_Grey: return QStringLiteral("Field definition data was not provided for this file.");
    case K::fieldFlat: return QStringLiteral("A single field from the list of all the fields in a single database file.");
    case K::freeformTextSearch: return QStringLiteral("The leftmost search box will search for the provided text in the entirety of the currently selected database file.  The rightmost search box will filter within those search results.");
    // The four global variable texts put the shared notes after a label, either "NOTE: " or a
    // numbered list.
    case K::globalVariable: return QStringLiteral("The global variable referenced here by name was used within this file.");
    case K::globalVariable_AGGREGATE: return QStringLiteral("The global variable referenced here by name was used within one or more of these files. \rNOTE: ") + globalVariableStorageNote();
    case K::globalVariables: return QStringLiteral("This is a list of all global variables referenced in this file.\rNOTE: ") + globalVariableEvaluateNote();
    // Example: the aggregate list reads "...these files. \rNOTES: \r1) " followed by the storage
    // note, then "\r2) " and the evaluate note.
    case K::globalVariables_AGGREGATE: return QStringLiteral("This is a list of all global variables referenced in these files. \rNOTES: \r1) ") + globalVariableStorageNote() + QStringLiteral("\r2) ") + globalVariableEvaluateNote();
    // Sub-reference and hierarchy kinds for layout objects and steps.
    case K::layoutObject_SubReferences: return QStringLiteral("A list of the items referenced by a single layout object.");
    case K::layoutObject_Hierarchy: return QStringLiteral("The objects that contain a single layout object, from its immediate container up to the top level of its layout.");
    case K::step_SubReferences: return QStringLiteral("A list of the items referenced by a single script step.");
    case K::step_Hierarchy: return QStringLiteral("The steps that contain a single script step (If, Loop and the like), from the innermost up to the top level of its script.");
    // Custom menu items across all files and per file, with the per-file no-data kind.
    case K::customMenuItems_AGGREGATE: return QStringLiteral("A list of all of the custom menu items in every imported database file.");
    case K::customMenuItems: return QStringLiteral("A list of all of the custom menu items from a single database file.");
    case K::customMenuItems_Grey: return noDataExported();
    // The remaining sub-reference kinds, one per element type, each worded "the items referenced
    // by a single ...".
    case K::relationship_SubReferences: return QStringLiteral("A list of the items referenced by a single relationship.");
    case K::script_SubReferences: return QStringLiteral("A list of the items referenced by a single script.");
    case K::valueList_SubReferences: return QStringLiteral("A list of the items referenced by a single value list.");
    case K::tableFields_SubReferences: return QStringLiteral("A list of the items referenced by a single field.");
    // The two overall unreferenced kinds write their opening sentence themselves, because it
    // starts "This accesses" and not unreferenced's "A list of". They still append the shared
    // note.
    case K::unreferencedObjects: return QStringLiteral("This accesses a list of all FileMaker objects that are unreferenced by other objects in the current database file.") + unreferencedNote();
    case K::unreferencedObjects_AGGREGATE: return QStringLiteral("This accesses a list of all FileMaker objects that are unreferenced by other objects in all imported database files.") + unreferencedNote();
    case K::reportCard: return QStringLiteral("A report card for the current database file: a summary of its size and complexity, and of the development practices it follows or breaks.");
    case K::reportCard_AGGREGATE: return QStringLiteral("A report card for all the imported database files together: a summary of their size and complexity, and of the development practices they follow or break.");
    // Each category passes false for the current file and true for all imported files. Scripts go
    // through unreferencedScripts for the extra paragraph about the scripts menu.
    case K::unreferencedObjects_Fields: return unreferenced("fields", false);
    case K::unreferencedObjects_Layouts: return unreferenced("layouts", false);
    case K::unreferencedObjects_CustomFunctions: return unreferenced("custom functions", false);
    case K::unreferencedObjects_Scripts: return unreferencedScripts(false);
    case K::unreferencedObjects_ValueLists: return unreferenced("value lists", false);
    case K::unreferencedObjects_TOs: return unreferenced("table occurrences", false);
    case K::unreferencedObjects_Fields_AGGREGATE: return unreferenced("fields", true);
    case K::unreferencedObjects_Layouts_AGGREGATE: return unreferenced("layouts", true);
    case K::unreferencedObjects_CustomFunctions_AGGREGATE: return unreferenced("custom functions", true);
    case K::unreferencedObjects_Scripts_AGGREGATE: return unreferencedScripts(true);
    case K::unreferencedObjects_ValueLists_AGGREGATE: return unreferenced("value lists", true);
    case K::unreferencedObjects_TOs_AGGREGATE: return unreferenced("table occurrences", true);
    // The single-file log text says the whole log is shown whatever file is selected; the
    // aggregate text covers all files together.
    case K::topCallStatsLog: return QStringLiteral("This displays the aggregated results from a provided TopCallStats.log file in its entirety.  Because of the interdependence of TopCallStats.log lines, the entire log is included, even if you've selected only a single database file.");
    case K::topCallStatsLog_AGGREGATE: return QStringLiteral("This displays the aggregated results from a provided TopCallStats.log file in its entirety, for all the imported database files together.");
    // The log's no-data text names the file the DDR folder must contain.
    case K::topCallStatsLog_Grey: return QStringLiteral("A 'TopCallStats.log' file (case-sensitive) could not be found in the same folder as the DDR.");
    // A single log line, and the collection whose grouping kinds follow.
    case K::topCallStatsLogRow: return QStringLiteral("A single line from the Top Call Stats log, with its target remapped to the names of the elements it refers to.");
    case K::topCallStatsLogCollection: return QStringLiteral("The lines of the Top Call Stats log, grouped in several different ways.  Each grouping helps to answer a different question about the logged period.");
    // One literal describes the flat view. Its bullets are built from "\r", "\t" and "•".
    case K::topCallStatsLogCollection_Flat: return QStringLiteral("Every line from the Top Call Stats log is displayed here.  The following changes have been made:\r\t• The Target column can display a path of sorts to the relevant FileMaker database element (Table, field, script, layouts, etc).  However, it provides this information using the FileMaker internal IDs for those objects.  The Target Mapped column substitutes the actual element name for the ID.\t• The Client column (which normally displays the user name, machine name, and IP address as a single value) has been split into its constituent parts.  So, while there is still a Client column, there are also columns for IP Address, Machine name, and User Name\rThis query is most helpful when you want to quickly parse and remap the Top Call Stats log so that it can be exported for your own external data analysis.");
    // The sample-period grouping has its own literal instead of topCallStatsCollection, because it
    // adds a paragraph about lines per period.
    case K::topCallStatsLogCollection_Sample: return QStringLiteral("This displays a list of all of the sample periods collected.  Inside each of these will be the sample lines for just that time-period.\r  Since the Top Call Stats log can have up to 25 lines per sample period, this display is most helpful when you want to focus on a single time period, without having to filter out all the irrelevant lines. (i.e. 'I know the server was slow at 9:05 am... What was happening then?')");
    // Five groupings share topCallStatsCollection. For example, the client grouping ends
    // "...sample lines for just that client.".
    case K::topCallStatsLogCollection_Operation: return topCallStatsCollection("operations", "operation");
    case K::topCallStatsLogCollection_UserName: return topCallStatsCollection("user names", "user");
    case K::topCallStatsLogCollection_Machine: return topCallStatsCollection("client machine names", "machine");
    case K::topCallStatsLogCollection_IPAddress: return topCallStatsCollection("client IP addresses", "IP address");
    case K::topCallStatsLogCollection_Client: return topCallStatsCollection("clients (user name, machine name and IP address together)", "client");
    // Target and element groupings keep their own literals. Their texts set out how field samples
    // are and are not added into their table.
    case K::topCallStatsLogCollection_Target: return QStringLiteral("This displays a list of all of the Remapped Targets that appeared during the logged period.  Inside each of these will be the sample lines for just that Target.  This is helpful for isolating problem elements.  Note that in this display, issues targeting a single field will not be aggregated with the results affecting the parent table.  If you need this kind of aggregation, check the 'By FileMaker Pro Element' section.");
    case K::topCallStatsLogCollection_Element: return QStringLiteral("This displays a list of all of the FileMaker Pro database elements that were explicitly referenced during the logged period.  Inside each of these will be the sample lines for just that element.  This is helpful for isolating problem elements.  In this display, samples for a field will also be accumulated against their parent table.  In this way, you'll be able to more easily differentiate between a performance intensive field, and the whole table being non-performant.\r\rNOTE: If the FileMaker element referenced by the TopCallStats.log is not locatable in the DRR, it will not appear on this list at all.  You must use the 'Target' list to see these elements.  Examples of causes:\r\t• The FileMaker element was deleted after the TopCallStats.log line was created (i.e. the referenced ID is no longer in the DDR)\r\t• The FileMaker element is from a database that was not exported during DDR generation (i.e. the referenced ID is not in this copy of the DDR)\r\t• The FileMaker database was renamed.  Elements are referenced by ID, but the database itself is referenced by name.  Change the name, break the reference.\r");
    // The generic group has its own sentence. The nine grouping-specific kinds after it all share
    // topCallStatsGroup.
    case K::topCallStatsLogGroup: return QStringLiteral("A single group of lines from the Top Call Stats log that share one value of the chosen grouping.");
    case K::topCallStatsLogGroup_Flat: return topCallStatsGroup();
    case K::topCallStatsLogGroup_Sample: return topCallStatsGroup();
    case K::topCallStatsLogGroup_Operation: return topCallStatsGroup();
    case K::topCallStatsLogGroup_UserName: return topCallStatsGroup();
    case K::topCallStatsLogGroup_Machine: return topCallStatsGroup();
    case K::topCallStatsLogGroup_IPAddress: return topCallStatsGroup();
    case K::topCallStatsLogGroup_Client: return topCallStatsGroup();
    case K::topCallStatsLogGroup_Target: return topCallStatsGroup();
    case K::topCallStatsLogGroup_Element: return topCallStatsGroup();
    // Calculation lists differ by scope through calculationsList. A single calculation and the
    // indirection sources share one text across both scopes.
    case K::calculations: return calculationsList("a single database file");
    case K::calculations_AGGREGATE: return calculationsList("all the imported database files");
    case K::calculation: return calculation();
    case K::calculation_AGGREGATE: return calculation();
    case K::indirectionSources: return indirectionSources();
    case K::indirectionSources_AGGREGATE: return indirectionSources();
    // The remaining single kinds: a difference line, the file options and the predicates.
    case K::diffDocumentaryLine: return QStringLiteral("A single documented difference found when comparing two versions of a database file.");
    case K::fileOptions: return QStringLiteral("The file options of a single database file: how it opens, and the scripts and custom menu set it designates.");
    // Predicate lists have separate single-file and aggregate sentences, while a single predicate
    // shares predicate() across both scopes.
    case K::predicates: return QStringLiteral("A list of all of the relationship predicates in a single database file.");
    case K::predicates_AGGREGATE: return QStringLiteral("A list of all of the relationship predicates in every imported database file.");
    case K::predicate: return predicate();
    case K::predicate_AGGREGATE: return predicate();
    case K::predicate_SubReferences: return QStringLiteral("A list of the items referenced by a single relationship predicate: its fields and table occurrences.");
    case K::predicate_Hierarchy: return QStringLiteral("The relationship that holds a single predicate.");
    }
    // Reached by any kind without a case and by any value outside the enumerators. Both get the
    // same bracketed placeholder as the kinds marked undocumented above.
    return undocumented(kind);
}

} // namespace vantrel
