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

} // namespace vantrel
