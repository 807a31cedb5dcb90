/*
 * Collects the changes a montage announces, so that a test can count them or look at the last one
 * of a kind. Typed signals fill in parts of one pending record; the general signal that follows
 * adds the kind, appends the record to the list and starts an empty one. This holds only while the
 * typed signal of a change arrives before its general one.
 */
#pragma once

// Records the changes a montage tells, each with what its typed signal
// carried.

#include "model/audio/TAbstractMedia.h"
#include "model/montage/TMontage.h"

#include <QObject>

#include <vector>

// Fields that the typed signal does not carry keep their defaults. The pointers are not owned, so
// a record can outlast its clip: compare them freely, but follow them only while the object lives.
struct TPostedChange
{
  EMontageChange change = EMontageChange::kViewLayout;
  TClip* clip = nullptr;
  TDspUnit* chain = nullptr;
  int index = -1;    // the track, slot or marker id; the track moved to
  int from = -1;     // the track moved from
  bool flag = false; // reveal, changed or by the user, as the change has it
  TFrameRange range; // the time selection cleared
  TAbstractMedia* medium = nullptr;
};

class TChangeRecorder
{
public:
  // The slots capture this, so the recorder must stay where it was built; its QObject member
  // already rules out copying. Changes made before construction are not recorded.
  explicit TChangeRecorder(TMontage& montage)
  {
    TMontageChanges* notifier = &montage.Changes();
    // A typed signal comes first; SignalChanged closes each change.
    QObject::connect(notifier, &TMontageChanges::SignalClipChanged, &m_context,
                     [this](EMontageChange, TClip* clip) { m_pending.clip = clip; });
    QObject::connect(notifier, &TMontageChanges::SignalClipPlaced, &m_context,
                     [this](TClip* clip, bool reveal) {
                       m_pending.clip = clip;
                       m_pending.flag = reveal;
                     });
    QObject::connect(notifier, &TMontageChanges::SignalActiveClipChanged, &m_context,
                     [this](TClip* clip, bool changed) {
                       m_pending.clip = clip;
                       m_pending.flag = changed;
                     });
    QObject::connect(notifier, &TMontageChanges::SignalTrackChanged, &m_context,
                     [this](EMontageChange, int track) { m_pending.index = track; });
    QObject::connect(notifier, &TMontageChanges::SignalTrackMoved, &m_context, [this](int from, int to) {
      m_pending.from = from;
      m_pending.index = to;
    });
    QObject::connect(notifier, &TMontageChanges::SignalFocusedTrackChanged, &m_context,
                     [this](int track, bool changed) {
                       m_pending.index = track;
                       m_pending.flag = changed;
                     });
    QObject::connect(notifier, &TMontageChanges::SignalChainChanged, &m_context,
                     [this](EMontageChange, TDspUnit* chain, int slot) {
                       m_pending.chain = chain;
                       m_pending.index = slot;
                     });
    QObject::connect(notifier, &TMontageChanges::SignalMarkerChanged, &m_context,
                     [this](EMontageChange, int id) { m_pending.index = id; });
    QObject::connect(notifier, &TMontageChanges::SignalTimeSelectionChanged, &m_context,
                     [this](TFrameRange previous) { m_pending.range = previous; });
    QObject::connect(notifier, &TMontageChanges::SignalCursorMoved, &m_context,
                     [this](bool userAction) { m_pending.flag = userAction; });
    QObject::connect(notifier, &TMontageChanges::SignalMediumChanged, &m_context,
                     [this](TAbstractMedia* medium) { m_pending.medium = medium; });
    QObject::connect(notifier, &TMontageChanges::SignalChanged, &m_context, [this](EMontageChange change) {
      m_pending.change = change;
      changes.push_back(m_pending);
      // The reset keeps details from leaking into the next change: a clip change followed by one
      // without a typed signal would otherwise show the old clip again.
      m_pending = TPostedChange();
    });
  }

  int Count(EMontageChange change) const
  {
    int count = 0;
    for (const TPostedChange& posted : changes)
      count += posted.change == change;
    return count;
  }

  // The last change of the kind told; null when none was.
  const TPostedChange* Last(EMontageChange change) const
  {
    // The result points into the vector, so recording another change can invalidate it. Fetch it
    // again after further edits.
    const TPostedChange* last = nullptr;
    for (const TPostedChange& posted : changes)
      if (posted.change == change)
        last = &posted;
    return last;
  }

  std::vector<TPostedChange> changes;

private:
  TPostedChange m_pending;
  // Serves as the context of the connections, which end with it. Being declared last it is
  // destroyed first, before the members the slots write to.
  QObject m_context;
};
