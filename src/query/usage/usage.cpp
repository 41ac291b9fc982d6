#include "query/usage/usage.h"

namespace vantrel {

Usage::Usage(QueryController &controller)
    : m_controller(controller)
{ }

} // namespace vantrel
