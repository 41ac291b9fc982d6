#include "model/xmllibrary.h"

#include <libxml/parser.h>
#include <libxml/xmlmemory.h>

#include <mutex>

#ifdef VANTREL_HAVE_MIMALLOC
#include <mimalloc.h>
#endif

namespace vantrel {

namespace {

#ifdef VANTREL_HAVE_MIMALLOC
char *mimallocStrdup(const char *text)
{
    return mi_strdup(text);
}
#endif

std::once_flag initializeOnce;

std::mutex pagesMutex;
int ordinaryPagesScopes = 0;
#ifdef VANTREL_HAVE_MIMALLOC
bool largePagesBefore = false; // the setting the first open scope found
#endif

} // namespace

void initializeXmlLibrary()
{
    std::call_once(initializeOnce, [] {
#ifdef VANTREL_HAVE_MIMALLOC
        // Large pages where the system offers them: the trees are touched
        // page by page as they grow, and with 4 KB pages the page faults of
        // several parsing threads in one process queue behind each other.
        mi_option_enable(mi_option_large_os_pages);
        xmlMemSetup(mi_free, mi_malloc, mi_realloc, mimallocStrdup);
#endif
        xmlInitParser();
    });
}

bool xmlLibraryUsesMimalloc()
{
#ifdef VANTREL_HAVE_MIMALLOC
    return true;
#else
    return false;
#endif
}

OrdinaryPagesScope::OrdinaryPagesScope()
{
    const std::lock_guard locker(pagesMutex);
#ifdef VANTREL_HAVE_MIMALLOC
    if (ordinaryPagesScopes == 0) {
        largePagesBefore = mi_option_is_enabled(mi_option_large_os_pages);
        mi_option_disable(mi_option_large_os_pages);
    }
#endif
    ++ordinaryPagesScopes;
}

OrdinaryPagesScope::~OrdinaryPagesScope()
{
    const std::lock_guard locker(pagesMutex);
    --ordinaryPagesScopes;
#ifdef VANTREL_HAVE_MIMALLOC
    if (ordinaryPagesScopes == 0)
        mi_option_set_enabled(mi_option_large_os_pages, largePagesBefore);
#endif
}

} // namespace vantrel
