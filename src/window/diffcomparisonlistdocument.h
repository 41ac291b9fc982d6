#pragma once

#include <QtWidgets/QMainWindow>

namespace vantrel {

// The comparison list window that pairs the files of two DDRs and starts a
// section comparison. An empty window with its title until the list is built
// into it.
class DiffComparisonListDocument : public QMainWindow
{
    Q_OBJECT
public:
    explicit DiffComparisonListDocument(QWidget *parent = nullptr);
};

} // namespace vantrel
