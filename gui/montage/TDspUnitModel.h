#pragma once

// The table behind the montage's effects window: the plug-in slots of one
// effect chain of the montage (a clip's, a track's or the output's), one row
// per slot, free slots included. Every montage has one (DspUnitModelOf), so
// the effects window only swaps models when another montage comes to the
// front; the selection model here is the one the effects window and the
// plug-in windows share. Every edit of a slot is one undo step of the
// montage. Main thread.

#include "foundation/core/TEventSubscriber.h"
#include "framework/appkit/TTableModel.h"
#include "model/montage/TDspUnitLocation.h"
#include "model/montage/TPluginSlot.h"

#include <QList>
#include <QPointer>

class QItemSelectionModel;
class QPoint;
class TMontage;
class TPluginWindow;

class TDspUnitModel : public TTableModel, public TEventSubscriber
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

  // --- editing the slots --------------------------------------------------
  QList<int> GetSelectedRows() const;
  // Makes a free slot current, adding one within the capacity; a stop
  // message says so when the chain is full.
  bool EnsureFreeSlot(bool selectFree, int position);
  // Shows the plug-in menu of the chain's kind and applies the choice; true
  // when the chain changed (or a plug-in was chosen that is not installed).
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

  // --- the slots' plug-in windows -----------------------------------------
  // Opens the editor of the slot's plug-in in a window of its own and makes
  // the slot current, or brings up the window already open (raised and
  // activated with focus). False for a free slot or a row outside the
  // chain, and, with an exclamation message, for a plug-in that is not
  // running or brings no editor.
  bool OpenSlotEditor(int row, bool focus);
  // The window of the slot's editor while one is open.
  TPluginWindow* SlotEditorWindow(int row) const;

public slots:
  // The focused clip's chain (clip) or the focused track's.
  void _ResetDspUnit(bool clip);

signals:
  // The chain shown is another one (or none).
  void SignalChainChanged();

protected:
  void OnEvent(int code, long value, double number, void* object, TEventPublisher* publisher,
               int flags) override;

private:
  TPluginSlot* SlotAt(int row) const;
  TDspUnit* FallbackChain() const;
  bool IsClipChainShown() const { return m_location.kind == TDspUnit::kClipChain; }
  void TakeBeforeImage(int row);
  // Empties the slot at the row (its running plug-in closed) under the lock.
  void RemoveSlotPlugin(TDspUnit& chain, int row);
  void PutSlot(TDspUnit& chain, const TPluginSlot& source, int row);
  QString CapacityMessage() const;

  TDspUnitLocation m_location;
  TMontage& m_montage;
  TPluginSlot m_beforeImage;
  int m_beforeImageSlotId = 0;
  int m_beforeImageRow = -1;
  QItemSelectionModel* m_selection;
  int m_setDspUnitDepth = 0;
  bool m_resetPending = false;
};

// The montage's effect-chain model, made on first use and kept (owned) by
// the montage.
TDspUnitModel& DspUnitModelOf(TMontage& montage);
