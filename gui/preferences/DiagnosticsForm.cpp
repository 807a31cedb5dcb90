// The "Diagnostics" page of the global preferences form. Its texts are not
// translated: they are read by the people who read the logs.
#include "gui/preferences/MainPreferencesForm.h"

#include "gui/appkit/TLineEdit.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Makes one check box of the log areas; the parent owns it and the caller places it in the grid.
// The area completes the What's This sentence, so it has to read well after "problems with". The
// texts are taken as Latin-1, so other characters would come out wrong.
QCheckBox* Area(QWidget* parent, const char* name, const char* text, const char* area)
{
  auto* box = new QCheckBox(QString::fromLatin1(text), parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setWhatsThis(QStringLiteral("These messages could be useful to understand problems with %1.")
                        .arg(QString::fromLatin1(area)));
  return box;
}

} // namespace

// Builds the page from top to bottom and returns it, with the dialog as its owner. The controls
// that are needed later are kept in members, while layouts, captions and the two inner pages stay
// local and live through their parents. No stored setting is read here, so the boxes start
// unchecked.
QWidget* TMainPreferencesForm::BuildDiagnosticsPage(QDialog* dialog)
{
  tab_4 = new QWidget(dialog);
  tab_4->setObjectName(QStringLiteral("tab_4"));
  auto* column = new QVBoxLayout(tab_4);
  m_showDiagTabAlways =
      new QCheckBox(QStringLiteral("Always Show this Tab (No Need Using Alternate key)"), tab_4);
  // The object names on this page repeat the member names, so a control can be found by name with
  // findChild; renaming one means changing both.
  m_showDiagTabAlways->setObjectName(QStringLiteral("m_showDiagTabAlways"));
  m_toolBox = new QToolBox(tab_4);
  m_toolBox->setObjectName(QStringLiteral("m_toolBox"));
  // The standard background, not the tool box's own.
  m_toolBox->setBackgroundRole(QPalette::Window);
  column->addWidget(m_showDiagTabAlways);
  column->addWidget(m_toolBox);

  // The inner page is filled first and becomes a section of the tool box with addItem further
  // down.
  auto* reports = new QWidget(m_toolBox);
  auto* grid = new QGridLayout(reports);
  m_allowLogging = Area(reports, "m_allowLogging", "Allow Logging", "the start-up of $APP_NAME$");
  m_diagExtreme = new QCheckBox(QStringLiteral("Extreme (slow)"), reports);
  m_diagExtreme->setObjectName(QStringLiteral("m_diagExtreme"));
  m_diagExtreme->setWhatsThis(
      QStringLiteral("Allows more messages for certain categories, but can slow down the "
                     "concerned parts of the application."));
  m_diagWhenStarting = Area(reports, "m_diagWhenStarting", "When Starting", "the start-up of $APP_NAME$");
  m_diagWhenQuitting = Area(reports, "m_diagWhenQuitting", "When Quitting", "quitting $APP_NAME$");
  m_diagShortcuts = Area(reports, "m_diagShortcuts", "Shortcuts", "shortcuts");
  m_diagAudioStreaming = Area(reports, "m_diagAudioStreaming", "Audio Connections", "playback or recording");
  m_diagPluginScanning =
      Area(reports, "m_diagPluginScanning", "Plug-in Scanning", "the plug-in detection at start-up");
  m_diagQbx = Area(reports, "m_diagQbx", "Plug-in Operations", "plug-ins not working with $APP_NAME$");
  m_diagCd = Area(reports, "m_diagCd", "CD Burning/Grabbing", "CD problems");
  m_diagMidi = Area(reports, "m_diagMidi", "MIDI", "the MIDI communication");
  m_diagAssistant = Area(reports, "m_diagAssistant", "Online Help", "online help failures");
  m_diagWatchFolder = Area(reports, "m_diagWatchFolder", "Watch Folders", "watched folders");
  m_diagFTP = Area(reports, "m_diagFTP", "FTP", "the FTP access");
  // The boxes fill the grid column by column, five in the first and four in each of the other two.
  // They were created in the same order, which Qt uses as the default order of the Tab key.
  grid->addWidget(m_allowLogging, 0, 0);
  grid->addWidget(m_diagExtreme, 1, 0);
  grid->addWidget(m_diagWhenStarting, 2, 0);
  grid->addWidget(m_diagWhenQuitting, 3, 0);
  grid->addWidget(m_diagShortcuts, 4, 0);
  grid->addWidget(m_diagAudioStreaming, 0, 1);
  grid->addWidget(m_diagPluginScanning, 1, 1);
  grid->addWidget(m_diagQbx, 2, 1);
  grid->addWidget(m_diagCd, 3, 1);
  grid->addWidget(m_diagMidi, 0, 2);
  grid->addWidget(m_diagAssistant, 1, 2);
  grid->addWidget(m_diagWatchFolder, 2, 2);
  grid->addWidget(m_diagFTP, 3, 2);

  m_diagLogRules = new TLineEdit(reports);
  m_diagLogRules->setObjectName(QStringLiteral("m_diagLogRules"));
  // Properties are set by name at run time, so a misspelled name would compile and simply have no
  // effect.
  m_diagLogRules->setProperty("HintButton", true);
  m_diagLogRules->setProperty("EraseButton", true);
  m_diagCode1 = new QLineEdit(reports);
  m_diagCode1->setObjectName(QStringLiteral("m_diagCode1"));
  m_diagCode2 = new QLineEdit(reports);
  m_diagCode2->setObjectName(QStringLiteral("m_diagCode2"));
  // Makes a caption and links it to its field, which is why the three fields are created before
  // the captions.
  auto label = [reports](const char* text, QWidget* buddy) {
    auto* l = new QLabel(QString::fromLatin1(text), reports);
    l->setBuddy(buddy);
    return l;
  };
  grid->addWidget(label("Extra Log Codes", m_diagLogRules), 5, 0);
  // Row 5 is the first one below the check boxes. The caption takes column 0 and the field spans
  // columns 1 and 2, which keeps the grid at three columns.
  grid->addWidget(m_diagLogRules, 5, 1, 1, 2);
  grid->addWidget(label("Special code #1", m_diagCode1), 6, 0);
  grid->addWidget(m_diagCode1, 6, 1, 1, 2);
  grid->addWidget(label("Special code #2", m_diagCode2), 7, 0);
  grid->addWidget(m_diagCode2, 7, 1, 1, 2);
  m_helpLogging = new QPushButton(QStringLiteral("How to collect logging information..."), reports);
  m_helpLogging->setObjectName(QStringLiteral("m_helpLogging"));
  // Spans the three columns but stays at its own width on the left; without the alignment the
  // button would be stretched over the whole row.
  grid->addWidget(m_helpLogging, 8, 0, 1, 3, Qt::AlignLeft);
  m_saveLog = new QToolButton(reports);
  m_saveLog->setObjectName(QStringLiteral("m_saveLog"));
  m_saveLog->setText(QStringLiteral("Save Current Log to File, and Show in the File Manager"));
  // Disabled by hand to match the unchecked box below, because toggled is emitted only when the
  // state changes and would not set the starting state.
  m_saveLog->setEnabled(false);
  m_crashReport = new QCheckBox(
      QStringLiteral("Enable Crash Report and Message Logging to File (Activated at Next Restart)"), reports);
  m_crashReport->setObjectName(QStringLiteral("m_crashReport"));
  QObject::connect(m_crashReport, &QCheckBox::toggled, m_saveLog, &QWidget::setEnabled);
  grid->addWidget(m_saveLog, 9, 0, 1, 3, Qt::AlignLeft);
  grid->addWidget(m_crashReport, 10, 0, 1, 3);
  // Row 11 is empty and takes the spare height, which keeps rows 0 to 10 together at the top. A
  // control added below the last one has to move this stretch down.
  grid->setRowStretch(11, 1);
  // The order of the addItem calls sets the section numbers: Reports is 0 and Folders is 1.
  m_toolBox->addItem(reports, QStringLiteral("Reports"));

  auto* folders = new QWidget(m_toolBox);
  auto* folderColumn = new QVBoxLayout(folders);
  folderColumn->addWidget(new QLabel(QStringLiteral("Double-click to open"), folders));
  // Starts with two columns and no rows.
  m_pathList = new QTableWidget(0, 2, folders);
  m_pathList->setObjectName(QStringLiteral("m_pathList"));
  m_pathList->setHorizontalHeaderLabels({QStringLiteral("Function"), QStringLiteral("Paths")});
  // With editing off, a double-click does not open a cell editor and stays free for opening the
  // folder, as the label above promises.
  m_pathList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Rows can be dragged out of the table, but nothing can be dropped into it.
  m_pathList->setDragDropMode(QAbstractItemView::DragOnly);
  m_pathList->setDropIndicatorShown(false);
  m_pathList->setDragDropOverwriteMode(false);
  // Together with the row behaviour below, a selection is one whole row, so it stands for a single
  // path whichever cell was clicked.
  m_pathList->setSelectionMode(QAbstractItemView::SingleSelection);
  m_pathList->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_pathList->setCornerButtonEnabled(false);
  // The paths take the width that is left over, while the first column is as wide as its contents.
  m_pathList->horizontalHeader()->setStretchLastSection(true);
  m_pathList->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  m_pathComment = new QLabel(folders);
  m_pathComment->setObjectName(QStringLiteral("m_pathComment"));
  // Without wrapping, a long comment would widen the whole page.
  m_pathComment->setWordWrap(true);
  folderColumn->addWidget(m_pathList);
  folderColumn->addWidget(m_pathComment);
  m_toolBox->addItem(folders, QStringLiteral("Folders"));
  return tab_4;
}
