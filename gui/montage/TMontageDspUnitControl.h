#pragma once

// The montage's effects window ("MontageEffectsWindow"): the plug-in slots
// of the focused clip's, the focused track's or the montage output's effect
// chain, with the level-and-pan strip of that place on the left. It owns no
// montage data: it shows the focused montage's effect-chain model and every
// edit goes through that model, the strip or the montage's undo steps.
// There is one in the program. Main thread.

#include "gui/appkit/TAbstractTabPanel.h"
#include "model/montage/EMontageChange.h"
#include "model/montage/MontageRemote.h"

#include <QPoint>
#include <QPointer>

class QLabel;
class QModelIndex;
class TDocument;
class TDspUnitModel;
class TLevelPanWidget;
class TMontage;
class TMontageToolBars;
class TActionRegistry;
class TTableView;
class TTailDelegate;

// The effect-chain model of the active montage (the one the montage
// signaler holds), or null.
TDspUnitModel* ActiveDspUnitModel();

// The gain range of the montage's faders and envelopes in dB: minus and
// plus the range of the effects window's level-and-pan strip, or -48 and +6
// without a montage or an effects window.
void GetEnvelopeGainRange(const TMontage* montage, double& minDb, double& maxDb);
// The same as the range the montage's remote gain commands are given.
TTrackGainRange EnvelopeGainRangeOf(const TMontage* montage);

class TMontageDspUnitControl : public TToolPanel
{
  Q_OBJECT
public:
  explicit TMontageDspUnitControl(QWidget* parent = nullptr);
  ~TMontageDspUnitControl() override;
  // The one window while it exists.
  static TMontageDspUnitControl* Instance();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  Qt::DockWidgetArea FirstDockArea() const override { return Qt::BottomDockWidgetArea; }
  QString Title() const override;
  QIcon TabIcon() const override;
  void SetDefaultFocus() override;

  TMontage* Montage() const;
  TDspUnitModel* Model() const;
  TTableView* Table() const { return m_table; }
  TLevelPanWidget* LevelPan() const { return m_levelPan; }
  QLabel* HostName() const { return m_hostName; }
  TMontageToolBars& Bars() const { return *m_bars; }
  void UpdateHostName();
  // Makes the row of the active montage's effects model current, with its
  // signals, so that the slot's editor follows (the plug-in map picks a
  // slot so); the kind of chain is the model's own.
  static void SelectSlot(int kind, int row);

public slots:
  // "Customize Command Bar...": the user chooses the bar's buttons.
  void _ActCustomizeMontageFxMenu(const TActionRegistry* registry);
  // The window follows the focused document; anything but a montage
  // empties it.
  void _OnNewFocusedDocument(TDocument* previous, TDocument* current);
  // Show the chain of the focused clip, the focused track or the output.
  void _ActMonFxClip(const TActionRegistry* registry);
  void _ActMonFxTrack(const TActionRegistry* registry);
  void _ActMonFxMasterTrack(const TActionRegistry* registry);
  void _ShowClipFx(bool setFocus = true);
  void _ShowTrackFx();
  void _ShowMasterTrackFx();
  void _ShowAddClipFx();
  void _ShowAddTrackFx();
  void _ButtonPressed(const QModelIndex& index);
  void _ItemDoubleClicked(const QModelIndex& index);
  // A click on the name or preset of the slot already selected asks for
  // the plug-in menu (which opens over the name, or outside the rows).
  void _SelectedClick(const QModelIndex& index);
  // The main window has laid out its windows: the montage shown runs its
  // plug-ins, with a progress display.
  void _AfterRestoreLayout();
  void _MaybePluginMenu();
  void _PluginMenu2();
  void _CheckMontagePluginBypassStatus();
  void _ActiveDocChanged();
  // A press on the host-name label renames the clip or the track shown
  // (the output has no name to give).
  void _RenameHost();
  // A click on a row's header: that slot becomes current and its editor
  // opens with the focus.
  void _SelectOpenPlugin(int row);
  // The plug-ins were organised anew: the montage's menus are made again
  // when they next open.
  void _UpdatedPluginOrganization();

protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void FollowMontageChange(EMontageChange change);
  void Attach(TMontage* montage);
  void Detach();
  void ShowChainOfKind(int kind, bool setFocus);
  void ShowChainCommand(const TActionRegistry* registry, int kind);

  TTableView* m_table;
  TLevelPanWidget* m_levelPan;
  QLabel* m_hostName;
  TMontageToolBars* m_bars;
  TTailDelegate* m_tailDelegate;
  QPointer<TMontage> m_montage;
  QPoint m_pressPosition;
  bool m_menuSuppressed = false;
};
