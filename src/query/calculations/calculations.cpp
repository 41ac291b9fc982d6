/*
 * Only stores the three references; nothing is built or cached on construction.
 */
#include "query/calculations/calculations.h"

namespace vantrel {

Calculations::Calculations(QueryController &controller, const LoadedFiles &files, const DetailDataGenerator &detail)
    : m_controller(controller)
    , m_files(files)
    , m_detail(detail)
{ }

} // namespace vantrel
