#include "app/qtalerts.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>

namespace vantrel {

namespace {

bool runAlert(const QString &message, const QString &informative, QMessageBox::StandardButton button, bool wide)
{
    QMessageBox box(QMessageBox::Warning, message, message, button, QApplication::activeWindow());
    box.setInformativeText(informative);
    // File names, paths and parser messages from a DDR are shown as they
    // are, never read as markup: the box's own format setting does not reach
    // its informative text, so every label of it is set.
    box.setTextFormat(Qt::PlainText);
    for (QLabel *label : box.findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    if (wide) {
        // The information alert is at least 500 points wide so long issue
        // lists stay readable.
        if (auto *layout = qobject_cast<QGridLayout *>(box.layout()))
            layout->addItem(new QSpacerItem(500, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), layout->rowCount(), 0, 1, layout->columnCount());
    }
    return box.exec() == button;
}

} // namespace

bool QtAlerts::showAlert(const QString &message, const QString &informative)
{
    return runAlert(message, informative, QMessageBox::Ok, true);
}

bool QtAlerts::showCancelAlert(const QString &message, const QString &informative)
{
    return runAlert(message, informative, QMessageBox::Cancel, false);
}

int QtAlerts::showQuestion(const QString &message, const QString &informative, const QStringList &buttons)
{
    QMessageBox box(QMessageBox::Warning, message, message, QMessageBox::NoButton, QApplication::activeWindow());
    box.setInformativeText(informative);
    QList<QAbstractButton *> added;
    for (const QString &title : buttons)
        added.append(box.addButton(title, added.isEmpty() ? QMessageBox::AcceptRole : QMessageBox::RejectRole));
    if (!added.isEmpty())
        box.setDefaultButton(static_cast<QPushButton *>(added.first()));
    box.exec();
    const int index = int(added.indexOf(box.clickedButton()));
    return index < 0 ? int(added.size()) - 1 : index;
}

} // namespace vantrel
