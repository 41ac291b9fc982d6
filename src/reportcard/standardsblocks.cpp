// The standards blocks in the order the report card shows them; each is
// built in reportcard/blocks/.
#include "reportcard/reportcardaggregator.h"

namespace vantrel {

// Returns a list built once, on the first call, as a function-local static and shared by every
// later call. Each entry pairs a block title with the member function that generates that block.
// Adding a block means writing its generator and adding one entry here in the place it should
// take.
const QList<ReportCardAggregator::StandardsBlock> &ReportCardAggregator::standardsBlocks()
{
    using A = ReportCardAggregator;
    static const QList<StandardsBlock> blocks {
        { QStringLiteral("Tables"), &A::generateTablesBlock },
        { QStringLiteral("Fields"), &A::generateFieldsBlock },
        { QStringLiteral("Layouts"), &A::generateLayoutsBlock },
        { QStringLiteral("Scripts"), &A::generateScriptsBlock },
        { QStringLiteral("Custom Functions"), &A::generateCustomFunctionsBlock },
        { QStringLiteral("Plugins"), &A::generatePluginsBlock },
        { QStringLiteral("Global Variables"), &A::generateGlobalVariablesBlock },
        { QStringLiteral("Relationship Graph"), &A::generateRelationshipGraphBlock },
        { QStringLiteral("External Data Sources"), &A::generateExternalDataSourcesBlock },
        { QStringLiteral("Accounts"), &A::generateAccountsBlock },
        { QStringLiteral("Privilege Sets"), &A::generatePrivilegeSetsBlock },
        { QStringLiteral("Extended Privileges"), &A::generateExtendedPrivilegesBlock },
        { QStringLiteral("Custom Menus"), &A::generateCustomMenusBlock },
        { QStringLiteral("Value Lists"), &A::generateValueListsBlock },
        { QStringLiteral("File Access Authorizations"), &A::generateFileAccessBlock },
        { QStringLiteral("Themes"), &A::generateThemesBlock },
        { QStringLiteral("Unreferenced Objects"), &A::generateUnreferencedObjectsBlock },
        { QStringLiteral("Broken References"), &A::generateBrokenReferencesBlock },
        { QStringLiteral("Potential Indirection Sources"), &A::generateIndirectionSourcesBlock },
    };
    // Returned by reference; the static list lives until the program ends, so callers may keep the
    // reference.
    return blocks;
}

} // namespace vantrel
