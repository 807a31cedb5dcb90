#pragma once
// Edits of an audio-file document that compute new samples. Each is one
// undo step over the range of the channels in the mask (bit 0 the first
// channel); a busy document is refused (the refusal returned), and a failure
// is thrown after the document was put back. Edit mode 1 is the Mid/Side
// display (read as mid and side, written back as left and right).
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"

#include <vector>

class TWave;
struct TRedrawPoint;

class TWaveSampleRewriting
{
public:
  // Fades the range of the channels in or out; shape -1 is the last shape
  // chosen for the direction (FadeProcessing.cpp).
  static TStatus Fade(TWave& document, quint64 channelMask, frame_t first, frame_t last, bool fadeIn,
                      qint32 shape, int midSideMode, bool recordUndo);
  // Multiplies the range of the channels by the linear gain, unclipped, as
  // one undo step "Change gain" ("Silence" for a gain of 0) (TWaveGain.cpp).
  static TStatus ChangeGain(TWave& document, quint64 channelMask, frame_t first, frame_t last,
                            int midSideMode, float gain);
  // Each is one undo step over the range of the channels in the mask (bit 0
  // the first channel); a busy document is refused (the refusal returned),
  // and a failure is thrown after the document was put back. Edit mode 1 is the
  // Mid/Side display (read as mid and side, written back as left and right).
  // Reverses start ... end; a single frame is left alone (no step).
  static TStatus Reverse(TWave& document, quint64 channelMask, frame_t start, frame_t end, bool recordUndo);
  // The points (in increasing position order) joined by straight lines
  // replace the samples from the first point to the last one in the channel
  // of the mode (ERedrawChannels; negative: every channel); the other
  // channels keep theirs. Always recorded as "Redraw samples".
  static TStatus RedrawSamples(TWave& document, const TRedrawPoint* points, int count, int channelMode);
  static TStatus InvertPhase(TWave& document, quint64 channelMask, frame_t start, frame_t end, int editMode,
                             bool recordUndo);
  // The mean of each processed channel over the range: first and second,
  // and every one (in mask order, at least two) into offsets when given.
  // Not numbers over an empty range; a failed or cancelled read is returned.
  static TStatus MeasureDcOffset(TWave& document, quint64 channelMask, frame_t start, frame_t end,
                                 float& first, float& second, int editMode,
                                 std::vector<float>* offsets = nullptr);
  // Subtracts each processed channel's offset; always recorded.
  static TStatus RemoveDcOffset(TWave& document, quint64 channelMask, frame_t start, frame_t end,
                                int editMode, float first, float second);
  static TStatus RemoveDcOffset(TWave& document, quint64 channelMask, frame_t start, frame_t end,
                                int editMode, std::vector<float> offsets);
};
