#pragma once
#include "model/metadata/tags/TId3FrameMap.h"

#include <QByteArray>
#include <QList>

// The in-memory ID3v2 tag: frames as raw payloads under their id, sorted
// into the frames the frame table lists (every listed id present, "TXXX" and
// "WXXX" always with an empty entry in front), the frames edited with their
// own controls (lyrics and the main comment), the pictures in file order,
// and all other frames, carried along unchanged to be written back. It does
// not remember the version or flags of the tag it came from.
struct TId3Tag
{
  TId3FrameMap knownFrames;
  TId3FrameMap specialFrames;
  TId3FrameMap otherFrames;
  QList<QByteArray> pictures;

  TId3Tag() = default;
  // The model of every ID3v2 tag found in the bytes.
  explicit TId3Tag(const QByteArray& bytes);

  // An ID3v2.3 tag of all frames and pictures; empty when nothing is written.
  QByteArray ToBytes() const;
};
