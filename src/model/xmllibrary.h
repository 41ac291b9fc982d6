#pragma once

namespace vantrel {

// Prepares libxml2 once per process: its allocator, then its global state.
// Must run before any other libxml2 call; the program's entry points call it
// first thing, and parsing calls it again (a no-op after the first time).
//
// The parsed reports are hundreds of MB of small nodes allocated on worker
// threads. glibc grows a worker thread's arena a few pages at a time, which
// made parsing on a worker about half again as slow as on the main thread;
// mimalloc, when built in, gives each thread its own fast heap.
void initializeXmlLibrary();

// True when libxml2 allocates through mimalloc.
bool xmlLibraryUsesMimalloc();

// While one lives, memory the allocator takes from the system comes in
// ordinary pages instead of large ones. Large pages speed up parsing, where
// several threads fault in fresh trees at once. A long analysis that builds
// tables of its own after the parse pays instead for the system finding
// and clearing whole large pages, compacting memory to make them where it
// must: a section comparison ran about half again as long when another
// process had just freed its memory. Scopes may nest and overlap between
// threads; the last one to end turns large pages back on.
class OrdinaryPagesScope
{
public:
    OrdinaryPagesScope();
    ~OrdinaryPagesScope();
    OrdinaryPagesScope(const OrdinaryPagesScope &) = delete;
    OrdinaryPagesScope &operator=(const OrdinaryPagesScope &) = delete;
};

} // namespace vantrel
