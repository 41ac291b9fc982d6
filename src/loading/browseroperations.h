#pragma once

namespace vantrel {

struct DocumentState;
class ImportHost;

// The window's browser operations the import road calls.

// browserContent becomes the single new root "Single Files" (pulled, no
// children yet), then the first row is selected.
void prepareBrowserItemsRoot(DocumentState &state, ImportHost &host);
// Row 0 of column 0, then the outline's row 0 expanded.
void selectFirstBrowserRow(ImportHost &host);
void selectBrowserRow(ImportHost &host, int row, int column);

} // namespace vantrel
