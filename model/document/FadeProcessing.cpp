/*
 * Connects the fade calculation to range processing. Fade sets up a state for the whole range, and
 * the callback applies it block by block; the state's position carries the fade from one block to
 * the next, so blocks must arrive in order.
 */
#include "model/document/FadeProcessing.h"

#include "model/document/InPlaceProcessing.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSampleRewriting.h"

#include <QCoreApplication>

int FadeBlockCallback(void* user, TSampleBlock& input, TSampleBlock& output, int callFlag)
{
  auto& state = *static_cast<TFadeState*>(user);
  if (callFlag == TSampleBlock::kEndOfInput)
    return TSampleBlock::kDone;
  // An empty block produces nothing and leaves the fade position where it was.
  if (input.frameCount == 0)
    return TSampleBlock::kOutputReady;
  if (!output.Resize(input.channelCount, input.frameCount))
    return TSampleBlock::kFailed;
  ApplyFade(state, input.channels.data(), output.channels.data(), input.channelCount, input.frameCount);
  output.frameCount = input.frameCount;
  return TSampleBlock::kOutputReady;
}

TStatus TWaveSampleRewriting::Fade(TWave& document, quint64 channelMask, frame_t first, frame_t last,
                                   bool fadeIn, qint32 shape, int midSideMode, bool recordUndo)
{
  // -1 stands for the shape last stored for this direction; the shape used here is not stored in
  // turn.
  if (shape == -1)
    shape = LastFadeShape(fadeIn);
  TFadeState state;
  // Both ends are included: frames 0 to 99 make a length of 100.
  state.length = last - first + 1;
  state.position = 0;
  state.shape = shape;
  state.fadeIn = fadeIn;
  return ProcessRangeInPlace(document, channelMask, first, last, &FadeBlockCallback, &state,
                             fadeIn ? QCoreApplication::translate("TWave", "Fade In")
                                    : QCoreApplication::translate("TWave", "Fade Out"),
                             midSideMode, recordUndo);
}
