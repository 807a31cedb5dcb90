#pragma once

// The montage document as the layers below the montage reach it: its clips,
// the focused clip and track, the clip searches of navigation and of the
// transport's ranges and anchors, and adding audio files. The montage
// document derives from it; its markers, selection, cursor and playback are
// those of every audio document.

#include "foundation/core/TResult.h"
#include "model/audio/ERippleMode.h"
#include "model/audio/TAudioObject.h"

#include <QList>

class IMontageClip;
class TFileNameList;

class IMontage : public TAudioObject
{
  Q_OBJECT
public:
  using TAudioObject::TAudioObject;
  ~IMontage() override;

  bool IsMontage() const override { return true; }

  // The focused clip as last found; with refind, kept while it holds the
  // edit cursor, else the first audio clip holding it (on the focused track
  // when one is focused). Null when none.
  virtual IMontageClip* GetFocusedClip(bool refind = false) const = 0;
  // The focused track's index; -1 none.
  virtual int GetFocusedTrack() const = 0;
  // The clip with that unique id; 0 never matches.
  virtual IMontageClip* FindClipById(int id) const = 0;

  // Clip searches over the clip list; a type of -1 and a track of -1 mean
  // any. A clip that meets the bound exactly is returned at once.
  // The smallest start at or after the position.
  virtual IMontageClip* FindClipStartingAtOrAfter(int clipType, frame_t position, int track = -1) const = 0;
  // The greatest start at or before the position.
  virtual IMontageClip* FindClipStartingAtOrBefore(int clipType, frame_t position, int track = -1) const = 0;
  // The greatest end before the position.
  virtual IMontageClip* FindClipEndingBefore(int clipType, frame_t position, int track = -1) const = 0;
  // The smallest end among the clips whose end + 1 is at or after the position.
  virtual IMontageClip* FindClipEndingAtOrAfter(int clipType, frame_t position) const = 0;
  // Appends every clip whose range holds the position, in clip-list order.
  virtual void CollectClipsAt(frame_t position, QList<IMontageClip*>& clips) const = 0;

  virtual ERippleMode GetRippleMode() const = 0;
  // Opens the audio files and inserts them as clips at the position (-1
  // after the montage's end) on the track (-1 the focused one): whether files
  // were inserted, and the files left out as warnings.
  [[nodiscard]] virtual TResult<bool> AddFilesAt(const TFileNameList& files, frame_t position, int track,
                                                 ERippleMode rippleMode, bool addAppendGap,
                                                 bool suppressFades) = 0;
};
