// The Diagnostics page of the global preferences dialog: the logging
// switches, rules and codes, the help on capturing the log, and the table
// of the settings folders.
#include "gui/preferences/TMainPreferencesDialog.h"

#include "foundation/core/Logging.h"
#include "framework/appkit/TAppSettings.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/WorkspaceOptions.h"
#include "framework/shell/AppLogging.h"
#include "framework/shell/MessageLog.h"
#include "framework/shell/SettingSync.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TLineEdit.h"
#include "gui/preferences/GeneralPreferences.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QToolButton>

#include <vector>

namespace {

// The rules text as stored: UTF-8 up to its first zero byte.
QString StoredRules()
{
  // Unset rules give a null QString. Qt compares it equal to an empty one, so an empty field over
  // unset rules is not taken as a change in SaveDiagnostics.
  if (g_diagLoggingRules.isNull())
    return QString();
  // indexOf gives -1 when there is no zero byte, and then the whole array is decoded. With the
  // bytes "a=1", a zero and "xyz", the zero is at index 3 and the result is "a=1".
  const int end = g_diagLoggingRules.indexOf('\0');
  return QString::fromUtf8(end < 0 ? g_diagLoggingRules : g_diagLoggingRules.left(end));
}

// The area check boxes with their switches, in the order the save handles them.
std::vector<std::pair<QCheckBox*, bool*>> AreaSwitches(const TMainPreferencesForm& ui)
{
  // Has to be a reference: the returned pointers are used after this function ends and must point
  // into the shared switches, not into a local copy.
  TDiagnosticsSwitches& own = DiagnosticsSwitches();
  return {{ui.m_diagWhenStarting, &g_diagWhenStarting},
          {ui.m_diagWhenQuitting, &g_diagWhenQuitting},
          {ui.m_diagAudioStreaming, &own.audioStreaming},
          {ui.m_diagPluginScanning, &own.pluginScanning},
          {ui.m_diagExtreme, &g_diagExtreme},
          {ui.m_diagQbx, &own.qbx},
          {ui.m_diagAssistant, &g_diagAssistant},
          {ui.m_diagMidi, &own.midi},
          {ui.m_diagFTP, &g_diagFTP},
          {ui.m_diagCd, &own.cd},
          {ui.m_diagShortcuts, &g_diagShortcuts},
          {ui.m_diagWatchFolder, &own.watchFolder}};
}

} // namespace

// Has to run after SetupUi, which creates the controls, and only once per dialog: a second call
// would repeat the connections, and one click would then save the log twice.
void TMainPreferencesDialog::LoadDiagnostics()
{
  m_ui.m_diagLogRules->setText(StoredRules());
  connect(m_ui.m_diagLogRules, &TLineEdit::SignalWantHintMenu, this,
          [this](QPoint position) { ShowCategoryMenu(position); });
  m_ui.m_diagCode1->setText(g_diagCode1);
  m_ui.m_diagCode2->setText(g_diagCode2);
  for (const auto& [box, value] : AreaSwitches(m_ui))
    box->setChecked(*value);
  m_ui.m_crashReport->setChecked(DiagnosticsSwitches().logToFile);
  m_ui.m_crashReport->setToolTip(QDir::toNativeSeparators(MessageLog::DefaultFilePath()));
  // Reads the box as just loaded, so it has to come after the stored switch is put into it.
  m_ui.m_saveLog->setEnabled(m_ui.m_crashReport->isChecked());
  connect(m_ui.m_saveLog, &QToolButton::clicked, this, &TMainPreferencesDialog::_SaveLog);
  connect(m_ui.m_allowLogging, &QCheckBox::toggled, this, [this](bool on) { EnableLoggingAreas(on); });
  m_ui.m_allowLogging->setChecked(g_diagUserLoggingEnabled);
  // toggled is emitted only when setChecked changes the state. If the box already matches the
  // stored flag, the connection above stays silent and this call sets the enabled state.
  EnableLoggingAreas(g_diagUserLoggingEnabled);
}

// Changes only whether the controls can be used. The check marks stay, so switching user logging
// off and on again brings back the same choices. The codes and the log file box are left out, as
// SaveDiagnostics stores them whatever the user logging flag is.
void TMainPreferencesDialog::EnableLoggingAreas(bool enabled)
{
  m_ui.m_diagLogRules->setEnabled(enabled);
  for (const auto& [box, value] : AreaSwitches(m_ui))
    box->setEnabled(enabled);
}

void TMainPreferencesDialog::FillFolders()
{
  // Fills three parallel lists. The table row is the index into each of them, also later in
  // _OpenPath and _PathSelected, so sorting the table would break the link.
  GetSettingFolderList(m_pathFunctions, m_paths, m_pathComments);
  QTableWidget* table = m_ui.m_pathList;
  table->setRowCount(int(m_pathFunctions.size()));
  for (int row = 0; row < m_pathFunctions.size(); ++row) {
    auto* header = new QTableWidgetItem(Icon("folder 16"), QString());
    table->setVerticalHeaderItem(row, header);
    auto* function = new QTableWidgetItem(m_pathFunctions[row]);
    // value() gives an empty string when the list is shorter than m_pathFunctions, where the index
    // operator would read out of range.
    auto* path = new QTableWidgetItem(QDir::toNativeSeparators(m_paths.value(row)));
    function->setWhatsThis(m_pathComments.value(row));
    path->setWhatsThis(m_pathComments.value(row));
    // The table takes ownership of the items, so they are not deleted here.
    table->setItem(row, 0, function);
    table->setItem(row, 1, path);
  }
  connect(table, &QTableWidget::cellDoubleClicked, this, &TMainPreferencesDialog::_CellDoubleCicked);
  connect(table->verticalHeader(), &QHeaderView::sectionClicked, this, &TMainPreferencesDialog::_OpenPath);
  connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TMainPreferencesDialog::_PathSelected);
  m_ui.m_pathComment->clear();
}

void TMainPreferencesDialog::_CellDoubleCicked(int row, int)
{
  _OpenPath(row);
}

void TMainPreferencesDialog::_OpenPath(int row)
{
  // The rows are counted from m_pathFunctions, so the index is checked against m_paths itself
  // before it is used.
  if (row >= 0 && row < m_paths.size())
    RevealInExplorer(m_paths[row]);
}

void TMainPreferencesDialog::_PathSelected(const QItemSelection& selected, const QItemSelection&)
{
  // Qt passes only the items that became selected with this change, so a pure deselection arrives
  // empty and clears the comment.
  if (selected.isEmpty() || selected.indexes().isEmpty()) {
    m_ui.m_pathComment->clear();
    return;
  }
  m_ui.m_pathComment->setText(m_pathComments.value(selected.indexes().first().row()));
}

// The name carries the time to the second, written with dots because Windows allows no colon in
// file names. The folder and the name are joined without a separator, so LogPath() has to end with
// one.
void TMainPreferencesDialog::_SaveLog()
{
  // The lines of this run kept in memory, also when the log file starts
  // only at the next start.
  const QString path =
      TAppSettings::LogPath() +
      QStringLiteral("Sonmira Log %1.txt").arg(QDateTime::currentDateTime().toString("yyyy-MM-dd hh.mm.ss"));
  if (OkElseShown(MessageLog::SaveRecentLines(path)))
    RevealInExplorer(path);
}

void TMainPreferencesDialog::ShowCategoryMenu(QPoint globalPosition)
{
  // The menu lives on the stack and owns its submenu and actions, so all of them are gone when
  // this method returns.
  QMenu menu(this);
  QMenu* categories = menu.addMenu(tr("Logging Categories"));
  for (const QString& name : GetAllLoggingCategoryNames()) {
    QAction* action = categories->addAction(name);
    // The name is captured by value, because the loop variable is a reference that is no longer
    // valid when the action fires.
    connect(action, &QAction::triggered, this,
            [this, name] { m_ui.m_diagLogRules->SetText5(name, TLineEdit::kInsertAtCursor); });
  }
  RunPopupMenu(menu, globalPosition);
}

void TMainPreferencesDialog::ShowLoggingHelp()
{
  const QString program = QCoreApplication::applicationFilePath();
  const QString name = QCoreApplication::applicationName();
  // The log name is the program's file name plus ".log" in the home folder: "/opt/x/app" gives
  // "app.log" there. The command shown below sends the error output along with the normal output
  // into tee, which prints it and writes this file.
  const QString logFile = QDir::home().filePath(QFileInfo(program).fileName() + QStringLiteral(".log"));
  const QStringList paragraphs{
      QStringLiteral("To run %1 and grab the logging information, proceed exactly as follows:").arg(name),
      QStringLiteral("1) Open a terminal window (from the applications menu of your desktop)"),
      QStringLiteral("2) Type exactly (including the quotes):"),
      QStringLiteral("\"%1\" 2>&1 | tee \"%2\"").arg(program, logFile),
      QStringLiteral("and press the Return Key"),
      QStringLiteral(
          "Now, %1 should be executed and you will see some text in the terminal window. The same text "
          "is kept in the file \"%2\", from where it can be copied.")
          .arg(name, logFile),
      QStringLiteral(
          "With \"Enable Crash Report and Message Logging to File\" checked, %1 keeps its messages "
          "from the next start on in the file \"%2\" too, and those of the run before in \"%3\".")
          .arg(name, QDir::toNativeSeparators(MessageLog::DefaultFilePath()),
               QDir::toNativeSeparators(TLogFileWriter::PreviousPathOf(MessageLog::DefaultFilePath())))};
  InfoMessage(paragraphs.join(QStringLiteral("\n\n")));
}

// Compares each control with its stored value, so the switches are saved and the rules applied
// only after a real change. The setting for the Diagnostics tab at the end is assigned on each
// call without such a check.
void TMainPreferencesDialog::SaveDiagnostics()
{
  bool codeChanged = false;
  bool loggingChanged = false;
  bool logFileChanged = false;
  // 1. The special codes.
  if (m_ui.m_diagCode1->text() != g_diagCode1) {
    g_diagCode1 = m_ui.m_diagCode1->text();
    codeChanged = true;
  }
  if (m_ui.m_diagCode2->text() != g_diagCode2) {
    g_diagCode2 = m_ui.m_diagCode2->text();
    codeChanged = true;
  }
  // 2. The rules.
  if (m_ui.m_diagLogRules->text() != StoredRules()) {
    g_diagLoggingRules = m_ui.m_diagLogRules->text().toUtf8();
    loggingChanged = true;
  }
  // 3. User logging.
  if (m_ui.m_allowLogging->isChecked() != g_diagUserLoggingEnabled) {
    g_diagUserLoggingEnabled = m_ui.m_allowLogging->isChecked();
    loggingChanged = true;
  }
  // 4. The areas; all off while user logging is.
  for (const auto& [box, value] : AreaSwitches(m_ui)) {
    if (box->isChecked() != *value) {
      *value = box->isChecked();
      loggingChanged = true;
    }
    // Relies on step 3 having stored the new flag already. With user logging just unchecked and
    // the MIDI box still checked, own.midi ends up false while the box keeps its mark.
    if (!g_diagUserLoggingEnabled)
      *value = false;
  }
  // The log file acts from the next start on, whether user logging is on or not.
  if (m_ui.m_crashReport->isChecked() != DiagnosticsSwitches().logToFile) {
    DiagnosticsSwitches().logToFile = m_ui.m_crashReport->isChecked();
    logFileChanged = true;
  }
  // 5, 6.
  if (codeChanged || loggingChanged || logFileChanged)
    SaveDiagnosticsSwitches();
  // Runs after the new values are stored. A change of only the codes or the log file switch does
  // not lead here.
  if (loggingChanged)
    ApplyLoggingRules();
  // 7.
  GeneralPreferences().diagTabAlways = m_ui.m_showDiagTabAlways->isChecked();
}
