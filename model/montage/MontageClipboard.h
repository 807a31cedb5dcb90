#pragma once

// The montage's clipboard commands. Two clipboards of the program take
// part: the montage clipboard, a montage copy holding the clips last copied
// or cut in any montage, and the audio clipboard's record of the audio range
// last copied (from an audio-file editor or from a clip), whose audio is
// pasted as a new clip. Every change is one undo step.

#include "foundation/core/TOperation.h"
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"

#include <QObject>
#include <QPointer>

class TClip;
class TMontage;
class TWave;

// Where the audio clipboard's audio came from: a range of an open audio
// document with its channels.
struct TAudioRangeInfo
{
  QPointer<TWave> document;
  TFrameRange range;
  quint64 channels = 0;
  bool IsEmpty() const { return document.isNull() || range.IsEmpty(); }
};

class TMontageClipboard : public QObject
{
  Q_OBJECT
public:
  static TMontageClipboard& Instance();
  // Follows the audio clipboard's record from now on (at start-up).
  void FollowAudioClipboard();

  const TMontage* Copy() const;
  const TAudioRangeInfo& AudioRange() const { return m_audio; }
  void Clear();

signals:
  // The montage clipboard changed: whether pasting is possible may have too.
  void SignalMontageClipboardEvent();

private:
  friend void CopyClipsToClipboard(TMontage& montage, int copyMode);
  TMontageClipboard() = default;
  ~TMontageClipboard() override;

  // A document of its own, which closing every document may delete.
  QPointer<QObject> m_copy;
  TAudioRangeInfo m_audio;
  bool m_following = false;
};

// Copies the selected clips (kCopySelectedClips) or the focused clip
// (kCopyFocusedClip) to the montage clipboard; a single audio clip's source
// range goes to the audio clipboard too.
void CopyClipsToClipboard(TMontage& montage, int copyMode);
void CopyFocusedClip(TMontage& montage);
TSubmitResult CutActiveClip(TMontage& montage);
TSubmitResult CutSelectedClips(TMontage& montage);
// Deleting two or more clips asks first when asked to; cancelled when the
// user declined, refused when every selected clip is locked.
TSubmitResult DeleteSelectedClips(TMontage& montage, bool ask);
// The range (clamped to the clip, written back) of the clip's source to the
// audio clipboard; false when nothing is left of it or its file is not open.
bool CopyClipRangeToAudioClipboard(TMontage& montage, TClip& clip, TFrameRange& range);
// Copies the range and, when a track is in the time selection, erases it
// from the clip's track with the montage's ripple mode; a copy that could
// not be made erases nothing.
[[nodiscard]] TSubmitResult CutClipRange(TMontage& montage, TClip& clip, const TFrameRange& range);
// The audio clipboard's range as a new clip at the position (a stereo range
// on a linked mono pair as two clips, one step), else the montage
// clipboard's clips. Refusals carry the text for the user.
TStatus PasteInMontage(TMontage& montage, int track, frame_t position);
TStatus PasteClips(TMontage& montage, const TMontage& copy, frame_t position, int track, bool keepGap);
bool CanPasteInMontage();
