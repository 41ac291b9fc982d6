/*
 * Sets up the empty progressive comparison window with its title and a blank central widget,
 * deleted on close.
 */
#include "window/diffdocument.h"

namespace vantrel {

DiffDocument::DiffDocument(QWidget *parent)
    : QMainWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("DDR Diff Processor (Progressive)"));
    setCentralWidget(new QWidget(this));
    resize(900, 600);
}

} // namespace vantrel
