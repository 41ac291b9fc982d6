#include "query/calculations/calculations.h"

namespace vantrel {

Calculations::Calculations(QueryController &controller)
    : m_controller(controller)
{ }

} // namespace vantrel
