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

#ifdef VANTREL_HAVE_MIMALLOC
std::mutex pagesMutex;
int largePagesScopes = 0;
#endif

} // namespace

void initializeXmlLibrary()
{
    std::call_once(initializeOnce, [] {
#ifdef VANTREL_HAVE_MIMALLOC
        // Large pages only while parsing (LargePagesScope).
        mi_option_disable(mi_option_large_os_pages);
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

// Without mimalloc the system allocator decides the pages, and a scope does
// nothing.
LargePagesScope::LargePagesScope()
{
#ifdef VANTREL_HAVE_MIMALLOC
    const std::lock_guard locker(pagesMutex);
    if (largePagesScopes++ == 0)
        mi_option_enable(mi_option_large_os_pages);
#endif
}

LargePagesScope::~LargePagesScope()
{
#ifdef VANTREL_HAVE_MIMALLOC
    const std::lock_guard locker(pagesMutex);
    if (--largePagesScopes == 0)
        mi_option_disable(mi_option_large_os_pages);
#endif
}

} // namespace vantrel
