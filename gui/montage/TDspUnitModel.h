#pragma once

// The table behind the montage's effects window: the plug-in slots of one
// effect chain of the montage (a clip's, a track's or the output's), one row
// per slot, free slots included. Every montage has one (DspUnitModelOf), so
// the effects window only swaps models when another montage comes to the
// front; the selection model here is the one the effects window and the
// plug-in windows share. Every edit of a slot is one undo step of the
// montage. Main thread.

#include "engine/plugins/organize/EPluginContext.h"
#include "framework/appkit/TTableModel.h"
#include "gui/pluginwindow/IMontageChainAnswers.h"
#include "model/montage/EMontageChange.h"
#include "model/montage/TDspUnitLocation.h"
#include "model/montage/TPluginSlot.h"

#include <QList>
#include <QPointer>

class QItemSelectionModel;
class QPoint;
class TMontage;
class TPluginEditorHost;
class TPluginWindow;

class TDspUnitModel : public TTableModel
{
  Q_OBJECT
public:
  enum EColumn
  {
    kNameColumn = 0,
    kPresetColumn = 1,
    kLatencyColumn = 2,
    kTailColumn = 3,
    kColumnCount = 4
  };
  // No chain grows past this many slots by adding; a chain read from a
  // file keeps all of its plug-ins.
  static constexpr int kChainCapacity = 2;
  static constexpr const char* kSlotMimeType = "application/MontageAudioQueueItem";
  // A slot of the master section's window: its plug-in, dropped here, is
  // copied into the chain.
  static constexpr const char* kMasterSlotMimeType = "application/Sonmira-MsSlot";

  explicit TDspUnitModel(TMontage& montage);
  ~TDspUnitModel() override;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  QStringList mimeTypes() const override;
  Qt::DropActions supportedDropActions() const override;
  Qt::DropActions supportedDragActions() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                    const QModelIndex& parent) override;

  TMontage& Montage() const { return m_montage; }
  // The chain shown, found again by its location (null when none).
  TDspUnit* ShownChain() const;
  const TDspUnitLocation& ShownLocation() const { return m_location; }
  // Shows another chain; an empty location (or one that is gone) falls back
  // to the kind shown last once the montage's plug-ins run.
  void SetDspUnit(const TDspUnitLocation& location, bool force);
  void ShowChain(const TDspUnit* chain) { SetDspUnit(TDspUnitLocation(chain), false); }
  QItemSelectionModel* SelectionModel() const { return m_selection; }
  int GetCurrentRow() const;
  void SelectRow(int row, bool blockSignals);

  // The context of the plug-in menus (and their recently used lists) of a
  // chain of the kind.
  static EPluginContext MenuContextOfKind(int kind);

  // --- editing the slots --------------------------------------------------
  QList<int> GetSelectedRows() const;
  // Makes a free slot current, adding one within the capacity; a stop
  // message says so when the chain is full.
  bool EnsureFreeSlot(bool selectFree, int position);
  // Shows the plug-in menu of the chain's kind and applies the choice; true
  // when the chain changed. A plug-in chosen that is not installed changes
  // nothing and is told.
  bool PluginMenu(int row, const QPoint& globalPosition, bool fromDialog);
  // What the menu's chosen entry does: "RemovePlugin", or a plug-in key.
  bool ApplyMenuChoice(int row, const QByteArray& choice, bool fromDialog);
  // A row outside the list removes the plug-ins of every selected row as
  // one step. The slots stay, free.
  void RemovePlugin(int row);
  bool CopySelected();
  bool CopyAll();
  void Paste(bool replace);
  // Records the change of the slot against the image taken before it.
  void SubmitSlotChange(const TPluginSlot& slot);

  // --- the live states of the slots' plug-ins -------------------------------
  // The state the slot's open editor shows (its preset name with the
  // plug-in's state) goes into the slot as one "Change effect" step when it
  // differs from the one kept; a geometry given is kept as the editor's
  // placement. Nothing for a slot without a running plug-in and an editor.
  // A state taken while the history runs an undo or a redo, or holds steps
  // to redo, goes into the slot outside the history (the montage counts as
  // changed), so that the redo list is never dropped in passing.
  static bool CommitSlotState(TMontage& montage, TDspUnit& chain, int row, const QByteArray& geometry);
  // Whether the slot's running plug-in holds another state than the slot
  // keeps (its editor's preset name included); the record check also takes
  // it into the slot, which must be the shown chain's at the row, as one
  // step (or outside the history, as above).
  bool IsSlotStateModified(TPluginSlot& slot, int row, ESlotStateCheck check);
  // The same for a slot whose editor has a window, with that window's
  // placement.
  static void CommitOpenEditorState(TMontage& montage, TDspUnit& chain, int row);
  // Every open editor of the montage's audio clips, audio tracks and output,
  // whichever chain the effects window shows: before a save, a close or a
  // rendering.
  static void SaveOpenPluginPresets(TMontage& montage);
  // The plug-in's own state record of the slot (empty without a running
  // plug-in), and a record put back into it with a preset name, as one step.
  static QByteArray SlotStateRecord(TDspUnit& chain, int row);
  static bool RestoreSlotStateRecord(TMontage& montage, TDspUnit& chain, int row, const QByteArray& record,
                                     const QString& presetName);

  // --- the slots' plug-in windows -----------------------------------------
  // Opens or brings up the editor of the slot's plug-in, on the element the
  // streamer runs, and makes the slot current; a free slot (or row -1) goes
  // to the chain window as an empty editor. Which window an editor opens in
  // follows the window modes: one window per editor (mode 1), or a chain
  // window with a tab per slot that the other chains reuse while it is not
  // locked (in mode 10 only chains of its kind). False for row -1, for a
  // free slot without a chain window, for a row outside the chain, and,
  // with an exclamation message, for a plug-in that is not running or
  // brings no editor.
  bool OpenSlotEditor(int row, bool focus);
  // The chain window shows the chain (no editor) when one is available.
  void ShowChainWindow();
  void OpenSlotInChainWindow(int row, bool focus);
  // After the montage changed a slot: the chain window follows when the
  // chain is the one shown and the row is its current slot's.
  void OpenCurrentSlotInChainWindow(const TDspUnit* chain, int row, bool focus);
  bool IsChainWindowAvailable() const;
  // While the model shows another chain or opens an editor: a window that
  // becomes active meanwhile (one just shown) does not choose the chain.
  bool IsChangingChains() const { return m_setDspUnitDepth > 0 || m_openingEditors > 0; }
  // The window of the slot's editor while one is open.
  TPluginWindow* SlotEditorWindow(int row) const;
  // The editor open on the slot's running plug-in; null when none.
  static TPluginEditorHost* EditorHostOf(const TPluginSlot* slot);

  // The first unlocked chain window among the clips' (in clip-list order),
  // the tracks' and the output's chains, as asked; null when none.
  static TPluginWindow* FindReusableChainWindow(TMontage& montage, bool clips, bool tracks, bool output);
  // Every chain of the montage that had the window as chain window loses it.
  static void DetachChainWindow(TMontage& montage, const QObject* window);
  // The output's, a track's or a clip's chain with the serial; null for 0
  // or none.
  static TDspUnit* FindDspUnitBySerial(TMontage& montage, int serial);
  // Raises the window of its own (not a chain window) that shows the
  // slot's editor.
  static void RaiseSlotEditorWindow(const TDspUnit& chain, int row, bool activate);
  // Switches the shown chain's slot on or off as the effects window's check
  // box does (one undo step); nothing when it is so already or the montage
  // disconnected it.
  static void SetSlotActive(TMontage& montage, const TPluginSlot& slot, int row, bool active);

public slots:
  // The focused clip's chain (clip) or the focused track's.
  void _ResetDspUnit(bool clip);
  // Raises the chain window and gives it the keyboard focus.
  void _FocusOnChainPluginWindow();
  // The plug-ins of the focused clip: its chain shown, its editor opened
  // (or the adding dialog over the montage's view).
  void _EditActiveClipPlugins();
  void _CurrentChanged(const QModelIndex& current, const QModelIndex& previous) override;

signals:
  // The chain shown is another one (or none).
  void SignalChainChanged();

private:
  // What the montage's changes mean for the chain shown and its rows.
  void FollowMontageChange(EMontageChange change);
  void FollowChainChange(EMontageChange change, TDspUnit* chain, int slot);
  TPluginSlot* SlotAt(int row) const;
  // The current slot's editor follows into the chain window, or its own
  // window comes up.
  void OnCurrentIndexChanged(const QModelIndex& index);
  // The window an editor of the chain opens in (null: a new one).
  TPluginWindow* TargetChainWindow(const TDspUnit& chain) const;
  void ShowChainInWindow(TPluginWindow& window, TDspUnit& chain, int row, bool focus);
  // The chain windows of the montage show the tabs of their chains again.
  void RefreshChainWindows();
  // A slot set anew: once the montage is done, the chain window shows its
  // new plug-in when it is the current slot of the chain shown.
  void FollowSlotSetLater(int row);
  bool OpenNewSlotEditor(TDspUnit& chain, TPluginSlot& slot, int row, TPluginWindow* target, bool focus);
  TDspUnit* FallbackChain() const;
  // The plug-in windows' "asw": the window follows the clip or track the
  // user focuses, whichever kind it shows (not while a view snapshot moves
  // the focus).
  bool FollowsEveryFocus() const;
  bool IsClipChainShown() const { return m_location.kind == TDspUnit::kClipChain; }
  void TakeBeforeImage(int row);
  // Empties the slot at the row (its running plug-in closed) under the lock.
  void RemoveSlotPlugin(TDspUnit& chain, int row);
  void PutSlot(TDspUnit& chain, const TPluginSlot& source, int row);
  // The master section's plug-in of the slot (its number as text) goes into
  // a free slot of the chain, added when needed, as one step.
  void DropMasterSectionSlot(TDspUnit& chain, const QByteArray& slotText);
  QString CapacityMessage() const;

  TDspUnitLocation m_location;
  TMontage& m_montage;
  TPluginSlot m_beforeImage;
  int m_beforeImageSlotId = 0;
  int m_beforeImageRow = -1;
  QItemSelectionModel* m_selection;
  int m_setDspUnitDepth = 0;
  int m_openingEditors = 0;
  bool m_resetPending = false;
};

// The montage's effect-chain model, made on first use and kept (owned) by
// the montage.
TDspUnitModel& DspUnitModelOf(TMontage& montage);
