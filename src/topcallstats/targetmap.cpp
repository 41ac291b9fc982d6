#include "topcallstats/topcallstatsprovider.h"

namespace vantrel {

// Mapping targets onto DDR elements needs the loaded files through the
// query engine; until that mapping is attached no target is remapped.
void TopCallStatsProvider::buildTargetMap()
{
    targetMapLines.clear();
}

} // namespace vantrel
