#pragma once
// Reading ID3v2 tags of the versions 2.2, 2.3 and 2.4 out of any bytes (an
// ID3v2 chunk, the first bytes of an MP3 file, several tags in a row) into
// frame maps. Every size, offset and synchsafe number is checked against the
// bytes of the tag being read: damage stops reading of that tag, keeps the
// frames before it and leaves later tags readable. Works on values; any thread.
#include "model/metadata/tags/TId3FrameMap.h"

#include <QByteArray>
#include <QList>

// True when a complete tag starts at `data` within `available` bytes;
// `wholeLength` (optional) gets the tag size plus 10. A tag that runs past
// the bytes gives one warning on the audio file format log.
bool CheckId3v2Header(const char* data, qint64 available, qint64* wholeLength = nullptr);
// The whole tags found in the bytes, in their order. An ID3v1 record ("TAG"
// with 128 bytes left) is jumped over, never searched.
QList<QByteArray> FindId3v2Tags(const QByteArray& bytes);
QByteArray CollectId3v2Tags(const QByteArray& bytes);
// FF 00 → FF, scanning on behind the pair, so FF 00 00 → FF 00.
QByteArray RemoveUnsynchronisation(const QByteArray& bytes);
// Every frame of every tag, as ID3v2.3 ids and plain payloads: ID3v2.2
// frames converted, unsynchronisation reversed, extra frame header bytes
// dropped and compressed frames inflated. Encrypted frames and frames that
// do not inflate are left out with a warning, because they cannot be written
// back as they were.
TId3FrameMap ReadId3v2Frames(const QByteArray& bytes);
// Sorts frames into the listed (known), the handled ("USLT", "APIC") and all
// other frames, adding to what the maps hold.
void SplitId3v2Frames(const TId3FrameMap& frames, TId3FrameMap& known, TId3FrameMap& special,
                      TId3FrameMap& other);
