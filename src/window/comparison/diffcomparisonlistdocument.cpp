/*
 * Lets the user choose an original and a modified DDR summary, pairs the files the two summaries
 * list into rows, and opens a results window for the chosen pairs. Choosing a side clears it,
 * reads the summary, takes its file list and starts a background load of the reports; a per-side
 * generation number, raised on every reset or choice, makes late progress and completion from an
 * earlier load change nothing. Rows come from both sides' file lists, and each row gets a pop-up
 * for re-pairing its modified file and its own compare button, installed as index widgets after
 * every rebuild of the rows. The section check boxes and the match radio buttons set what the
 * results window compares. The results window gets only rows with a file on each side, and the
 * compare buttons are enabled only where such rows exist.
 */
#include "window/comparison/diffcomparisonlistdocument.h"

#include "diff/comparisonfiles.h"
#include "loading/reportpath.h"
#include "loading/summarychecks.h"
#include "loading/xmldocumentreader.h"
#include "model/textcompare.h"
#include "platform/alerts.h"
#include "platform/logging.h"
#include "window/common/filepanels.h"
#include "window/common/windowplacement.h"
#include "window/comparison/comparisonissues.h"
#include "window/comparison/diffresultsdocument.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace vantrel {

// The rows of the comparison list: original name, modified name (a pop-up)
// and the row's compare button.
class DiffComparisonListItemModel : public QAbstractTableModel
{
public:
    // ColumnCount stays last: it is the number of columns that columnCount reports.
    enum Columns { OriginalColumn, ModifiedColumn, CompareColumn, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    // A flat table: any valid parent has no child rows.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : ColumnCount; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        // Rejects out-of-range and nested indexes, so the row lookup below stays inside m_rows.
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        const DiffComparisonItem &row = m_rows.at(index.row());
        // The compare column has no text of its own; installRowWidgets puts a button in its cells,
        // and a pop-up over the modified name.
        switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            if (index.column() == OriginalColumn)
                return row.nameOriginal;
            if (index.column() == ModifiedColumn)
                return row.nameModified;
            return {};
        case Qt::FontRole: {
            QFont font;
            font.setBold(row.isBold());
            return font;
        }
        // QColor::fromRgbF reads the components as fractions from 0 to 1.
        case Qt::ForegroundRole: {
            const DiffRowColor c = row.textColor();
            return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue), float(c.alpha));
        }
        default:
            return {};
        }
    }

    // Only the column titles are given here; every other header request goes to the base class.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        switch (section) {
        case OriginalColumn:
            return QStringLiteral("Original File");
        case ModifiedColumn:
            return QStringLiteral("Modified File");
        case CompareColumn:
            return QStringLiteral("Compare");
        default:
            return {};
        }
    }

    // A reset drops every index of the old rows, so callers install the row widgets again after
    // this.
    void setRows(const QList<DiffComparisonItem> &rows)
    {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }

private:
    QList<DiffComparisonItem> m_rows;
};

namespace {

// The title of the three alerts that refuse a compare.
const QString kErrorTitle = QStringLiteral("Error");

// The label of each section's check box; a value outside the enum falls through to an empty
// string.
QString sectionBoxTitle(DiffSection section)
{
    switch (section) {
    case DiffSection::fileOptions:
        return QStringLiteral("File Options");
    case DiffSection::tablesFields:
        return QStringLiteral("Tables / Fields");
    case DiffSection::layouts:
        return QStringLiteral("Layouts");
    case DiffSection::scripts:
        return QStringLiteral("Scripts");
    case DiffSection::customFunctions:
        return QStringLiteral("Custom Functions");
    case DiffSection::relationshipGraph:
        return QStringLiteral("Relationship Graph");
    case DiffSection::accounts:
        return QStringLiteral("Accounts");
    case DiffSection::privilegeSets:
        return QStringLiteral("Privilege Sets");
    case DiffSection::extendedPrivileges:
        return QStringLiteral("Extended Privileges");
    case DiffSection::customMenuSets:
        return QStringLiteral("Custom Menu Sets");
    case DiffSection::customMenus:
        return QStringLiteral("Custom Menus");
    case DiffSection::customMenuItems:
        return QStringLiteral("Custom Menu Items");
    case DiffSection::valueLists:
        return QStringLiteral("Value Lists");
    case DiffSection::themes:
        return QStringLiteral("Themes");
    case DiffSection::fileAccess:
        return QStringLiteral("File Access");
    case DiffSection::externalDataSource:
        return QStringLiteral("External Data Sources");
    }
    return {};
}

} // namespace

// Every section but external data sources. Its order sets the order of the check boxes and of
// m_sectionBoxes, which sectionBox relies on.
QList<DiffSection> diffListSections()
{
    QList<DiffSection> sections = allDiffSections();
    sections.removeAll(DiffSection::externalDataSource);
    return sections;
}

DiffComparisonListDocument::DiffComparisonListDocument(QWidget *parent)
    : QMainWindow(parent)
{
    // Closing deletes the window, which is why the panel and load callbacks hold a QPointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("DDR Comparison List"));
    // m_sections is indexed by the section's enum value; each listed section starts on, matching
    // its box checked below.
    for (DiffSection section : diffListSections())
        m_sections[std::size_t(section)] = true;

    auto *central = new QWidget(this);
    auto *mainLayout = new QVBoxLayout(central);
    mainLayout->setContentsMargins(8, 8, 8, 8);

    // The two sides: a button, the chosen path, the load status.
    auto *sides = new QGridLayout;
    // Builds one side's button, path label, status label and progress bar in the given grid
    // column, stores the widgets through the reference parameters into the side's members, and
    // returns the button so it can be connected.
    const auto makeSide
        = [&](int column, const QString &title, QLabel *&path, QLabel *&label, QProgressBar *&progress) {
              auto *button = new QPushButton(title, central);
              path = new QLabel(central);
              path->setTextFormat(Qt::PlainText);
              path->setTextInteractionFlags(Qt::TextSelectableByMouse);
              label = new QLabel(central);
              label->setTextFormat(Qt::PlainText);
              progress = new QProgressBar(central);
              // The maximum is set by startBatchImport to the number of files on the side.
              progress->setFormat(QStringLiteral("%v of %m files loaded"));
              progress->setMaximumWidth(260);
              // Hidden until updateLoadStatusDisplay finds the side loading.
              progress->hide();
              auto *status = new QHBoxLayout;
              status->addWidget(label);
              status->addWidget(progress);
              status->addStretch(1);
              auto *top = new QHBoxLayout;
              top->addWidget(button);
              top->addWidget(path, 1);
              sides->addLayout(top, 0, column);
              sides->addLayout(status, 1, column);
              return button;
          };
    QPushButton *chooseOriginal
        = makeSide(0, QStringLiteral("Choose Original DDR…"), m_pathOriginal, m_labelOriginal, m_progressOriginal);
    QPushButton *chooseModified
        = makeSide(1, QStringLiteral("Choose Modified DDR…"), m_pathModified, m_labelModified, m_progressModified);
    sides->setColumnStretch(0, 1);
    sides->setColumnStretch(1, 1);
    mainLayout->addLayout(sides);

    auto *split = new QSplitter(Qt::Horizontal, central);
    // Parented to the window; the table only shows it.
    m_model = new DiffComparisonListItemModel(this);
    m_table = new QTableView(split);
    m_table->setObjectName(QStringLiteral("diffComparisonListTableView"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(30);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The two name columns share the free width; the compare column stays 90 points wide.
    m_table->horizontalHeader()->setSectionResizeMode(
        DiffComparisonListItemModel::OriginalColumn, QHeaderView::Stretch);
    m_table->horizontalHeader()->setSectionResizeMode(
        DiffComparisonListItemModel::ModifiedColumn, QHeaderView::Stretch);
    m_table->horizontalHeader()->setSectionResizeMode(DiffComparisonListItemModel::CompareColumn, QHeaderView::Fixed);
    m_table->setColumnWidth(DiffComparisonListItemModel::CompareColumn, 90);
    split->addWidget(m_table);

    // Sections and match rule.
    auto *options = new QWidget(split);
    auto *optionsLayout = new QVBoxLayout(options);
    optionsLayout->setContentsMargins(4, 0, 0, 0);
    auto *sectionsBox = new QGroupBox(QStringLiteral("Sections"), options);
    auto *sectionsLayout = new QGridLayout(sectionsBox);
    m_checkAllSections = new QCheckBox(QStringLiteral("All Sections"), sectionsBox);
    // Three states, so the box can show a mix of checked and unchecked sections.
    m_checkAllSections->setTristate(true);
    m_checkAllSections->setCheckState(Qt::Checked);
    sectionsLayout->addWidget(m_checkAllSections, 0, 0, 1, 2);
    const QList<DiffSection> listSections = diffListSections();
    // Two boxes per grid row under the All Sections box: i = 0 goes to (1, 0), i = 1 to (1, 1), i
    // = 2 to (2, 0).
    for (qsizetype i = 0; i < listSections.size(); ++i) {
        const DiffSection section = listSections.at(i);
        auto *box = new QCheckBox(sectionBoxTitle(section), sectionsBox);
        box->setChecked(true);
        // clicked comes only from the user, not from setChecked, so setSectionChecked changing the
        // boxes does not come back here.
        connect(box, &QCheckBox::clicked, this, [this, section](bool on) {
            m_sections[std::size_t(section)] = on;
            toggleAnySubordinateSection();
        });
        m_sectionBoxes.append(box);
        sectionsLayout->addWidget(box, 1 + int(i) / 2, int(i) % 2);
    }
    // A click cycles the box through its three states; the action reads the
    // state the click left.
    connect(m_checkAllSections, &QCheckBox::clicked, this, &DiffComparisonListDocument::toggleAllSections);
    optionsLayout->addWidget(sectionsBox);

    auto *matchBox = new QGroupBox(QStringLiteral("Match Elements By"), options);
    auto *matchLayout = new QVBoxLayout(matchBox);
    auto *matchGroup = new QButtonGroup(this);
    // Four match rules in display order; each radio button keeps its rule in the "matchType"
    // property, which selectMatchType reads back.
    for (const auto &[match, title] :
        { std::pair { DiffMatchType::nameOrID, "Name or ID" }, std::pair { DiffMatchType::nameAndID, "Name and ID" },
            std::pair { DiffMatchType::idOnly, "ID only" }, std::pair { DiffMatchType::nameOnly, "Name only" } }) {
        auto *radio = new QRadioButton(QString::fromLatin1(title), matchBox);
        radio->setProperty("matchType", int(match));
        radio->setChecked(match == m_match);
        matchGroup->addButton(radio);
        matchLayout->addWidget(radio);
        m_matchRadios.append(radio);
        // The button group keeps one button on; this also records the rule in m_match.
        connect(radio, &QRadioButton::clicked, this, [this, match] { selectMatchType(match); });
    }
    optionsLayout->addWidget(matchBox);
    optionsLayout->addStretch(1);
    split->addWidget(options);
    split->setStretchFactor(0, 1);
    split->setSizes({ 700, 320 });
    mainLayout->addWidget(split, 1);

    auto *bottom = new QHBoxLayout;
    m_guidance = new QLabel(central);
    m_guidance->setTextFormat(Qt::PlainText);
    m_guidance->setWordWrap(true);
    m_butCompareSelected = new QPushButton(QStringLiteral("Compare Selected"), central);
    m_butCompareAll = new QPushButton(QStringLiteral("Compare All"), central);
    // Return in the window presses Compare All.
    m_butCompareAll->setDefault(true);
    bottom->addWidget(m_guidance, 1);
    bottom->addWidget(m_butCompareSelected);
    bottom->addWidget(m_butCompareAll);
    mainLayout->addLayout(bottom);
    setCentralWidget(central);

    connect(chooseOriginal, &QPushButton::clicked, this, &DiffComparisonListDocument::chooseOriginalClicked);
    connect(chooseModified, &QPushButton::clicked, this, &DiffComparisonListDocument::chooseModifiedClicked);
    connect(m_butCompareAll, &QPushButton::clicked, this, &DiffComparisonListDocument::compareAllClicked);
    connect(m_butCompareSelected, &QPushButton::clicked, this, &DiffComparisonListDocument::compareSelectedClicked);
    // A reset of the rows changes no selection through this signal, so setRows updates the buttons
    // itself.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &DiffComparisonListDocument::updateCompareEnabled);

    // Shows the status of two empty sides and disables both compare buttons before anything is
    // chosen.
    updateLoadStatusDisplay();
    updateCompareEnabled();
    resize(1100, 640);
}

DiffComparisonListDocument::~DiffComparisonListDocument() = default;

// ---- choosing and loading ----------------------------------------------------

void DiffComparisonListDocument::chooseOriginalClicked()
{
    // Clearing the side before the panel opens raises its generation, so a load still running for
    // the old list is dropped, and the compare buttons turn off while the panel is up.
    resetSide(Side::Original);
    openSummaryPanel(Side::Original);
}

void DiffComparisonListDocument::chooseModifiedClicked()
{
    resetSide(Side::Modified);
    openSummaryPanel(Side::Modified);
}

// Clears one side back to nothing chosen: no files, no path, no issues and not imported.
void DiffComparisonListDocument::resetSide(Side side)
{
    // Any load already started for this side now carries an older generation and is ignored when
    // it reports.
    ++m_generation[int(side)];
    m_loadReasons[int(side)].clear();
    m_loadIssues[int(side)].clear();
    m_summaryIssues[int(side)].clear();
    // Only the modified side keeps the names list that fills the row pop-ups.
    if (side == Side::Original) {
        m_flagImportedOriginal = false;
        m_arrayOriginalFiles.clear();
        m_summaryFilePathOriginal.clear();
    } else {
        m_flagImportedModified = false;
        m_arrayModifiedFiles.clear();
        m_arrayModifiedFileNames.clear();
        m_summaryFilePathModified.clear();
    }
    updateCompareEnabled();
}

void DiffComparisonListDocument::openSummaryPanel(Side side)
{
    // The panel answers later; the QPointer becomes null if the window was closed and deleted in
    // the meantime.
    QPointer<DiffComparisonListDocument> self(this);
    showOpenPanel(
        this, { { QStringLiteral("xml"), QStringLiteral("XML") }, {}, {} }, [self, side](std::optional<QString> path) {
            if (self)
                self->chooseTargetXMLFile(side, path);
        });
}

void DiffComparisonListDocument::chooseTargetXMLFile(Side side, const std::optional<QString> &path)
{
    // Raised again, so even a cancelled panel leaves the side cleared and any earlier load out of
    // date.
    ++m_generation[int(side)];
    bool &flag = side == Side::Original ? m_flagImportedOriginal : m_flagImportedModified;
    XMLFileDataList &files = side == Side::Original ? m_arrayOriginalFiles : m_arrayModifiedFiles;
    QString &summaryPath = side == Side::Original ? m_summaryFilePathOriginal : m_summaryFilePathModified;
    flag = false;
    files.clear();
    m_loadReasons[int(side)].clear();
    m_loadIssues[int(side)].clear();
    m_summaryIssues[int(side)].clear();
    summaryPath.clear();
    if (path) {
        qCDebug(lcApp).noquote() << "chooseTargetXMLFile -> Path selected ->" << *path;
        const XMLDocumentReadResult read = readXMLDocument(*path);
        // Only a readable document that passes the summary check is taken; anything else leaves
        // the side empty and says so.
        if (read.document && isValidSummaryFile(read.document->node())) {
            // The problems met while reading the summary go into the side's summary issues, shown
            // when the load ends.
            files = summaryComparisonFiles(read.document->node(), *path, &m_summaryIssues[int(side)]);
            summaryPath = *path;
            // The summary path is set before the load starts, so the status below shows the side
            // as loading.
            startBatchImport(side, files, *path);
        } else {
            showCancelAlert(QStringLiteral("Error..."),
                QStringLiteral("The provided file is not a valid FileMaker DDR Summary.xml file."));
        }
    } else {
        qCDebug(lcApp) << "chooseTargetXMLFile -> No file path selected";
    }
    // The names list is rebuilt before the row widgets are installed, because each row's pop-up is
    // filled from it.
    updateLoadStatusDisplay();
    rebuildRows();
    rebuildModifiedFileNames();
    installRowWidgets();
    updateOnscreenStatusMessage();
    updateCompareEnabled();
}

// Starts loading the side's reports in the background and ties its progress and completion to the
// current generation.
void DiffComparisonListDocument::startBatchImport(Side side, const XMLFileDataList &files, const QString &path)
{
    QProgressBar *progress = side == Side::Original ? m_progressOriginal : m_progressModified;
    // At least 1: a range of 0 to 0 would turn the bar into a busy indicator when the summary
    // lists no files.
    progress->setRange(0, int(std::max<qsizetype>(files.size(), 1)));
    progress->setValue(0);
    const QPointer<DiffComparisonListDocument> self(this);
    // Captured now, so the callbacks can tell whether the side has been reset or chosen again
    // since.
    const int generation = m_generation[int(side)];
    // The progress callback's second argument, the total, is not used: the range was already set
    // above.
    loadComparisonReports(
        files, path,
        [self, side, generation](int done, int) {
            // Only the bar of the list still shown moves.
            if (self && self->m_generation[int(side)] == generation)
                (side == Side::Original ? self->m_progressOriginal : self->m_progressModified)->setValue(done);
        },
        [self, side, generation](const ComparisonLoadNotes &notes) {
            if (self)
                self->batchImportFinished(side, generation, notes);
        });
}

// Runs whether or not the load is still current, so the status and buttons are updated either way.
void DiffComparisonListDocument::batchImportFinished(Side side, int generation, const ComparisonLoadNotes &notes)
{
    qCDebug(lcApp) << "Actual Processing complete!";
    // An import of a list that is no longer the side's own changes nothing:
    // the side was chosen again or cleared while it ran.
    const bool current = m_generation[int(side)] == generation;
    if (current) {
        (side == Side::Original ? m_flagImportedOriginal : m_flagImportedModified) = true;
        // Both reasons and issues are kept for the results window, which merges them across the
        // two sides.
        m_loadReasons[int(side)] = notes.reasons;
        m_loadIssues[int(side)] = notes.issues;
        // The rows' files now have their reports.
        installRowWidgets();
    }
    // For a load that is no longer current this only refreshes the display of whatever the side
    // holds now.
    updateLoadStatusDisplay();
    updateCompareEnabled();
    if (!current)
        return;
    // What reading the side's summary said, then what the loads said of its
    // reports (read in recovery mode, or refused) in its summary's order, as
    // the results window and ddrprobe diff say it.
    showComparisonIssues(m_summaryIssues[int(side)] + loadIssueLines(files(side), notes.issues));
    // Sent only for a load that is still the side's own, after its issues were shown.
    Q_EMIT sideLoaded(side);
}

bool DiffComparisonListDocument::isImported(Side side) const
{
    return side == Side::Original ? m_flagImportedOriginal : m_flagImportedModified;
}

QString DiffComparisonListDocument::summaryPath(Side side) const
{
    return side == Side::Original ? m_summaryFilePathOriginal : m_summaryFilePathModified;
}

const XMLFileDataList &DiffComparisonListDocument::files(Side side) const
{
    return side == Side::Original ? m_arrayOriginalFiles : m_arrayModifiedFiles;
}

// The text of the side's status line, as updateLoadStatusDisplay last set it.
QString DiffComparisonListDocument::sideStatusText(Side side) const
{
    return (side == Side::Original ? m_labelOriginal : m_labelModified)->text();
}

// Each side shows one of three states: no path (bar hidden, "No … selected"), imported (bar
// hidden, "has been loaded") or loading (bar shown). A side with a path that is not yet imported
// is loading.
void DiffComparisonListDocument::updateLoadStatusDisplay()
{
    for (Side side : { Side::Original, Side::Modified }) {
        const bool original = side == Side::Original;
        const QString word = original ? QStringLiteral("Original") : QStringLiteral("Modified");
        QProgressBar *progress = original ? m_progressOriginal : m_progressModified;
        QLabel *label = original ? m_labelOriginal : m_labelModified;
        const QString path = summaryPath(side);
        (original ? m_pathOriginal : m_pathModified)->setText(path);
        if (path.isEmpty()) {
            progress->hide();
            label->setText(QStringLiteral("No ") + word + QStringLiteral(" DDR has been selected above..."));
        } else if (isImported(side)) {
            progress->hide();
            label->setText(word + QStringLiteral(" DDR has been loaded."));
        } else {
            progress->show();
            label->setText(word + QStringLiteral(" DDR is loading..."));
        }
    }
    // Once both sides have loaded, their two status lines are replaced by one message across both.
    if (m_flagImportedOriginal && m_flagImportedModified) {
        m_progressOriginal->hide();
        m_progressModified->hide();
        m_labelOriginal->setText(QStringLiteral("Both DDRs have loaded."));
        m_labelModified->setText(QStringLiteral("You may proceed with the comparison."));
    }
}

void DiffComparisonListDocument::updateOnscreenStatusMessage()
{
    // Missing paths come first: with only one side chosen the message asks for both, even if it is
    // the same file.
    if (m_summaryFilePathOriginal.isEmpty() || m_summaryFilePathModified.isEmpty())
        m_onscreenStatusMessage
            = QStringLiteral("You can not compare DDRs until you have selected an Original DDR and a Modified DDR.");
    else if (isSameFile(m_summaryFilePathOriginal, m_summaryFilePathModified))
        m_onscreenStatusMessage
            = QStringLiteral("WARNING: You have selected the same DDR twice.  There will be no differences.");
    else
        m_onscreenStatusMessage = QStringLiteral("Confirm that the files in your DDR are properly matched, and then "
                                                 "diff one or more files to see the changes.");
    m_guidance->setText(m_onscreenStatusMessage);
}

void DiffComparisonListDocument::updateCompareEnabled()
{
    // Compare All needs a row it can compare: one with a file on each side.
    m_butCompareAll->setEnabled(isComparable() && !completeRows(m_diffFileArray).isEmpty());
    // Compare Selected needs such a row among the selected ones.
    m_butCompareSelected->setEnabled(isComparable() && !completeRows(selectedRowItems()).isEmpty());
    // Each row's own button needs a file on both sides; rows whose widgets are not installed yet
    // have no button and are skipped.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (auto *button = qobject_cast<QPushButton *>(
                m_table->indexWidget(m_model->index(row, DiffComparisonListItemModel::CompareColumn)))) {
            // The model's rows and m_diffFileArray come from the same setRows call, so the row
            // numbers match.
            const DiffComparisonItem &item = m_diffFileArray.at(row);
            button->setEnabled(isComparable() && item.xmlFileDataOriginal && item.xmlFileDataModified);
        }
    }
}

// ---- the rows ----------------------------------------------------------------

void DiffComparisonListDocument::rebuildRows()
{
    // Pairs the two sides' current file lists into rows; setRows then replaces the model's rows.
    setRows(buildComparisonRows(m_arrayOriginalFiles, m_arrayModifiedFiles));
}

void DiffComparisonListDocument::rebuildModifiedFileNames()
{
    // With no modified files, the pop-ups offer only the no-modified-DDR entry.
    if (m_arrayModifiedFiles.isEmpty()) {
        m_arrayModifiedFileNames = { QString::fromUtf16(kNoModifiedDDRText) };
        return;
    }
    QStringList names;
    for (const XMLFileDataPtr &file : std::as_const(m_arrayModifiedFiles))
        names.append(file->fileName);
    // The names sorted for display, with the no-match entry placed above them.
    stableSortLocalized(names);
    names.prepend(QString::fromUtf16(kNoMatchText));
    m_arrayModifiedFileNames = names;
}

// Replaces the rows and refreshes the buttons; the reset also clears the selection, which disables
// Compare Selected.
void DiffComparisonListDocument::setRows(QList<DiffComparisonItem> rows)
{
    m_diffFileArray = std::move(rows);
    // New rows leave nothing selected, without a word from the selection.
    m_model->setRows(m_diffFileArray);
    updateCompareEnabled();
}

// Gives every row a new pop-up and compare button; called after each reset of the rows, since the
// reset removes the old ones.
void DiffComparisonListDocument::installRowWidgets()
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const DiffComparisonItem &item = m_diffFileArray.at(row);
        // Made without a parent; setIndexWidget below reparents it into the table.
        auto *combo = new QComboBox;
        combo->addItems(m_arrayModifiedFileNames);
        // An exact, case-sensitive match. A row whose name is not in the list gets it inserted at
        // the top: findText returns -1, std::max makes that 0, the inserted entry. A name found at
        // 3 stays at 3.
        const int current = combo->findText(item.nameModified, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (current < 0)
            combo->insertItem(0, item.nameModified);
        combo->setCurrentIndex(std::max(current, 0));
        // The pop-up takes the row's colour and weight, as the table's text does.
        const DiffRowColor c = item.textColor();
        combo->setStyleSheet(QStringLiteral("QComboBox { color: %1; font-weight: %2; }")
                                 .arg(QColor::fromRgbF(float(c.red), float(c.green), float(c.blue)).name(),
                                     item.isBold() ? QStringLiteral("bold") : QStringLiteral("normal")));
        // The row is looked up when the choice arrives: the rows may have
        // been rebuilt since the pop-up was made.
        connect(combo, &QComboBox::textActivated, this, [this, combo](const QString &name) {
            // Scans the rows for the one this pop-up sits in.
            for (int r = 0; r < m_model->rowCount(); ++r) {
                if (m_table->indexWidget(m_model->index(r, DiffComparisonListItemModel::ModifiedColumn)) == combo) {
                    // Re-pairing rebuilds the widgets, this pop-up included.
                    QMetaObject::invokeMethod(
                        this, [this, r, name] { modifiedFileNameChangedOnRow(r, name); }, Qt::QueuedConnection);
                    return;
                }
            }
        });
        m_table->setIndexWidget(m_model->index(row, DiffComparisonListItemModel::ModifiedColumn), combo);

        // Like the pop-up, the button finds its row when it is clicked, not by a row number fixed
        // when it was made.
        auto *compare = new QPushButton(QStringLiteral("Compare"));
        connect(compare, &QPushButton::clicked, this, [this, compare] {
            for (int r = 0; r < m_model->rowCount(); ++r) {
                if (m_table->indexWidget(m_model->index(r, DiffComparisonListItemModel::CompareColumn)) == compare) {
                    compareSingleClicked(r);
                    return;
                }
            }
        });
        m_table->setIndexWidget(m_model->index(row, DiffComparisonListItemModel::CompareColumn), compare);
    }
    updateCompareEnabled();
}

// Re-pairs one row's modified file, then rebuilds all row widgets; a row number that went out of
// range since the choice was queued is ignored.
void DiffComparisonListDocument::modifiedFileNameChangedOnRow(int row, const QString &name)
{
    if (row < 0 || row >= m_diffFileArray.size())
        return;
    setRows(repairComparisonRows(m_diffFileArray, row, name, m_arrayOriginalFiles, m_arrayModifiedFiles));
    installRowWidgets();
}

// ---- sections and match rule -------------------------------------------------

QCheckBox *DiffComparisonListDocument::sectionBox(DiffSection section) const
{
    // Both diffListSections and m_sectionBoxes follow the same order, so the section's position in
    // the list is its box's position.
    const qsizetype i = diffListSections().indexOf(section);
    return i < 0 ? nullptr : m_sectionBoxes.at(i);
}

void DiffComparisonListDocument::setSectionChecked(DiffSection section, bool on)
{
    m_sections[std::size_t(section)] = on;
    // setChecked does not send clicked, so the All Sections box is not updated here.
    if (QCheckBox *box = sectionBox(section))
        box->setChecked(on);
}

bool DiffComparisonListDocument::isSectionChecked(DiffSection section) const
{
    return m_sections[std::size_t(section)];
}

// The All Sections box cycles unchecked, mixed, checked. From unchecked a click leaves it mixed,
// so every section turns on; from checked a click leaves it unchecked, so every section turns off.
void DiffComparisonListDocument::toggleAllSections()
{
    // Off turns every section off; on, and the mixed state a click can
    // leave, turn them all on.
    const bool on = m_checkAllSections->checkState() != Qt::Unchecked;
    for (DiffSection section : diffListSections())
        setSectionChecked(section, on);
    // Set explicitly so the box never stays in the mixed state the click left.
    m_checkAllSections->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void DiffComparisonListDocument::toggleAnySubordinateSection()
{
    const QList<DiffSection> sections = diffListSections();
    // Counts the sections that are on: all of them checks the box, none unchecks it, any other
    // count, such as 3 of 15, shows it mixed.
    const auto on
        = std::count_if(sections.cbegin(), sections.cend(), [this](DiffSection s) { return isSectionChecked(s); });
    m_checkAllSections->setCheckState(
        on == sections.size() ? Qt::Checked : (on == 0 ? Qt::Unchecked : Qt::PartiallyChecked));
}

// Records the rule and checks the matching radio button, unchecking the rest.
void DiffComparisonListDocument::selectMatchType(DiffMatchType match)
{
    m_match = match;
    for (QRadioButton *radio : std::as_const(m_matchRadios))
        radio->setChecked(DiffMatchType(radio->property("matchType").toInt()) == match);
}

// The checked sections, in the order of the list.
QList<DiffSection> DiffComparisonListDocument::selectedDiffSections() const
{
    QList<DiffSection> sections;
    for (DiffSection section : diffListSections()) {
        if (isSectionChecked(section))
            sections.append(section);
    }
    return sections;
}

DiffMatchType DiffComparisonListDocument::selectedMatchType() const
{
    // With no rule chosen, name-or-ID matching is used.
    return m_match == DiffMatchType::none ? DiffMatchType::nameOrID : m_match;
}

// ---- compare actions ---------------------------------------------------------

QList<DiffComparisonItem> DiffComparisonListDocument::completeRows(const QList<DiffComparisonItem> &rows) const
{
    // Keeps the rows with a file on each side, in their given order.
    QList<DiffComparisonItem> complete;
    for (const DiffComparisonItem &row : rows) {
        if (row.xmlFileDataOriginal && row.xmlFileDataModified)
            complete.append(row);
    }
    return complete;
}

// Compares every complete row in the list; incomplete rows are left out, with an alert only when
// no row is left.
void DiffComparisonListDocument::compareAllClicked()
{
    if (!isComparable())
        return;
    const QList<DiffComparisonItem> rows = completeRows(m_diffFileArray);
    if (rows.isEmpty()) {
        showCancelAlert(kErrorTitle,
            QStringLiteral("No comparable rows found.  Each row must have a valid original and modified file to be "
                           "compared."));
        return;
    }
    openComparisonResults(rows);
}

// The selected rows in table order, not in the order they were selected.
QList<DiffComparisonItem> DiffComparisonListDocument::selectedRowItems() const
{
    // With whole-row selection, each selected row is listed once.
    QList<int> selected;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows())
        selected.append(index.row());
    std::sort(selected.begin(), selected.end());
    QList<DiffComparisonItem> rows;
    for (int row : std::as_const(selected)) {
        // Guards against a selection that lists a row m_diffFileArray does not have.
        if (row < m_diffFileArray.size())
            rows.append(m_diffFileArray.at(row));
    }
    return rows;
}

// Two alerts tell apart an empty selection and a selection without any complete row.
void DiffComparisonListDocument::compareSelectedClicked()
{
    if (!isComparable())
        return;
    QList<DiffComparisonItem> rows = selectedRowItems();
    if (rows.isEmpty()) {
        showCancelAlert(kErrorTitle,
            QStringLiteral("In order to compare selected rows, you must first select some (or all) rows."));
        return;
    }
    rows = completeRows(rows);
    if (rows.isEmpty()) {
        showCancelAlert(kErrorTitle,
            QStringLiteral("No comparable rows selected.  Each row must have a valid original and modified file to be "
                           "compared."));
        return;
    }
    openComparisonResults(rows);
}

// One row's button; an incomplete row or a row number out of range opens nothing and shows no
// alert.
void DiffComparisonListDocument::compareSingleClicked(int row)
{
    if (!isComparable() || row < 0 || row >= m_diffFileArray.size())
        return;
    const QList<DiffComparisonItem> rows = completeRows({ m_diffFileArray.at(row) });
    if (!rows.isEmpty())
        openComparisonResults(rows);
}

// Builds a results window for the given rows, shows it and starts its comparison.
void DiffComparisonListDocument::openComparisonResults(const QList<DiffComparisonItem> &rows)
{
    // Only the compared pairs and their own files go to the engine.
    XMLFileDataList originals;
    XMLFileDataList modifieds;
    // Rows that share a file pass it once: two rows with the same original file put that file in
    // originals one time.
    for (const DiffComparisonItem &row : rows) {
        if (!originals.contains(row.xmlFileDataOriginal))
            originals.append(row.xmlFileDataOriginal);
        if (!modifieds.contains(row.xmlFileDataModified))
            modifieds.append(row.xmlFileDataModified);
    }
    auto *results = new DiffResultsDocument;
    results->arrayOriginalFiles = originals;
    results->arrayModifiedFiles = modifieds;
    results->diffSections = selectedDiffSections();
    results->diffMatch = selectedMatchType();
    results->diffFileArray = rows;
    // The load reasons of both sides go to the results window as one set.
    results->loadReasons = m_loadReasons[int(Side::Original)];
    results->loadReasons.insert(m_loadReasons[int(Side::Modified)]);
    XMLFileLoadReasons issues = m_loadIssues[int(Side::Original)];
    issues.insert(m_loadIssues[int(Side::Modified)]);
    // Issue lines for the compared rows' files only, taken from both sides' load issues and
    // summary issues.
    results->loadIssues = comparedFilesIssueLines(
        rows, issues, m_summaryIssues[int(Side::Original)], m_summaryIssues[int(Side::Modified)]);
    results->originalSummaryPath = m_summaryFilePathOriginal;
    results->modifiedSummaryPath = m_summaryFilePathModified;
    results->setDiffBrowserItemArray(DiffOutline::browserItemsForComparison(rows));
    // Placed on screen before it is shown, then shown, and only then is its comparison started.
    placeOnScreen(results);
    results->show();
    results->runDiffComparator();
    // Sent after the comparison has been started, with the new results window.
    Q_EMIT resultsOpened(results);
}

} // namespace vantrel
