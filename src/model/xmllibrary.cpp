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
        // Memory a freed tree leaves is handed back to the system only after
        // it has lain unused for two seconds, not after the default tens of
        // milliseconds. A comparison parses and frees trees of a few MB in
        // a row (each changed element's two sides, one element after the
        // next); memory handed back is cleared again by the system when next
        // touched, which doubled the time of a layout's detail rows.
        mi_option_set(mi_option_decommit_delay, 2000);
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
//
// The switch is process-wide and flips while other threads allocate (a
// comparison in one window while another window parses). That is safe:
// mimalloc reads the option only when it maps fresh memory from the system,
// once per mapping, and keeps the page kind it chose with that mapping; a
// thread that reads the option while it flips gets ordinary or large pages
// for that one mapping, either of which is valid memory for any allocation.
// The option is one aligned word, set whole, and initializeXmlLibrary()
// has initialised it before any thread parses, so a flip never meets the
// allocator's own first read of it. The cost is only that work running
// beside a parse may get large pages too. Sanitizer builds leave mimalloc
// out and cannot check this; bench/run-load-bench shows what it buys.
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
