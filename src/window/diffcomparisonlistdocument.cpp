/*
 * Sets up the empty comparison list window with its title and a blank central widget; the window
 * deletes itself when closed.
 */
#include "window/diffcomparisonlistdocument.h"

namespace vantrel {

DiffComparisonListDocument::DiffComparisonListDocument(QWidget *parent)
    : QMainWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("DDR Comparison List"));
    setCentralWidget(new QWidget(this));
    resize(900, 600);
}

} // namespace vantrel
