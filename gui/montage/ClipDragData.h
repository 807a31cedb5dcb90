#pragma once

// Clips dragged inside the program carry the format
// "application/MontageDropableItem": an item kind and which clip of which
// montage. The bytes name the montage by a token of this process and the
// clip by its id, never by address, so a drop after the clip or its montage
// went finds nothing instead of freed memory; the token means nothing to
// another process. A drag from the track area also carries the clip's audio
// as an audio range and its file as a URL for windows and programs that do
// not know clips.

#include "model/audio/AudioTypes.h"

#include <QMimeData>
#include <QString>

#include <memory>

class QWidget;
class TClip;
class TMontage;

// The kinds of dragged items.
enum class EDropItemKind : int
{
  kAudioObject = 0,
  kClip = 2,
  kClipSelectionPart = 3,
  kFileNames = 4,
  kText = 9
};

const QString& ClipDragFormat();

// The drag data of a clip from the track area (source), with its audio
// range and file; the kind tells the whole clip from the part of it under
// its montage's time selection.
std::unique_ptr<QMimeData> MakeClipDragData(QWidget* source, TClip& clip,
                                            EDropItemKind kind = EDropItemKind::kClip);
// The part of the clip under its montage's time selection, in montage
// frames (empty: none).
TFrameRange ClipSelectionPart(const TClip& clip);
// Only the item (the CD window's form): no audio range, no URL.
std::unique_ptr<QMimeData> MakeClipItemData(TClip& clip, EDropItemKind kind);

// What a clip drag carries, resolved again in this process.
struct TDroppedClip
{
  EDropItemKind kind = EDropItemKind::kClip;
  TMontage* montage = nullptr;
  TClip* clip = nullptr;
};
// The clip of the data; none when the data is not a clip drag of this
// process or the clip is gone.
TDroppedClip ReadClipDragData(const QMimeData* data);

// Opens the clip's audio file in the audio-file editor with the part under
// the montage's time selection selected and the cursor at the montage's.
void OpenClipSource(TClip& clip);
