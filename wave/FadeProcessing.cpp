/*
 * Fades a range of a document's frames in or out. TWave::Fade checks channels and range, describes
 * the fade in a local TFadeState and passes ProcessRangeToFile a request that points at it.
 * FadeBlockCallback gets that state back through its user pointer and runs ApplyFade on each
 * block.
 */
#include "wave/FadeProcessing.h"

#include "audio/formats/EChannelMode.h"
#include "audio/formats/TAudioFileFormatConfig.h"
#include "wave/TRangeProcessing.h"
#include "wave/TWave.h"

#include <QCoreApplication>

#include <bit>

int FadeBlockCallback(void* user, TSampleBlock& input, TSampleBlock& output, int callFlag)
{
  auto& state = *static_cast<TFadeState*>(user);
  // A fade holds back no frames, so there is nothing to flush at the end.
  if (callFlag == TSampleBlock::kEndOfInput)
    return TSampleBlock::kDone;
  if (input.frameCount == 0)
    return TSampleBlock::kOutputReady;
  if (!output.Resize(input.channelCount, input.frameCount))
    return TSampleBlock::kFailed;
  ApplyFade(state, input.channels.data(), output.channels.data(), input.channelCount, input.frameCount);
  output.frameCount = input.frameCount;
  return TSampleBlock::kOutputReady;
}

bool TWave::Fade(TWave& document, QWidget* parent, quint64 channelMask, frame_t first, frame_t last,
                 bool fadeIn, qint32 shape, int midSideMode, bool recordUndo)
{
  // A shape of -1 means the last shape for this direction.
  if (shape == -1)
    shape = LastFadeShape(fadeIn);
  const quint64 mask = channelMask & document.GetChannelMask();
  if (mask == 0 || last < first)
    return false;

  TFadeState state;
  // Both ends are inclusive: 100 to 199 gives 100 frames.
  state.length = last - first + 1;
  state.position = 0;
  state.shape = shape;
  state.fadeIn = fadeIn;

  TAudioFileFormatConfig format(document.GetSamplePattern(), true);
  const int channels = std::popcount(mask);
  if (channels == 1)
    format.SetChannelMode(kChannelModeMonoMix);

  // The request keeps only the addresses of format and state, which are valid until Fade returns.
  TRangeProcessing request;
  request.parent = parent;
  request.format = &format;
  request.channels = TChannelSet(channels, mask, 0, 0);
  request.first = first;
  request.last = last;
  request.callback = &FadeBlockCallback;
  request.user = &state;
  request.progressText = fadeIn ? QCoreApplication::translate("TWave", "Fade In")
                                : QCoreApplication::translate("TWave", "Fade Out");
  request.readMode = midSideMode;
  request.recordUndo = recordUndo;
  return ProcessRangeToFile(document, request);
}
