// The standards blocks in the order the report card shows them. A block is
// listed here once its operation is built (reportcard/blocks/).
#include "reportcard/reportcardaggregator.h"

namespace vantrel {

const QList<ReportCardAggregator::StandardsBlock> &ReportCardAggregator::standardsBlocks()
{
    using A = ReportCardAggregator;
    static const QList<StandardsBlock> blocks {
        { QStringLiteral("Tables"), &A::generateTablesBlock },
        // Fields, Layouts, Scripts, Custom Functions, Plugins, Global Variables,
        // Relationship Graph, External Data Sources, Accounts, Privilege
        // Sets, Extended Privileges, Custom Menus, Value Lists, File Access
        // Authorizations, Themes, Unreferenced Objects, Broken References and
        // Potential Indirection Sources follow here, in that order.
    };
    return blocks;
}

} // namespace vantrel
