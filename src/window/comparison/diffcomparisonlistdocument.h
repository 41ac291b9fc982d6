#pragma once

#include "diff/comparisonfiles.h"
#include "diff/diffcomparisonitem.h"
#include "diff/diffvocabulary.h"
#include "loading/ddrbatchimporter.h"
#include "model/xmlfiledata.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QMainWindow>

#include <array>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;

namespace vantrel {

class DiffComparisonListItemModel;
class DiffResultsDocument;

// The comparison list window: the user chooses an original and a modified
// DDR summary, their database files are loaded in the background and listed
// as pairs (same name on both sides, or a placeholder for a side without a
// partner), a row can be re-paired through its pop-up, and the chosen
// sections of all, the selected or one complete pair are compared, each
// compare in a results window of its own. Main thread only; only the
// reports are read on the pool.
class DiffComparisonListDocument : public QMainWindow
{
    Q_OBJECT
public:
    enum class Side { Original, Modified };

    explicit DiffComparisonListDocument(QWidget *parent = nullptr);
    ~DiffComparisonListDocument() override;

    // ---- choosing and loading the two summaries ----------------------------
    void chooseOriginalClicked();
    void chooseModifiedClicked();
    // The chooser's end: no path clears the side; a file that is not a DDR
    // summary is refused with an alert and clears the side as well.
    void chooseTargetXMLFile(Side side, const std::optional<QString> &path);

    // ---- the rows ----------------------------------------------------------
    // The user picked `name` in the modified pop-up of a row.
    void modifiedFileNameChangedOnRow(int row, const QString &name);

    // ---- sections, match rule and compare actions --------------------------
    void setSectionChecked(DiffSection section, bool on);
    bool isSectionChecked(DiffSection section) const;
    void toggleAllSections();
    void toggleAnySubordinateSection();
    void selectMatchType(DiffMatchType match);
    QList<DiffSection> selectedDiffSections() const;
    DiffMatchType selectedMatchType() const;

    void compareAllClicked();
    void compareSelectedClicked();
    void compareSingleClicked(int row);

    // ---- state -------------------------------------------------------------
    // Both sides are loaded: only then can anything be compared.
    bool isComparable() const { return m_flagImportedOriginal && m_flagImportedModified; }
    bool isImported(Side side) const;
    QString summaryPath(Side side) const;
    const XMLFileDataList &files(Side side) const;
    const QList<DiffComparisonItem> &diffFileArray() const { return m_diffFileArray; }
    const QStringList &arrayModifiedFileNames() const { return m_arrayModifiedFileNames; }
    QString onscreenStatusMessage() const { return m_onscreenStatusMessage; }
    QString sideStatusText(Side side) const;

    QTableView *tableView() const { return m_table; }
    QCheckBox *allSectionsBox() const { return m_checkAllSections; }
    QCheckBox *sectionBox(DiffSection section) const;
    QPushButton *compareAllButton() const { return m_butCompareAll; }
    QPushButton *compareSelectedButton() const { return m_butCompareSelected; }

Q_SIGNALS:
    // A side's reports have all been loaded (or failed to load).
    void sideLoaded(Side side);
    void resultsOpened(DiffResultsDocument *results);

private:
    void openSummaryPanel(Side side);
    void resetSide(Side side);
    void startBatchImport(Side side, const XMLFileDataList &files, const QString &path);
    void batchImportFinished(Side side, int generation, const ComparisonLoadNotes &notes);
    void rebuildRows();
    void rebuildModifiedFileNames();
    void setRows(QList<DiffComparisonItem> rows);
    void installRowWidgets();
    void updateOnscreenStatusMessage();
    void updateLoadStatusDisplay();
    void updateCompareEnabled();
    QList<DiffComparisonItem> completeRows(const QList<DiffComparisonItem> &rows) const;
    // The rows the table has selected, in the table's order.
    QList<DiffComparisonItem> selectedRowItems() const;
    void openComparisonResults(const QList<DiffComparisonItem> &rows);

    QString m_summaryFilePathOriginal;
    QString m_summaryFilePathModified;
    QString m_onscreenStatusMessage;
    XMLFileDataList m_arrayOriginalFiles;
    XMLFileDataList m_arrayModifiedFiles;
    QStringList m_arrayModifiedFileNames;
    QList<DiffComparisonItem> m_diffFileArray;
    // Why files of each side kept no report, for the comparisons to say.
    std::array<XMLFileLoadReasons, 2> m_loadReasons;
    std::array<XMLFileLoadReasons, 2> m_loadIssues;
    // What reading each side's summary said (see summaryComparisonFiles).
    std::array<QStringList, 2> m_summaryIssues;
    bool m_flagImportedOriginal = false;
    bool m_flagImportedModified = false;
    // Raised on every choice of a side, so that only the import of the side's
    // current list marks it loaded.
    std::array<int, 2> m_generation {};
    std::array<bool, kDiffSectionCount> m_sections {};
    DiffMatchType m_match = DiffMatchType::nameOrID;

    DiffComparisonListItemModel *m_model = nullptr;
    QTableView *m_table = nullptr;
    QLabel *m_guidance = nullptr;
    QLabel *m_labelOriginal = nullptr;
    QLabel *m_labelModified = nullptr;
    QLabel *m_pathOriginal = nullptr;
    QLabel *m_pathModified = nullptr;
    QProgressBar *m_progressOriginal = nullptr;
    QProgressBar *m_progressModified = nullptr;
    QCheckBox *m_checkAllSections = nullptr;
    QList<QCheckBox *> m_sectionBoxes;
    QList<QRadioButton *> m_matchRadios;
    QPushButton *m_butCompareAll = nullptr;
    QPushButton *m_butCompareSelected = nullptr;
};

// The sections the list window offers, in the order of their boxes.
QList<DiffSection> diffListSections();

} // namespace vantrel
