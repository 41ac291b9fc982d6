#pragma once

class QWidget;

namespace vantrel {

// Edit commands and the keyboard's context menu for whatever has the focus:
// a text field, a list or table, or a web page.
namespace FocusCommands {

// Copies the selection of the focused widget: the selected text of a field or
// page, or the selected rows of a list as lines of tab-separated cells (the
// columns shown). Returns false when the focus holds nothing to copy.
bool copy(QWidget *focus);
// Selects everything in the focused field, page or list.
bool selectAll(QWidget *focus);
// Opens the focused widget's context menu as a right-click on its current
// row (or its top left corner) would.
bool openContextMenu(QWidget *focus);

} // namespace FocusCommands

} // namespace vantrel
