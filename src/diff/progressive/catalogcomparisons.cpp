/*
 * Compares the catalogs of an original and a modified report and appends findings to the
 * DiffProcessor. Each compare method visits the original/modified node pairs of a list of findings
 * through compareChangedElements, compareChangedElementsAtSubNode or forEachFinding. For each pair
 * it compares attributes and then a fixed table of child paths that runSteps executes. A nested
 * list is visited only when listChanged reports a difference there, and checkTopLevelElements
 * pairs its entries before the next compare method recurses into them. Window triggers, ODBC
 * passwords and theme styles get hand-written rules.
 */
#include "diff/progressive/diffprocessor.h"

#include "model/xpathhelpers.h"

#include <algorithm>

namespace vantrel {

namespace {

// One step of a catalog's comparison table.
enum class Kind { Value, SubElement };
// A table row: Value rows go to compareChildValues and SubElement rows go to
// locateChangesInAttributesInSubNodeByXPath, both at the same relative XPath.
struct Step {
    Kind kind;
    // Points at a string literal. runSteps matches rows by their text rather than by pointer, so
    // two separate literals with the same path still pair up.
    const char *xpath;
};

} // namespace

// Runs the value and sub-element steps of a table in order.
static void runSteps(DiffProcessor &p, const XmlNode &o, const XmlNode &m, std::initializer_list<Step> steps)
{
    // Rows run in table order, so their findings are appended in that order. The attribute flag,
    // however, looks at the whole table, so a SubElement row placed after its Value row still
    // counts.
    for (const Step &step : steps) {
        const QString xpath = QString::fromLatin1(step.xpath);
        if (step.kind == Kind::Value) {
            // A value whose node's attributes a step of the table compares
            // says only what that step does not.
            const bool attributesCompared = std::any_of(steps.begin(), steps.end(), [&](const Step &other) {
                // Only an exact string match counts. In compareField, './Validation/Calculation'
                // has both kinds of row and gets true. './AutoEnter/Calculation/text()' gets false
                // even though './AutoEnter/Calculation' has a SubElement row.
                return other.kind == Kind::SubElement && qstrcmp(other.xpath, step.xpath) == 0;
            });
            p.compareChildValues(o, m, xpath, attributesCompared);
        } else {
            p.locateChangesInAttributesInSubNodeByXPath(o, m, xpath);
        }
    }
}

// ---- tables, fields, relationships, file options ---------------------------

void DiffProcessor::compareTables(const BrokenNodeMatchList &findings)
{
    // The table element's own attributes are compared before its fields, so a table's changes are
    // appended ahead of any field finding.
    compareChangedElements(findings, [this](const XmlNode &o, const XmlNode &m) {
        compareAttributes(o, m);
        // When listChanged reports no difference at ./FieldCatalog, no field of this table is
        // visited at all.
        if (listChanged(o, m, QStringLiteral("./FieldCatalog")))
            compareFields(checkTopLevelElements(o, m, QStringLiteral("./FieldCatalog/Field")));
    });
}

void DiffProcessor::compareFields(const BrokenNodeMatchList &findings)
{
    compareChangedElements(findings, [this](const XmlNode &o, const XmlNode &m) { compareField(o, m); });
}

void DiffProcessor::compareField(const XmlNode &o, const XmlNode &m)
{
    compareAttributes(o, m);
    // Three paths appear as both Value and SubElement rows: ./Validation/Calculation,
    // ./Storage/Remote/Location/Calculation and ./Calculation. Their value comparisons are
    // therefore told that the attributes are handled by the other row.
    runSteps(*this, o, m,
        {
            { Kind::Value, "./Comment" },
            { Kind::SubElement, "./AutoEnter" },
            { Kind::Value, "./AutoEnter/ConstantData" },
            { Kind::SubElement, "./AutoEnter/Calculation" },
            { Kind::Value, "./AutoEnter/Calculation/text()" },
            { Kind::SubElement, "./AutoEnter/Serial" },
            { Kind::SubElement, "./AutoEnter/Lookup/Table" },
            { Kind::SubElement, "./AutoEnter/Lookup/Field" },
            { Kind::SubElement, "./AutoEnter/Lookup/NoMatchCopyOption" },
            { Kind::Value, "./AutoEnter/Lookup/CopyConstantValue" },
            { Kind::SubElement, "./AutoEnter/Lookup/CopyEmptyContent" },
            { Kind::SubElement, "./Furigana" },
            { Kind::SubElement, "./Furigana/Field" },
            { Kind::SubElement, "./Validation" },
            { Kind::Value, "./Validation/Calculation" },
            { Kind::SubElement, "./Validation/Calculation" },
            { Kind::SubElement, "./Validation/NotEmpty" },
            { Kind::SubElement, "./Validation/Unique" },
            { Kind::SubElement, "./Validation/Existing" },
            { Kind::SubElement, "./Validation/ValueList" },
            { Kind::SubElement, "./Validation/Range" },
            { Kind::SubElement, "./Validation/MaxDataLength" },
            { Kind::SubElement, "./Validation/StrictValidation" },
            { Kind::Value, "./Validation/ErrorMessage" },
            { Kind::SubElement, "./Storage" },
            { Kind::SubElement, "./Storage/Remote" },
            { Kind::SubElement, "./Storage/Remote/Location/Calculation" },
            { Kind::Value, "./Storage/Remote/Location/Calculation" },
            { Kind::SubElement, "./Calculation" },
            { Kind::Value, "./Calculation" },
            { Kind::SubElement, "./SummaryInfo" },
            { Kind::SubElement, "./SummaryInfo/SummaryField/Field" },
            { Kind::SubElement, "./SummaryInfo/AdditionalField/Field" },
        });
}

void DiffProcessor::compareTableOccurrences(const BrokenNodeMatchList &findings)
{
    // Only the ./FileReference child of each matched occurrence is checked, and only through its
    // attributes.
    compareChangedElementsAtSubNode(
        findings, QStringLiteral("./FileReference"), &DiffProcessor::locateChangesInAttributesInSubNodeByXPath);
}

void DiffProcessor::compareRelationships(const BrokenNodeMatchList &findings)
{
    compareChangedElements(findings, [this](const XmlNode &o, const XmlNode &m) {
        compareAttributes(o, m);
        // The join predicates are read from whichever of the two list forms comes first in
        // document order. The [1] limits the comparison to that single node.
        runSteps(*this, o, m,
            {
                { Kind::SubElement, "./LeftTable" },
                { Kind::Value, "./LeftTable/SortList" },
                { Kind::SubElement, "./RightTable" },
                { Kind::Value, "./RightTable/SortList" },
                { Kind::Value, "(./JoinPredicateList | ./JoinPredicateCatalog)[1]" },
            });
    });
}

void DiffProcessor::compareFileOptions(const BrokenNodeMatchList &findings)
{
    compareChangedElements(findings, [this](const XmlNode &o, const XmlNode &m) {
        runSteps(*this, o, m,
            {
                { Kind::Value, "./Encryption" },
                { Kind::SubElement, "./Encryption" },
                { Kind::SubElement, "./OnOpen/MinimumAllowedVersion" },
                { Kind::SubElement, "./OnOpen/Account" },
                { Kind::SubElement, "./OnOpen/AllowKeychainAccessToSavePassword" },
                { Kind::SubElement, "./OnOpen/RequireIOSPasscode" },
                { Kind::SubElement, "./OnOpen/HideAllToolbars" },
                { Kind::SubElement, "./DefaultCustomMenuSet/CustomMenuSet" },
            });
        // This finding is not appended. It only carries the original and modified options nodes
        // into compareWindowTrigger, which reads them back through sourceNode and destinationNode.
        const auto options = makeFinding(o, m, XMLNodeMismatchType::ChangedContent);
        // Each trigger name gets its own lookup and its own finding, so a change to one trigger
        // does not hide a change to another.
        for (const char *trigger :
            { "OnFirstWindowOpen", "OnLastWindowClose", "OnWindowOpen", "OnWindowClose", "OnFileAVPlayerChange" })
            compareWindowTrigger(QString::fromLatin1(trigger), options);
    });
}

void DiffProcessor::compareWindowTrigger(const QString &trigger, const BrokenNodeMatchPtr &optionsFinding)
{
    const QString xpath = QStringLiteral("./WindowTriggers/") + trigger + QStringLiteral("/Script");
    // A null node on a side is treated as the trigger not being set on that side. The pair of
    // nulls chooses the case below.
    const XmlNode s = xpathFirstNode(optionsFinding->sourceNode(), xpath);
    const XmlNode d = xpathFirstNode(optionsFinding->destinationNode(), xpath);
    const QString prefix = QStringLiteral("Window Trigger '") + trigger;
    using T = XMLNodeMismatchType;
    // For example, if OnWindowClose has a script only in the original, the result is an
    // OriginalDeleted finding with no destination and the text "Window Trigger 'OnWindowClose'
    // deactivated". No script on either side, or equal scripts on both sides, add nothing.
    if (!s.isNull() && d.isNull()) {
        append(makeFinding(s, {}, T::OriginalDeleted, prefix + QStringLiteral("' deactivated")));
    } else if (s.isNull() && !d.isNull()) {
        // The script name is taken from the destination, because the original side has no script.
        append(makeFinding({}, d, T::NewCreated,
            prefix + QStringLiteral("' activated for script '") + attributeValue(d, "name") + u'\''));
    } else if (!s.isNull() && !d.isNull() && !nodesEqual(s, d)) {
        // Both sides have a script: the trigger's content changed.
        append(makeFinding(s, d, T::ChangedContent,
            prefix + QStringLiteral("' changed from script '") + attributeValue(s, "name")
                + QStringLiteral("' to script '") + attributeValue(d, "name") + u'\''));
    }
}

// ---- security, functions, value lists, menus, data sources, themes ---------

void DiffProcessor::compareAttributesOnly(const BrokenNodeMatchList &findings)
{
    compareChangedElements(findings, [this](const XmlNode &o, const XmlNode &m) { compareAttributes(o, m); });
}

void DiffProcessor::compareAccounts(const BrokenNodeMatchList &findings)
{
    // Accounts are compared only through the value of their ./Description child.
    compareChangedElementsAtSubNode(findings, QStringLiteral("./Description"), &DiffProcessor::compareChildValues);
}

void DiffProcessor::compareCustomFunctions(const BrokenNodeMatchList &findings)
{
    compareChangedElementsAtSubNode(findings, QStringLiteral("./Calculation"), &DiffProcessor::compareChildValues);
}

void DiffProcessor::comparePrivilegeSets(const BrokenNodeMatchList &findings)
{
    compareChangedElements(findings, [this](const XmlNode &o, const XmlNode &m) {
        compareAttributes(o, m);
        // Each row ties a list path to its entry path and to the member that compares the paired
        // entries. The pointer to member lets one loop drive all four lists.
        struct AccessList {
            const char *list;
            const char *entries;
            void (DiffProcessor::*compare)(const BrokenNodeMatchList &);
        };
        const AccessList lists[] = {
            { "./Records", "./Records/TableList/BaseTable", &DiffProcessor::compareRecordAccess },
            { "./Layouts", "./Layouts/LayoutList/Layout", &DiffProcessor::compareLayoutAccess },
            { "./ValueLists", "./ValueLists/ValueListList/ValueList", &DiffProcessor::compareScriptAccess },
            { "./Scripts", "./Scripts/ScriptList/Script", &DiffProcessor::compareScriptAccess },
        };
        for (const AccessList &list : lists) {
            const QString listXPath = QString::fromLatin1(list.list);
            // An unchanged list is skipped entirely: neither its container attributes nor its
            // entries are compared.
            if (!listChanged(o, m, listXPath))
                continue;
            // The container's attributes are reported before the findings of its entries.
            locateChangesInAttributesInSubNodeByXPath(o, m, listXPath);
            (this->*list.compare)(checkTopLevelElements(o, m, QString::fromLatin1(list.entries)));
        }
    });
}

void DiffProcessor::compareRecordAccess(const BrokenNodeMatchList &findings)
{
    forEachFinding(findings, true, true, [this](const XmlNode &o, const XmlNode &m) {
        compareAttributes(o, m);
        // Compares the create, view, edit and delete settings, with the optional calculations of
        // view, edit and delete, before the per-field list below.
        runSteps(*this, o, m,
            {
                { Kind::SubElement, "./Create" },
                { Kind::SubElement, "./View" },
                { Kind::Value, "./View/Calculation" },
                { Kind::SubElement, "./Edit" },
                { Kind::Value, "./Edit/Calculation" },
                { Kind::SubElement, "./Delete" },
                { Kind::Value, "./Delete/Calculation" },
                { Kind::SubElement, "./FieldAccess" },
            });
        // Field access entries are paired and compared only when the field list itself changed.
        if (listChanged(o, m, QStringLiteral("./FieldAccess/FieldList")))
            compareFieldAccess(checkTopLevelElements(o, m, QStringLiteral("./FieldAccess/FieldList/Field")));
    });
}

void DiffProcessor::compareFieldAccess(const BrokenNodeMatchList &findings)
{
    forEachFinding(findings, true, true, [this](const XmlNode &o, const XmlNode &m) { compareAttributes(o, m); });
}

void DiffProcessor::compareLayoutAccess(const BrokenNodeMatchList &findings)
{
    forEachFinding(findings, true, true, [this](const XmlNode &o, const XmlNode &m) {
        compareAttributes(o, m);
        runSteps(*this, o, m, { { Kind::SubElement, "./LayoutAccess" }, { Kind::SubElement, "./DataAccess" } });
    });
}

void DiffProcessor::compareScriptAccess(const BrokenNodeMatchList &findings)
{
    forEachFinding(findings, true, true, [this](const XmlNode &o, const XmlNode &m) {
        compareAttributes(o, m);
        // Script access keeps its settings as attributes of the ./Access child.
        locateChangesInAttributesInSubNodeByXPath(o, m, QStringLiteral("./Access"));
    });
}

void DiffProcessor::compareExtendedPrivileges(const BrokenNodeMatchList &findings)
{
    compareChangedElements(findings, [this](const XmlNode &o, const XmlNode &m) {
        compareAttributes(o, m);
        if (listChanged(o, m, QStringLiteral("./PrivilegeSetList")))
            compareExtendedPrivilegeSets(
                checkTopLevelElements(o, m, QStringLiteral("./PrivilegeSetList/PrivilegeSet")));
    });
}

void DiffProcessor::compareExtendedPrivilegeSets(const BrokenNodeMatchList &findings)
{
    // "." points compareChildValues at the matched privilege set element itself rather than at one
    // of its children.
    compareChangedElementsAtSubNode(findings, QStringLiteral("."), &DiffProcessor::compareChildValues);
}

void DiffProcessor::compareValueLists(const BrokenNodeMatchList &findings)
{
    compareChangedElements(findings, [this](const XmlNode &o, const XmlNode &m) {
        compareAttributes(o, m);
        runSteps(*this, o, m,
            {
                { Kind::SubElement, "./Source" },
                { Kind::Value, "./CustomValues/Text" },
                { Kind::SubElement, "./PrimaryField" },
                { Kind::SubElement, "./PrimaryField/Field" },
                { Kind::SubElement, "./SecondaryField" },
                { Kind::SubElement, "./SecondaryField/Field" },
                { Kind::SubElement, "./External/FileReference" },
                { Kind::SubElement, "./External/ValueList" },
            });
    });
}

void DiffProcessor::compareCustomMenuSets(const BrokenNodeMatchList &findings)
{
    compareChangedElements(findings, [this](const XmlNode &o, const XmlNode &m) {
        compareAttributes(o, m);
        // Menus inside a set are compared by attributes only. In this file, their items are
        // reached only through compareCustomMenus.
        if (listChanged(o, m, QStringLiteral("./CustomMenuList")))
            compareAttributesOnly(checkTopLevelElements(o, m, QStringLiteral("./CustomMenuList/CustomMenu")));
    });
}

void DiffProcessor::compareCustomMenus(const BrokenNodeMatchList &findings)
{
    compareChangedElements(findings, [this](const XmlNode &o, const XmlNode &m) {
        compareAttributes(o, m);
        runSteps(*this, o, m,
            {
                { Kind::SubElement, "./Options" },
                { Kind::SubElement, "./BaseMenu" },
                { Kind::Value, "./Conditions/Install/Calculation" },
            });
        // Menu items are paired and compared only when ./MenuItemList changed.
        if (listChanged(o, m, QStringLiteral("./MenuItemList")))
            compareMenuItems(checkTopLevelElements(o, m, QStringLiteral("./MenuItemList/MenuItem")));
    });
}

void DiffProcessor::compareMenuItems(const BrokenNodeMatchList &findings)
{
    compareChangedElements(findings, [this](const XmlNode &o, const XmlNode &m) {
        compareAttributes(o, m);
        runSteps(*this, o, m,
            {
                { Kind::Value, "./Command" },
                { Kind::Value, "./Conditions/Install/Calculation" },
                { Kind::Value, "./CustomMenu" },
                { Kind::Value, "./Shortcut" },
                { Kind::Value, "./Step" },
                { Kind::Value, "./Name/Calculation" },
            });
    });
}

void DiffProcessor::compareOdbcDataSources(const BrokenNodeMatchList &findings)
{
    compareChangedElements(findings, [this](const XmlNode &o, const XmlNode &m) {
        compareAttributes(o, m);
        runSteps(*this, o, m, { { Kind::Value, "./ssoSpn" }, { Kind::Value, "./Username" } });
        // A password is never written into a finding: a change is reported
        // without either value.
        const XmlNode a = xpathFirstNode(o, "./Password");
        const XmlNode b = xpathFirstNode(m, "./Password");
        // If both sides have a password and they differ, the result is the masked finding. If
        // exactly one side has one, the pair goes to compareChildValues. If both are absent or
        // equal, nothing is added.
        if (!a.isNull() && !b.isNull() && !nodesEqual(a, b))
            append(makeFinding(o, m, XMLNodeMismatchType::ChangedContent,
                QStringLiteral("Password changed from '********' to '********'")));
        else if (a.isNull() != b.isNull())
            compareChildValues(o, m, QStringLiteral("./Password"));
        // The filter tables are compared last, so their findings follow those of the password.
        locateChangesInAttributesInSubNodeByXPath(o, m, QStringLiteral("./FilterTables"));
    });
}

void DiffProcessor::compareThemes(const BrokenNodeMatchList &findings)
{
    compareChangedElements(findings, [this](const XmlNode &o, const XmlNode &m) {
        compareAttributes(o, m);
        // Default styles are compared as a single value at ./DefaultStyles. Custom styles are
        // paired one by one below.
        compareChildValues(o, m, QStringLiteral("./DefaultStyles"));
        // matchGuarded receives the custom style list path and the per-style path, and hands the
        // paired styles to the callback.
        matchGuarded(o, m, QStringLiteral("./CustomStyles"),
            QStringLiteral("./CustomStyles/Style___QEL_NAME_CRITERIA___"), [this](const BrokenNodeMatchList &styles) {
                // Each paired style has its attributes compared first, then its content at ".".
                forEachFinding(styles, false, false, [this](const XmlNode &a, const XmlNode &b) {
                    compareAttributes(a, b);
                    compareChildValues(a, b, QStringLiteral("."));
                });
            });
    });
}

} // namespace vantrel
