#pragma once

#include <QtCore/QString>
#include <QtWidgets/QWidget>

class QHBoxLayout;

namespace vantrel {

// Shows the browser path as one button per level; clicking a level selects
// it again.
class PathControl : public QWidget
{
    Q_OBJECT
public:
    explicit PathControl(QWidget *parent = nullptr);
    // The path text: "/" before each level's name, "/" inside a name written
    // as "%2F".
    void setPath(const QString &path);
    QString path() const { return m_path; }

Q_SIGNALS:
    void levelClicked(int level);

private:
    QHBoxLayout *m_layout = nullptr;
    QString m_path;
};

} // namespace vantrel
