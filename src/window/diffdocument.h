#pragma once

#include <QtWidgets/QMainWindow>

namespace vantrel {

// The progressive comparison window of an original and a modified DDR. An
// empty window with its title until the comparison is built into it.
class DiffDocument : public QMainWindow
{
    Q_OBJECT
public:
    explicit DiffDocument(QWidget *parent = nullptr);
};

} // namespace vantrel
