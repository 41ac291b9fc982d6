/*
 * Builds the section-comparison outline lazily: file rows come from the compared pairs, and each
 * first expansion asks populateChildren, which picks by the row's kind between section rows, the
 * engine's element rows for that file, the file-options differences or the detail processor's rows
 * for a changed element. Section rows carry the file row's name and both documents, so every level
 * below reads the same two documents. The relationship graph row is built with its two sub-section
 * rows already in place. The one detail processor is shared by all rows, and its fileName and
 * section are set before each file-options comparison.
 */
#include "diff/diffoutline.h"

#include "model/xpathhelpers.h"
#include "platform/logging.h"

namespace vantrel {

namespace {

using T = XMLQueryType;

// The element kinds a section row lists, in the order they are listed.
QList<XMLQueryType> elementKindsOfSection(XMLQueryType sectionKind)
{
    // Scripts sections list both scripts and script folders, scripts first; file options falls to
    // the default and gives an empty list, which is why isSectionKind tests it separately.
    switch (sectionKind) {
    case T::tables:
        return { T::table };
    case T::layouts:
        return { T::layout };
    case T::themes:
        return { T::theme };
    case T::scripts:
        return { T::script, T::scriptGroup };
    case T::customFunctions:
        return { T::customFunction };
    case T::accounts:
        return { T::account };
    case T::privilegeSets:
        return { T::privilegeSet };
    case T::extendedPrivileges:
        return { T::extendedPrivilege };
    case T::customMenuSets:
        return { T::customMenuSet };
    case T::customMenus:
        return { T::customMenu };
    case T::customMenuItems:
        return { T::menuItem };
    case T::valueLists:
        return { T::valueList };
    case T::relationships:
        return { T::relationship };
    case T::tableOccurrences:
        return { T::tableOccurrence };
    // The engine tags file-access rows by their direction.
    case T::authorizedFileAccess:
        return { T::inboundAuthorization, T::outboundAuthorization };
    case T::fileReferences:
        return { T::fileReference };
    default:
        return {};
    }
}

// populateChildren relies on this to tell section rows from element rows: any kind with a
// non-empty element list counts, plus fileOptions.
bool isSectionKind(XMLQueryType code) { return code == T::fileOptions || !elementKindsOfSection(code).isEmpty(); }

DiffBrowserItemPtr sectionRow(const DiffSectionRowInfo &info, const DiffBrowserItem &fileRow)
{
    // Each section row carries the file row's name and both of its documents, so the rows below it
    // can reach the same two documents.
    return std::make_shared<DiffBrowserItem>(info.name, info.code, ChangeType::None, info.section, fileRow.fileName,
        fileRow.xmlNodeOrig, fileRow.xmlNodeMod);
}

// A file's options element as an editable tree; an empty one when the file
// has none, so the other side's settings still show as differences.
std::optional<EditableXmlDocument> editableOptions(const XmlNode &document)
{
    // A missing document gives no tree at all, which makes fileOptionsRows return no rows rather
    // than compare against an empty element.
    if (document.isNull())
        return std::nullopt;
    const XmlNode options = xpathFirstNode(document, "/FMPReport/File/Options");
    return parseEditableXMLDocument(options.isNull() ? QStringLiteral("<Options/>") : options.xmlString());
}

} // namespace

DiffSectionRowInfo diffSectionRowInfo(DiffSection section)
{
    // Each case gives the row's label, its kind and the section text stamped on detail rows; the
    // relationship graph has an empty section text because its two child rows carry their own.
    switch (section) {
    case DiffSection::fileOptions:
        return { QStringLiteral("File Options"), T::fileOptions, QStringLiteral("FileOption") };
    case DiffSection::tablesFields:
        return { QStringLiteral("Tables/Fields"), T::tables, QStringLiteral("Table") };
    case DiffSection::layouts:
        return { QStringLiteral("Layouts"), T::layouts, QStringLiteral("Layout") };
    case DiffSection::scripts:
        return { QStringLiteral("Scripts"), T::scripts, QStringLiteral("Script") };
    case DiffSection::customFunctions:
        return { QStringLiteral("Custom Functions"), T::customFunctions, QStringLiteral("CustomFunction") };
    case DiffSection::relationshipGraph:
        return { QStringLiteral("Relationship Graph"), T::relationships, QString() };
    case DiffSection::accounts:
        return { QStringLiteral("Accounts"), T::accounts, QStringLiteral("Account") };
    case DiffSection::privilegeSets:
        return { QStringLiteral("Privilege Sets"), T::privilegeSets, QStringLiteral("PrivilegeSet") };
    case DiffSection::extendedPrivileges:
        return { QStringLiteral("Extended Privileges"), T::extendedPrivileges, QStringLiteral("ExtendedPrivilege") };
    case DiffSection::customMenuSets:
        return { QStringLiteral("Custom Menu Sets"), T::customMenuSets, QStringLiteral("CustomMenuSet") };
    case DiffSection::customMenus:
        return { QStringLiteral("Custom Menus"), T::customMenus, QStringLiteral("CustomMenu") };
    case DiffSection::customMenuItems:
        return { QStringLiteral("Custom Menu Items"), T::customMenuItems, QStringLiteral("CustomMenuItem") };
    case DiffSection::valueLists:
        return { QStringLiteral("Value Lists"), T::valueLists, QStringLiteral("ValueList") };
    case DiffSection::themes:
        return { QStringLiteral("Themes"), T::themes, QStringLiteral("Theme") };
    case DiffSection::fileAccess:
        return { QStringLiteral("File Access"), T::authorizedFileAccess, QStringLiteral("FileAccess") };
    case DiffSection::externalDataSource:
        return { QStringLiteral("External Data Sources"), T::fileReferences, QStringLiteral("ExternalDataSource") };
    }
    // Reached only for a value outside the enumeration; it gives an empty name and an empty
    // section text.
    return {};
}

DiffBrowserItemList DiffOutline::browserItemsForComparison(const QList<DiffComparisonItem> &rows)
{
    DiffBrowserItemList items;
    // One row per pair in the given order; fileName is the original's name even when the label
    // shows both names.
    for (const DiffComparisonItem &pair : rows) {
        auto item = std::make_shared<DiffBrowserItem>();
        item->code = T::file;
        item->fileName = pair.nameOriginal;
        item->name = pair.nameOriginal == pair.nameModified
            ? pair.nameOriginal
            : pair.nameOriginal + QStringView(kDiffArrow) + pair.nameModified;
        // A side whose file data or document is absent keeps that side's node at its default.
        if (pair.xmlFileDataOriginal && pair.xmlFileDataOriginal->xmlDocument)
            item->xmlNodeOrig = pair.xmlFileDataOriginal->xmlDocument->node();
        if (pair.xmlFileDataModified && pair.xmlFileDataModified->xmlDocument)
            item->xmlNodeMod = pair.xmlFileDataModified->xmlDocument->node();
        items.append(item);
    }
    return items;
}

bool DiffOutline::expand(DiffBrowserItem &row)
{
    if (row.isPopulated)
        return false;
    // The populating flag is raised only while populateChildren runs, so code it calls can see
    // that the row is being filled.
    row.isCurrentlyPopulating = true;
    row.children = populateChildren(row);
    // Marked populated even when no children were found, so an empty row is not worked out again.
    row.isPopulated = true;
    row.isCurrentlyPopulating = false;
    return true;
}

DiffBrowserItemList DiffOutline::populateChildren(const DiffBrowserItem &row)
{
    // Order matters: fileOptions also passes isSectionKind, so it must be tested first to get its
    // detail rows instead of an empty element list; any kind that is neither a file nor a section
    // is taken as a changed element.
    if (row.code == T::file)
        return sectionRows(row);
    if (row.code == T::fileOptions)
        return fileOptionsRows(row);
    if (isSectionKind(row.code))
        return elementRows(row);
    return diffDetailProcessor.changedElementItems(row);
}

DiffBrowserItemList DiffOutline::sectionRows(const DiffBrowserItem &fileRow) const
{
    DiffBrowserItemList rows;
    for (DiffSection section : diffSections) {
        DiffBrowserItemPtr row = sectionRow(diffSectionRowInfo(section), fileRow);
        // The graph row gets its Table Occurrences and Relationships rows at once and is marked
        // populated, so expand never asks populateChildren for it; otherwise its kind,
        // relationships, would list relationship elements straight under it.
        if (section == DiffSection::relationshipGraph) {
            row->children = { sectionRow({ QStringLiteral("Table Occurrences"), T::tableOccurrences,
                                             QStringLiteral("TableOccurrence") },
                                  fileRow),
                sectionRow(
                    { QStringLiteral("Relationships"), T::relationships, QStringLiteral("Relationship") }, fileRow) };
            row->isPopulated = true;
        }
        rows.append(row);
    }
    return rows;
}

DiffBrowserItemList DiffOutline::elementRows(const DiffBrowserItem &sectionRow) const
{
    DiffBrowserItemList rows;
    // Kinds are the outer loop, so rows are grouped by kind in elementKindsOfSection order and
    // keep the engine's order within a kind; for example a scripts section shows all its scripts,
    // then all its folders.
    for (XMLQueryType kind : elementKindsOfSection(sectionRow.code)) {
        for (const DiffBrowserItemPtr &item : resultItems) {
            // The pointers appended are those held in resultItems, so what an expansion sets on a
            // row is seen through both lists.
            if (item->code == kind && item->fileName == sectionRow.fileName)
                rows.append(item);
        }
    }
    return rows;
}

DiffBrowserItemList DiffOutline::fileOptionsRows(const DiffBrowserItem &sectionRow)
{
    const auto original = editableOptions(sectionRow.xmlNodeOrig);
    const auto modified = editableOptions(sectionRow.xmlNodeMod);
    // Both sides need an options tree with a root element; if either file is missing or its XML
    // gives no root, the section shows nothing.
    if (!original || !modified || original->rootElement().isNull() || modified->rootElement().isNull())
        return {};
    qCDebug(lcDiff) << "Finding changed elements on a single file's file options... ";
    return fileOptionsDetailRows(original->rootElement(), modified->rootElement(), sectionRow);
}

DiffBrowserItemList DiffOutline::fileOptionsDetailRows(
    const EditableXmlNode &original, const EditableXmlNode &modified, const DiffBrowserItem &row)
{
    DiffDetailProcessor &p = diffDetailProcessor;
    DiffBrowserItemList rows = p.nameAndIDChangeItems(row);
    // Context is set before the comparisons below so that the rows they make carry this file and
    // the FileOption section.
    p.section = QStringLiteral("FileOption");
    p.fileName = row.fileName;
    // Encryption is compared twice: here for its child values, and in the loop below for attribute
    // changes of the element itself.
    rows += p.compareChildValues(original, modified, QStringLiteral("./Encryption"));
    for (const char *xpath : { "./Encryption", "./OnOpen/MinimumAllowedVersion", "./OnOpen/Account",
             "./OnOpen/AllowKeychainAccessToSavePassword", "./OnOpen/RequireIOSPasscode", "./OnOpen/HideAllToolbars",
             "./DefaultCustomMenuSet/CustomMenuSet" })
        rows += p.locateChangesInAttributesInSubNodeByXPath(original, modified, QString::fromLatin1(xpath));
    // Trigger rows are appended to rows in place, after all attribute rows, in the order listed.
    for (const char *trigger :
        { "OnFirstWindowOpen", "OnLastWindowClose", "OnWindowOpen", "OnWindowClose", "OnFileAVPlayerChange" })
        p.compareWindowTriggers(QString::fromLatin1(trigger), original, modified, rows);
    return rows;
}

} // namespace vantrel
