// Mixing the two channels of a stereo range down to one: their sum, or the
// left less the right, scaled so that the result cannot clip. A first pass
// measures the peak of the mix, the second writes it.

#include "foundation/core/TException.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TProject.h"
#include "model/document/TRangeProcessing.h"
#include "model/document/TWave.h"
#include "model/document/TWaveRangeProcessing.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

// Carries the mix through both passes. The peak and gain found in the first must survive into the
// second, so one state serves exactly one run.
struct TMergeState
{
  TSampleBlock own;
  float peak = 0;
  float gain = 1.0f;
  bool measured = false;
  bool subtract = false;
};

// Called block by block, with an end-of-input call closing each pass. While measured is false,
// blocks only raise the peak and produce no output; afterwards they are mixed, scaled and handed
// out. Only input channels 0 and 1 are read, so the caller has to guarantee two.
int MergeBlock(void* user, TSampleBlock& input, TSampleBlock& output, int callFlag)
{
  auto& state = *static_cast<TMergeState*>(user);
  const int n = input.frameCount;
  auto mixed = [&](int i) {
    const float left = input.channels[0][i];
    const float right = input.channels[1][i];
    return state.subtract ? left - right : left + right;
  };
  if (!state.measured) {
    if (callFlag == TSampleBlock::kEndOfInput) {
      // Only a mix above full scale is turned down. Left 0.9 and right 0.7 sum to 1.6, giving a
      // gain of 0.625 and a result of 1.0. A peak of 0.5 keeps the gain at 1, and silence never
      // leads to a division by zero.
      if (state.peak > 1.0f)
        state.gain = 1.0f / state.peak;
      // Switches the callback to its writing pass; without it the next pass would measure again.
      state.measured = true;
      return TSampleBlock::kAnotherPass;
    }
    for (int i = 0; i < n; ++i)
      state.peak = std::max(state.peak, std::fabs(mixed(i)));
    return TSampleBlock::kConsumed;
  }
  if (callFlag == TSampleBlock::kEndOfInput) {
    output.frameCount = 0;
    return TSampleBlock::kDone;
  }
  // The block is reused between calls and resized only when it is too small or not mono.
  if ((state.own.capacity < n || state.own.channelCount != 1) && !state.own.Resize(1, n))
    return TSampleBlock::kFailed;
  for (int i = 0; i < n; ++i)
    state.own.channels[0][i] = mixed(i) * state.gain;
  state.own.frameCount = n;
  // The modulo maps every output channel to the single mixed one.
  for (int c = 0; c < output.channelCount; ++c)
    std::copy_n(state.own.channels[size_t(c % state.own.channelCount)], n, output.channels[size_t(c)]);
  output.frameCount = n;
  return TSampleBlock::kOutputReady;
}

} // namespace

TResult<TWave*> TWaveRangeProcessing::MergeChannels(TWave& document, frame_t first, frame_t last,
                                                    bool subtract, int finishValue,
                                                    const TFilePlacement& placement)
{
  if (document.GetChannelCount() < 2)
    return TError{
        QCoreApplication::translate("TWave", "Only the two channels of a stereo file can be merged.")};
  TSamplePattern pattern = document.GetSamplePattern();
  // Changes a copy of the pattern, so the new file is mono while the source document keeps its
  // channels. The request still asks for the full channel set as input.
  pattern.ChannelSet().SetChannelCount(1);
  const TAudioFileFormatConfig format(pattern, true);

  TMergeState state;
  state.subtract = subtract;
  TRangeProcessing request;
  request.format = &format;
  request.channels = document.GetSamplePattern().ChannelSet();
  request.first = first;
  // The request holds plain pointers to format, state and created, which are locals of this
  // method. They have to stay in place until ProcessRangeToFile returns.
  request.last = last;
  request.callback = &MergeBlock;
  request.outputChannels = 1;
  request.user = &state;
  request.progressText = QCoreApplication::translate("TWave", "Merging Channels");
  // The new document stays ours until the project shows it.
  request.newDocument = true;
  TWave* created = nullptr;
  request.createdDocument = &created;
  request.finishValue = finishValue;
  request.keepFile = true;
  request.recordUndo = true;
  request.reselect = true;
  if (TStatus merged = ProcessRangeToFile(document, request); !merged)
    return std::move(merged).Error();
  if (!created)
    return TError{QCoreApplication::translate("TWave", "The channels of \"%1\" could not be merged.")
                      .arg(document.GetTitle())};
  // With an invalid placement the document is not inserted, and the caller receives it unshown. If
  // the insertion fails, it is deleted here, as nobody else has taken it over.
  if (placement.IsValid() && !TProject::Instance().InsertDoc(created, TDocManager::kVisible, placement, 1)) {
    created->DeleteSelf();
    return TError{QCoreApplication::translate("TWave", "The merged file could not be opened.")};
  }
  return created;
}
