/*
 * Sets up and runs a block edit whose output replaces a range of the document. ProcessRangeInPlace
 * narrows the mask, has InPlaceRequest fill in format, channels and range, adds the callback and
 * options, and passes the request to TWaveRangeProcessing. The request only points to the format,
 * so the caller's format object must outlive it.
 */
#include "model/document/InPlaceProcessing.h"

#include "model/document/TRangeProcessing.h"
#include "model/document/TWave.h"
#include "model/document/TWaveRangeProcessing.h"
#include "model/formats/EChannelMode.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <bit>

TRangeProcessing InPlaceRequest(const TWave& document, quint64 mask, frame_t first, frame_t last,
                                TAudioFileFormatConfig& format)
{
  format = TAudioFileFormatConfig(document.GetSamplePattern(), true);
  // The channel count is the number of set bits: mask 0b10 gives 1 and selects the mono mode, 0b11
  // gives 2 and leaves the mode alone.
  const int channels = std::popcount(mask);
  if (channels == 1)
    format.SetChannelMode(kChannelModeMonoMix);
  TRangeProcessing request;
  request.format = &format;
  request.channels = TChannelSet(channels, mask, 0, 0);
  request.first = first;
  request.last = last;
  return request;
}

TStatus ProcessRangeInPlace(TWave& document, quint64 channelMask, frame_t first, frame_t last,
                            TBlockCallback callback, void* user, const QString& text, int readMode,
                            bool recordUndo, bool reselect, int margin)
{
  // Channels the document lacks are dropped first, so a mask matching none of them ends in the
  // silent error below.
  const quint64 mask = channelMask & document.GetChannelMask();
  if (mask == 0 || last < first)
    return TError{};
  TAudioFileFormatConfig format(document.GetSamplePattern(), true);
  TRangeProcessing request = InPlaceRequest(document, mask, first, last, format);
  request.margin = margin;
  request.callback = callback;
  request.user = user;
  request.progressText = text;
  request.readMode = readMode;
  request.recordUndo = recordUndo;
  request.reselect = reselect;
  return TWaveRangeProcessing::ProcessRangeToFile(document, request);
}
