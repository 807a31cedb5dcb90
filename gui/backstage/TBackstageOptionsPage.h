#pragma once

#include "gui/appkit/TBackstagePage.h"
#include "gui/preferences/TDialogAdapter.h"

#include <QMap>
#include <QPointer>

#include <functional>

class IBackstageMainWindow;
class QAction;
class QFrame;
class QGridLayout;
class QLabel;
class TActionRegistry;

// The backstage's "Preferences" page: a navigator of the settings dialogs
// (the global groups, then the settings of the two document kinds) and the
// one dialog of the chosen entry, built anew in its embedded form each time
// it is chosen and each time the page is shown, and closed (its close hook
// run, then deleted) when another entry is chosen or the page hides. The
// entries whose dialogs are still to come say so in the content area.
// Control-clicking "Audio Files" opens those preferences as a dialog of
// their own instead. The audio connections show only while nothing plays,
// records or monitors.
class TBackstageOptionsPage : public TBackstagePage
{
  Q_OBJECT
public:
  TBackstageOptionsPage(TBackstageView* view, const IBackstageMainWindow* mainWindow);
  ~TBackstageOptionsPage() override;

  void ConfigureForDocType(int docType) override {}
  void ConfigureForDocument(TDocument* document) override {}
  void ResetPage() override {}
  // Triggers the entry of the sub-page (EBackstageSubPage); an unknown one
  // changes nothing.
  void ActivateSubPage(int subPage, int flags) override;
  bool IsPageAvailable() override { return true; }
  void TriggerDefaultAction() override {}

  // While the audio connections show, playback that starts or stops takes
  // the page back to "Global": the connections may not change meanwhile.
  void OnPlayStopChange();

  // The dialog shown now; null on an entry still to come.
  TDialogAdapter* Adapter() const { return m_adapter; }
  // The text an entry still to come shows, empty otherwise.
  QString NotYetText() const;
  QAction* EntryAction(int subPage) const { return m_entries.value(subPage); }
  QFrame* Container() const { return m_container; }
  // The audio connections dialog while it is shown.
  QWidget* AudioConnectionsDialog() const { return m_audioConnections; }

public slots:
  void _LetUserEditGeneralPreferences();
  void _LetUserEditQbxAudioConnections();
  void _LetUserEditShorcuts();
  void _LetUserEditPlugins();
  void _LetUserEditRemoteDevices();
  void _LetUserEditFolders();
  void _LetUserEditVariables();
  void _LetUserEditWavePreferences();
  void _LetUserEditMontageSettings();

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void BuildForm();
  void SetupNavigator();
  void CloseContent();
  // Replaces the content by the dialog the factory makes, without the
  // page showing empty in between.
  void SwitchContent(const std::function<TDialogAdapter*()>& createDialog);
  void Embed(TDialogAdapter* adapter);
  // A dialog with OK and Cancel ends the visit of the backstage with them.
  void CloseBackstageWhenFinished(TDialogAdapter* adapter);
  void ShowNotYetAvailable(const QString& section);
  void ShowGlobal();

  QWidget* m_menuParentWidget = nullptr;
  QWidget* m_menuPlaceHolder = nullptr;
  QFrame* m_container = nullptr;
  QGridLayout* m_content = nullptr;
  const IBackstageMainWindow* m_mainWindow;
  QPointer<TDialogAdapter> m_adapter;
  QPointer<QWidget> m_audioConnections;
  // The record window's commands that the shortcut editor lists.
  QPointer<TActionRegistry> m_recordingCommands;
  // The main window's numbered commands that it lists too.
  QPointer<TActionRegistry> m_numberedCommands;
  QPointer<QLabel> m_notYet;
  QMap<int, QAction*> m_entries;
};
