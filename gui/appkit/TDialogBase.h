#pragma once

#include "gui/appkit/TPresetBox.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

class QGroupBox;

// The protocol of the program's dialogs, apart from the widget class that
// carries it (a QDialog, or a page that hosts a dialog's controls):
//   - when first shown: OnLoadConfig (the dialog's own settings; the base
//     restores the size the user gave it), then LoadData (the data into the
//     controls), then AfterShow once the window is on screen;
//   - on OK: CanApply must hold and CommitData succeed (false keeps the
//     dialog open), then SaveData (the controls into the data) and
//     OnSaveConfig (the dialog's own settings; the base keeps its size).
// Watched controls count as edits of the main preset, except while the
// dialog itself fills them (LoadData runs with the notification suspended).
class TDialogBase
{
public:
  explicit TDialogBase(QWidget* widget);
  virtual ~TDialogBase();
  TDialogBase(const TDialogBase&) = delete;
  TDialogBase& operator=(const TDialogBase&) = delete;

  QWidget* Widget() const { return m_widget; }

  // Any edit of the control counts as a change of the main preset.
  void WatchPresetChange(QObject* control);
  // A checkable group box: its check counts, not its children.
  void WatchPresetChangeG(QGroupBox* group);
  void SetMainPresetBox(TPresetBox* box);
  TPresetBox* MainPresetBox() const { return m_presetBox; }
  // The button whose enabled state follows CanApply.
  void SetApplyButton(QAbstractButton* button) { m_applyButton = button; }
  // The widget that gets the focus when the dialog opens.
  void SetStartFocus(QWidget* widget) { m_startFocus = widget; }
  // 1: the dialog opens centred over its parent (or the screen).
  void SetForcedOpenPosition(int position) { m_openPosition = position; }
  // The standard icons on the buttons of the dialog's button boxes.
  void SetCommonButtonIcons();
  // Every label with a buddy takes the buddy's what's-this text.
  void SetLabelsWhatsThis();
  // The Close buttons of the dialog's button boxes go out of sight: a tool
  // window that stays open after Apply closes by its frame.
  void HideCloseButton();
  // The height the layout asks for becomes the only one: the dialog grows
  // in width alone (its size grip included).
  void SetFixedHeight();

  // Sets the dialog up to run modeless: it does not block its parent and
  // shows without exec.
  void InitModelessSys();
  bool IsModelessSet() const { return m_modelessSet; }

  // Re-checks whether the data may be applied.
  void CheckCanApply();
  // An edit the watched controls do not see (a drawn curve) counts as a
  // change of the main preset.
  void ChangedPreset() { ControlChanged(); }
  bool IsChangeNotificationSuspended() const { return m_suspended > 0; }

  // The steps of the protocol, for the widget class that carries it.
  void RunFirstShow();
  bool RunAccept();

  virtual void OnLoadConfig();
  virtual void LoadData() {}
  virtual void AfterShow() {}
  virtual bool CommitData();
  virtual void SaveData() {}
  virtual void OnSaveConfig();
  virtual bool CanApply() const { return true; }
  // Runs after the main preset box loaded a preset; shows it by default.
  virtual void AfterLoadPreset() { LoadData(); }
  // Told of every counted edit of a watched control.
  virtual void OnPresetChanged() {}

  // Suspends the change notification for its lifetime.
  class TSuspendChanges
  {
  public:
    explicit TSuspendChanges(TDialogBase& dialog) : m_dialog(dialog) { ++m_dialog.m_suspended; }
    ~TSuspendChanges() { --m_dialog.m_suspended; }
    TSuspendChanges(const TSuspendChanges&) = delete;
    TSuspendChanges& operator=(const TSuspendChanges&) = delete;

  private:
    TDialogBase& m_dialog;
  };

private:
  void ControlChanged();
  QString GeometryKey() const;

  QWidget* m_widget;
  QPointer<TPresetBox> m_presetBox;
  QPointer<QAbstractButton> m_applyButton;
  QPointer<QWidget> m_startFocus;
  int m_openPosition = 0;
  int m_suspended = 0;
  bool m_loaded = false;
  bool m_modelessSet = false;
};
