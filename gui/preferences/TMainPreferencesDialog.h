#pragma once

#include "foundation/core/TMidiNoteDisplay.h"
#include "framework/shell/TSettingSyncOptions.h"
#include "gui/appkit/TDialog.h"
#include "gui/preferences/MainPreferencesForm.h"

#include <QItemSelection>
#include <QPointer>
#include <QStringList>

class TDialogAdapter;
class TRibbon;

// The "Global preferences" dialog: where the settings are kept and how they
// follow a master folder, the language and theme, workspace options, the
// history sizes, the audio defaults, the reference pitch and RMS convention,
// the MIDI note display, CD writing, the long-task sound, the alternative
// file browser and, on its last page, the diagnostics switches and the
// settings folders. Some choices act at once (theme, shortcut options,
// ribbon tabs, title bar, tool-window titles and animation), most when the
// dialog is saved, and the location and language at the next launch.
// Made only by NewMainPreferencesDialog, embedded in its host.
class TMainPreferencesDialog : public TDialog
{
  Q_OBJECT
public:
  // The ribbon whose unused tabs the dialog may hide; may be null.
  TMainPreferencesDialog(QWidget* parent, bool embedded, TRibbon* ribbon);

  TMainPreferencesForm& Form() { return m_ui; }
  const TSettingSyncOptions& WorkingSyncOptions() const { return m_syncOptions; }
  bool HasDiagnosticsPage() const;

  void SaveData() override;
  void done(int result) override;
  // After a successful save, and after a cancel.
  void AcceptedHook();
  void CancelHook();

public slots:
  void _SettingScopeChange();
  void _SyncModeChange();
  void _SyncAlways(bool checked);
  void _SyncNextLaunch(bool checked);
  void _UpdateMasterSettings();
  void _ResetMessageBoxOptions();
  void _BrowseActiveSettingFolder();
  void _CellDoubleCicked(int row, int column);
  void _OpenPath(int row);
  void _PathSelected(const QItemSelection& selected, const QItemSelection& deselected);
  void _SaveLog();

private:
  void LoadGeneralPage();
  void LoadDisplayPage();
  void LoadAudioPage();
  void LoadFormatsPage();
  void LoadCdWritingPage();
  // The controls whose feature is not built say so.
  void LoadOptionsPage();
  void SaveWorkspaceOptions();
  void ReadSyncControls();
  void ApplySyncEnabling();
  // The Diagnostics page.
  void LoadDiagnostics();
  void FillFolders();
  void SaveDiagnostics();
  void EnableLoggingAreas(bool enabled);
  void ShowLoggingHelp();
  void ShowCategoryMenu(QPoint globalPosition);

  TMainPreferencesForm m_ui;
  TMidiNoteDisplay m_midiAtStart;
  TSettingSyncOptions m_syncOptions;
  int m_acceptedScope = 0;
  QPointer<TRibbon> m_ribbon;
  QStringList m_pathFunctions;
  QStringList m_paths;
  QStringList m_pathComments;
  bool m_embedded;
};

// The only way to make the dialog: embedded in the adapter that its host
// (the backstage's Preferences page) shows.
TDialogAdapter* NewMainPreferencesDialog(QWidget* parent, TRibbon* ribbon = nullptr);

// The language codes of the language combo: "en", "fr", "de", "it", "es", "ja".
QString LanguageSymbol(int qlocaleLanguage);
