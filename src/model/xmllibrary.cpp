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
int largePagesScopes = 0;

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

LargePagesScope::LargePagesScope()
{
    const std::lock_guard locker(pagesMutex);
#ifdef VANTREL_HAVE_MIMALLOC
    if (largePagesScopes == 0)
        mi_option_enable(mi_option_large_os_pages);
#endif
    ++largePagesScopes;
}

LargePagesScope::~LargePagesScope()
{
    const std::lock_guard locker(pagesMutex);
    --largePagesScopes;
#ifdef VANTREL_HAVE_MIMALLOC
    if (largePagesScopes == 0)
        mi_option_disable(mi_option_large_os_pages);
#endif
}

} // namespace vantrel
