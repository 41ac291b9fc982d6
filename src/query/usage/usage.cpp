/*
 * Stores references to the controller, file view and detail generator, and builds nothing yet.
 */
#include "query/usage/usage.h"

namespace vantrel {

Usage::Usage(QueryController &controller, const LoadedFiles &files, const DetailDataGenerator &detail)
    : m_controller(controller)
    , m_files(files)
    , m_detail(detail)
{ }

} // namespace vantrel
