#pragma once

// An effect chain: the ordered plug-in slots through which a clip's, a
// track's or the montage output's audio passes. Clips and tracks are chains
// themselves; the chain asks its owner for its name and montage.

#include "foundation/core/TOperation.h"
#include "model/montage/EMontageChange.h"
#include "model/montage/MontagePluginHooks.h"
#include "model/montage/TPluginSlotList.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>

class QObject;
class TMontage;
class TPluginSlot;

class TDspUnit
{
public:
  enum EKind
  {
    kClipChain = 0,
    kTrackChain = 1,
    kOutputChain = 2
  };
  static constexpr std::uint64_t kLiveTag = 0xABCDEF0123456789ull;

  explicit TDspUnit(EKind kind);
  TDspUnit(const TDspUnit& other);
  TDspUnit& operator=(const TDspUnit& other);
  virtual ~TDspUnit();

  // The owner's name (a clip's or a track's), by flags of the owner.
  virtual QString GetDisplayName(int flags) const = 0;
  virtual TMontage* GetMontage() const = 0;
  // Tells the montage's views of a change of this chain, of its slot at
  // the index when there is one (-1: of the whole chain).
  virtual void NotifyChange(EMontageChange code, int slot);

  EKind GetKind() const { return m_kind; }
  int GetSerial() const { return m_serial; }
  bool IsLive() const { return m_liveTag == kLiveTag; }
  TPluginSlotList& Slots() { return m_slots; }
  const TPluginSlotList& Slots() const { return m_slots; }
  bool IsBypassAll() const { return m_bypassAll != 0; }
  void SetBypassAll(int bypass) { m_bypassAll = bypass; }
  int GetBypassAll() const { return m_bypassAll; }
  int GetCurrentSlotId() const { return m_currentSlotId; }
  EMontagePluginContext GetPluginContext() const;

  // Progress of a whole montage's loading: a counter shared by its chains
  // and where each step is reported ("Loading plug-in: %1").
  struct TLoadProgress
  {
    int counter = 0;
    std::function<void(int counter, const QString& text)> report;
  };
  bool InstantiateEffects(TMontage& montage, bool reportFailures, QStringList* failedNames,
                          TLoadProgress* progress);
  bool ApplySlot(const TPluginSlot& source, int index);
  void SetSlot(const TPluginSlot& source, int index, bool undoable);
  // The change of the slot at the index (made already) as an undoable step.
  static TSubmitResult SubmitChangeEffect(TMontage& montage, TDspUnit& chain, int index,
                                          const TPluginSlot& previous);
  void ReloadEffects(bool instantiate);
  void CloseEditors();
  void SetCurrentSlot(int index);
  // Whether the chain's owner (the montage for the output, the track, the
  // clip) has two channels.
  bool IsStereo() const;
  // -1, 0, 1 by the owners' names (without regard to case), then by serial.
  int CompareByName(const TDspUnit& other) const;

  // The chain's window while one is open (not owned).
  QObject* GetChainWindow() const { return m_chainWindow.data(); }
  void SetChainWindow(QObject* window) { m_chainWindow = window; }

private:
  TPluginSlotList m_slots;
  QPointer<QObject> m_chainWindow;
  int m_bypassAll = 0;
  int m_currentSlotId = 0;
  EKind m_kind;
  int m_serial;
  std::uint64_t m_liveTag = kLiveTag;
};
