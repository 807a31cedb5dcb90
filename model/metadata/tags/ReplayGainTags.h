#pragma once
// ReplayGain values in an ID3v2 tag that is already written: the tag carries
// two "TXXX" placeholders of fixed length (ISO-8859-1, 32 bytes each with
// description and value), which are overwritten with the measured values
// without changing any length, so that the tag can go back over its old
// bytes. Works on values; any thread (file completion runs on the rendering
// thread).
#include "model/metadata/tags/TId3Tag.h"

#include <QByteArray>
#include <span>

// The loudness values of a rendered file: index 2 gives the track gain,
// index 5 the maximum true peak in dB; this value means "not measured".
constexpr float kLoudnessNotMeasured = -1000.0f;

// Replaces every placeholder pair in the bytes (one tag, joined tags or an
// "id3 " chunk's content). A value that was not measured is blanked with
// zeros, so that readers see an empty value rather than a made-up one.
void PatchReplayGainTags(QByteArray& tagBytes, std::span<const float, 6> loudness);

// Puts the two placeholders into the tag, in place of any ReplayGain track
// frames it holds, for a file whose ReplayGain values are patched in later.
void AddReplayGainPlaceholders(TId3Tag& tag);
