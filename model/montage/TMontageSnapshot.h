#pragma once

#include "foundation/core/TObject.h"
#include "model/audio/AudioTypes.h"

#include <QList>
#include <QString>

class TTaggedInputStream;
class TTaggedOutputStream;

// What a montage view shows at one moment: the edit cursor, the selected
// range and track, the visible frames and tracks, the vertical zoom and the
// selected and focused clips, with flags that say which parts a restore
// puts back. Two snapshots, one from before a view change and one from
// after it, make one step of the view's own undo history; the montage keeps
// a list of named ones in its file. The views take and apply them
// (gui/montage/MontageViewSnapshots.h). Every construction, copy and
// assignment takes a new serial number.
class TMontageSnapshot : public TObject
{
public:
  // The parts of a view state (the change mask).
  enum EPart
  {
    kSelection = 0x02,
    kCursor = 0x04,
    kVisibleRange = 0x08,
    kVerticalZoom = 0x10,
    kTrackScroll = 0x20,
    kClips = 0x40,
    kAllParts = 0x7e
  };
  // Content kinds: 0 a navigation step, 1 a partial snapshot restoring what
  // its flags say, 2 the whole state.
  static constexpr int kWholeState = 2;
  // The track mask holds the first 64 tracks; later tracks are always
  // restored as selected.
  static constexpr int kMaskedTracks = 64;

  TMontageSnapshot();
  TMontageSnapshot(const TMontageSnapshot& other);
  TMontageSnapshot& operator=(const TMontageSnapshot& other);
  ~TMontageSnapshot() override;

  TMontageSnapshot* Clone() const override { return new TMontageSnapshot(*this); }
  void WriteState(TTaggedOutputStream& stream, void* context, const char* tag, int index) const override;
  bool RestoreState(TTaggedInputStream& stream, void* context, const char* tag, int index) override;
  void WriteState(TTaggedOutputStream& stream, const char* section, int index = 0) const;
  // False without the section; a missing tag keeps the field, but the kind
  // reads as 1 and the focused clip as 0.
  bool RestoreState(TTaggedInputStream& stream, const char* section, int index = 0);

  // Equal view states; names, serial numbers and restore flags aside.
  bool IsSameState(const TMontageSnapshot& other) const;
  // The parts that differ (EPart bits).
  int Difference(const TMontageSnapshot& other) const;

  frame_t cursor = 0;
  TFrameRange selection{0, 0};
  quint64 trackMask = ~quint64(0);
  TFrameRange visibleRange{0, 100};
  int serial;
  int firstTrack = 0;
  int trackCount = 1;
  QString name;
  QList<qint32> selectedClips;
  qint32 focusedClip = 0;
  float verticalZoom = 1.0f;
  bool restoreView = false;
  bool restoreClips = false;
  bool restoreCursor = false;
  bool restoreSelection = false;
  int content = 0;
};
