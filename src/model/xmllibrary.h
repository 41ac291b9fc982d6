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

// While one lives, memory the allocator takes from the system comes in large
// pages where the system offers them; otherwise in ordinary ones. Parsing
// holds one: the trees are touched page by page as they grow, and with 4 KB
// pages the page faults of several parsing threads in one process queue
// behind each other. Everything after the parse (lists, analyses, the
// comparisons' tables) takes ordinary pages: there, faulting in whole large
// pages cost more than it saved, since the system must find, clear and
// often first compact memory for each (a section comparison ran about half
// again as long when another process had just freed its memory). Scopes may
// nest and overlap between threads; large pages stay on until the last one
// ends.
class LargePagesScope
{
public:
    LargePagesScope();
    ~LargePagesScope();
    LargePagesScope(const LargePagesScope &) = delete;
    LargePagesScope &operator=(const LargePagesScope &) = delete;
};

} // namespace vantrel
