#pragma once

#include "foundation/core/TOperation.h"

#include <QByteArray>
#include <QString>

#include <vector>

class QObject;
class QPoint;

// The montage navigation of a chain window: the neighbour clip or track of
// the chain shown, and between a clip and its track.
enum class EChainNavigation
{
  kPreviousTrack,
  kNextTrack,
  kShowClipPlugins,
  kShowTrackPlugins,
  kPreviousClip,
  kNextClip
};

// The kind of a montage chain: a clip's, a track's or the output's.
enum class EChainKind
{
  kClip = 0,
  kTrack = 1,
  kOutput = 2
};

// What a plug-in window asks of a slot's state as it stops being the active
// window: whether the running plug-in holds another state than the slot
// keeps, and then to keep it.
enum class ESlotStateCheck
{
  kTest = 1,
  kRecord = 2
};

// A slot of a montage effect chain, in chain order.
struct TChainSlot
{
  int id = 0;
  bool holdsPlugin = false;
  QString displayName;
  QString presetName;
  bool off = false;
  bool switchingForbidden = false;
};

// What the plug-in windows of a montage effect chain ask of the montage
// (answered by the montage views' folder): the chain is named by the
// montage object and the chain's serial number, so that a window outliving
// its chain finds nothing instead of freed memory. The neutral answers know
// no montage. Main thread.
class IMontageChainAnswers
{
public:
  virtual ~IMontageChainAnswers() = default;

  // The name of the chain a window shows.
  virtual QString MontageChainName(QObject* montage, int chainId) const { return {}; }
  // The slots of the chain, in order; empty when it is gone.
  virtual std::vector<TChainSlot> MontageChainSlots(QObject* montage, int chainId) const { return {}; }
  virtual bool MontageChainBypassesAll(QObject* montage, int chainId) const { return false; }
  // The effects model's current row of the chain (-1 none), made to show it.
  virtual int MontageCurrentRow(QObject* montage, int chainId) const { return -1; }
  virtual void MontageSetCurrentRow(QObject* montage, int chainId, int row) {}
  virtual void MontageSetSlotOn(QObject* montage, int chainId, int row, bool on) {}
  virtual void MontageRemovePlugin(QObject* montage, int chainId, int row) {}
  // The state of the plug-in in a slot (a settings record), and a state
  // with its preset name put into it; false when the slot holds none.
  virtual QByteArray MontageSlotState(QObject* montage, int chainId, int row) const { return {}; }
  virtual bool MontageRestoreSlotState(QObject* montage, int chainId, int row, const QByteArray& state,
                                       const QString& presetName)
  {
    return false;
  }
  // One undoable step that puts the chain's slots in this order of ids, or
  // the reason it was refused.
  virtual TSubmitResult MontageReorderChain(QObject* montage, int chainId, const std::vector<int>& slotIds)
  {
    return ESubmitted::kNothingToChange;
  }
  // The effects model keeps the state of the slot's plug-in and the window
  // placement in that slot, as an editor leaves its window.
  virtual void MontageStoreSlotState(QObject* montage, int chainId, int row, const QByteArray& geometry) {}
  // The test leaves everything as it is; the record makes the effects model
  // show the chain and keeps the state in the slot. True when it differed.
  virtual bool MontageCheckSlotState(QObject* montage, int chainId, int row, ESlotStateCheck check)
  {
    return false;
  }
  // The effects model shows the chain (a window of it became the active
  // one); nothing when it shows it already or the chain is gone.
  virtual void MontageFocusOwnChain(QObject* montage, int chainId) {}
  virtual EChainKind MontageChainKind(QObject* montage, int chainId) const { return EChainKind::kOutput; }
  // Moves the focus as the command asks ("asw" forced on meanwhile where
  // the command needs it).
  virtual void MontageNavigate(QObject* montage, int chainId, EChainNavigation command) {}
  virtual void MontageSlotPluginMenu(QObject* montage, int chainId, int row, const QPoint& globalPos,
                                     bool addPlugin)
  {
  }
};

// The answers in place now: the montage views' folder sets its own in its
// install function, the neutral ones stand until then. Main thread.
IMontageChainAnswers& MontageChainAnswers();
// Puts an answer in place (not owned); null puts the neutral one back.
void SetMontageChainAnswers(IMontageChainAnswers* answers);

// Puts an answer in place for its own lifetime, then the previous one back.
class TScopedMontageChainAnswers
{
public:
  explicit TScopedMontageChainAnswers(IMontageChainAnswers& answers);
  ~TScopedMontageChainAnswers();
  TScopedMontageChainAnswers(const TScopedMontageChainAnswers&) = delete;
  TScopedMontageChainAnswers& operator=(const TScopedMontageChainAnswers&) = delete;

private:
  IMontageChainAnswers* m_previous;
};
