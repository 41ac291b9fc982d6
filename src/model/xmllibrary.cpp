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

} // namespace

void initializeXmlLibrary()
{
    std::call_once(initializeOnce, [] {
#ifdef VANTREL_HAVE_MIMALLOC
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

} // namespace vantrel
