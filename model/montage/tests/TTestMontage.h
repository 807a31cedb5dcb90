/*
 * An in-memory montage whose state is open to the test: clips, focus and ripple mode are public
 * members that a test sets directly and the interface methods read back. AddClip leaves ownership
 * with the montage and hands out a raw pointer for setting type, fades or envelope points. The
 * clip searches scan the whole list for the nearest bound, so clips need not be sorted by time.
 * Adding files creates no clip; the arguments are only recorded.
 */
#pragma once

// A montage for the tests of the layers below the montage document: clips
// on tracks with fades and selected envelope points, a focused clip and
// track, markers, and the files added to it.

#include "foundation/core/TFileNameList.h"
#include "model/audio/tests/TTestAudioDocument.h"
#include "model/montage/IMontage.h"
#include "model/montage/IMontageClip.h"

#include <memory>
#include <vector>

// Start and end are both inclusive, so a clip of 500 frames at 0 has end 499.
class TTestClip : public IMontageClip
{
public:
  TTestClip(IMontage* montage, int id, int track, frame_t start, frame_t end)
      : montage(montage), id(id), track(track), start(start), end(end)
  {
  }
  qint32 GetClipId() const override { return id; }
  frame_t GetClipStart() const override { return start; }
  frame_t GetClipEnd() const override { return end; }
  frame_t GetClipSourceStart() const override { return 0; }
  QString GetClipDisplayName() const override { return QStringLiteral("Clip %1").arg(id); }
  int GetTrackIndex() const override { return track; }
  int GetClipType() const override { return type; }
  IMontage* GetOwningMontage() const override { return montage; }
  // Only an audio clip with a positive fade length has a fade; otherwise the range is default
  // constructed. A fade of 100 frames on a clip starting at 1000 covers 1000 to 1099; the fade-out
  // counts back, so with end 499 it covers 400 to 499.
  TFrameRange GetFadeInRange() const override
  {
    return type == kAudioClip && fadeIn > 0 ? TFrameRange(start, start + fadeIn - 1) : TFrameRange();
  }
  TFrameRange GetFadeOutRange() const override
  {
    return type == kAudioClip && fadeOut > 0 ? TFrameRange(end - fadeOut + 1, end) : TFrameRange();
  }
  // The points may be in any order, since the whole list is scanned. The comparison is strict, so
  // a point exactly at the given time is skipped and repeated calls move on; -1 means there is
  // none.
  frame_t FindNextSelectedEnvelopePoint(frame_t time) const override
  {
    frame_t found = -1;
    for (frame_t point : selectedPoints)
      if (point > time && (found < 0 || point < found))
        found = point;
    return found;
  }
  frame_t FindPreviousSelectedEnvelopePoint(frame_t time) const override
  {
    frame_t found = -1;
    for (frame_t point : selectedPoints)
      if (point < time && point > found)
        found = point;
    return found;
  }

  IMontage* montage;
  int id;
  int track;
  frame_t start;
  frame_t end;
  int type = kAudioClip;
  frame_t fadeIn = 0;                  // frames
  frame_t fadeOut = 0;                 // frames
  std::vector<frame_t> selectedPoints; // montage time
};

class TTestMontage : public TTestAudioDocument<IMontage>
{
public:
  TTestMontage(TDocFactory* factory, frame_t length, int rate)
      : TTestAudioDocument(factory, length, rate, QStringLiteral("Montage"))
  {
  }

  TTestClip* AddClip(int track, frame_t start, frame_t end)
  {
    // Ids run from 1 in the order of adding. The list holds unique_ptrs, so pointers handed out
    // earlier stay valid when it grows.
    clips.push_back(std::make_unique<TTestClip>(this, int(clips.size()) + 1, track, start, end));
    return clips.back().get();
  }

  IMontageClip* GetFocusedClip(bool) const override { return focusedClip; }
  int GetFocusedTrack() const override { return focusedTrack; }
  IMontageClip* FindClipById(int id) const override
  {
    // Id 0 never matches, so it can stand for no clip.
    for (const auto& clip : clips)
      if (id != 0 && clip->id == id)
        return clip.get();
    return nullptr;
  }
  // The searches walk the clips in list order; an exact bound returns at once.
  IMontageClip* FindClipStartingAtOrAfter(int clipType, frame_t position, int track) const override
  {
    TTestClip* best = nullptr;
    for (TTestClip* c : Candidates(clipType, track))
      if (c->start == position)
        return c;
      else if (c->start > position && (!best || c->start < best->start))
        best = c;
    return best;
  }
  IMontageClip* FindClipStartingAtOrBefore(int clipType, frame_t position, int track) const override
  {
    TTestClip* best = nullptr;
    for (TTestClip* c : Candidates(clipType, track))
      if (c->start == position)
        return c;
      else if (c->start < position && (!best || c->start > best->start))
        best = c;
    return best;
  }
  IMontageClip* FindClipEndingBefore(int clipType, frame_t position, int track) const override
  {
    // Compares the frame after the end: for a clip from 0 to 499, position 500 is an exact hit. A
    // clip that runs past the position is passed over.
    TTestClip* best = nullptr;
    for (TTestClip* c : Candidates(clipType, track))
      if (c->end + 1 == position)
        return c;
      else if (c->end < position && (!best || c->end > best->end))
        best = c;
    return best;
  }
  IMontageClip* FindClipEndingAtOrAfter(int clipType, frame_t position) const override
  {
    TTestClip* best = nullptr;
    // The -1 searches all tracks. A clip ending right before the position counts too: with
    // position 500, an end of 499 is returned at once. Among equal later ends the first in the
    // list wins.
    for (TTestClip* c : Candidates(clipType, -1))
      if (c->end + 1 == position)
        return c;
      else if (c->end + 1 > position && (!best || c->end < best->end))
        best = c;
    return best;
  }
  void CollectClipsAt(frame_t position, QList<IMontageClip*>& found) const override
  {
    for (const auto& clip : clips)
      if (clip->start <= position && position <= clip->end)
        found.append(clip.get());
  }

  ERippleMode GetRippleMode() const override { return rippleMode; }
  struct TAddFiles
  {
    TFileNameList files;
    frame_t position;
    int track;
    ERippleMode rippleMode;
    bool addAppendGap;
    bool suppressFades;
  };
  TResult<bool> AddFilesAt(const TFileNameList& files, frame_t position, int track, ERippleMode ripple,
                           bool addAppendGap, bool suppressFades) override
  {
    // The braces fill TAddFiles by position, so its fields must keep the order used here.
    added.push_back({files, position, track, ripple, addAppendGap, suppressFades});
    return true;
  }

  std::vector<std::unique_ptr<TTestClip>> clips;
  IMontageClip* focusedClip = nullptr;
  int focusedTrack = -1;
  ERippleMode rippleMode = ERippleMode::kOff;
  std::vector<TAddFiles> added;

private:
  // The clips of the type and track (-1: any) in list order.
  std::vector<TTestClip*> Candidates(int clipType, int track) const
  {
    std::vector<TTestClip*> found;
    for (const auto& clip : clips)
      if ((clipType < 0 || clip->type == clipType) && (track < 0 || clip->track == track))
        found.push_back(clip.get());
    return found;
  }
};
