/*
 * Converts a whole document by building a converter for its channels and length, wrapping it in
 * TConverterBlocks and passing that as the callback of one request over all frames.
 */
#include "engine/offline/SampleRateConversion.h"

#include "engine/offline/ConverterBlocks.h"
#include "model/document/TRangeProcessing.h"
#include "model/document/TWave.h"
#include "model/document/TWaveRangeProcessing.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <QCoreApplication>

TStatus ConvertWaveSampleRate(TWave& document, int rate, int quality)
{
  // Tested before the limits, so a file whose own rate lies outside them still succeeds when asked
  // for that rate.
  if (document.GetLength() <= 0 || rate == document.GetSampleRate())
    return {};
  if (rate < kLowestConversionRate || rate > kHighestConversionRate)
    return TError{QCoreApplication::translate("TWave", "The sample rate must lie between %1 and %2 Hz.")
                      .arg(kLowestConversionRate)
                      .arg(kHighestConversionRate)};
  if (TStatus free = document.CanStartProcessing(); !free)
    return free;
  const int channels = document.GetChannelCount();
  int leadIn = 0;
  TConverterBlocks blocks(std::make_unique<TSampleRateConverter>(
      channels, document.GetLength(), document.GetSampleRate(), leadIn, quality, double(rate)));
  TAudioFileFormatConfig format(document.GetSamplePattern(), true);
  // The new rate is set in the format here and again in the request below; the two must agree.
  format.SetSampleRate(rate);
  TRangeProcessing request;
  request.format = &format;
  request.channels = TChannelSet(channels, document.GetChannelMask(), 0, 0);
  request.first = 0;
  request.last = document.GetLength() - 1;
  // The converter's constructor was given leadIn above, so the converter has to be built before
  // the margin is taken from it.
  request.margin = leadIn;
  request.callback = &TConverterBlocks::ProcessBlock;
  request.user = &blocks;
  request.outputRate = rate;
  request.progressText = QCoreApplication::translate("TWave", "Resample");
  request.recordUndo = true;
  return TWaveRangeProcessing::ProcessRangeToFile(document, request);
}
