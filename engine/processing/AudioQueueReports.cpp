/*
 * Passes an audio chain error on to the registered reporter; six codes carry both values, so 44100
 * and 48000 become "44100 48000", while other codes have an empty detail.
 */
#include "engine/processing/AudioQueueReports.h"

#include "engine/processing/AudioEngineHooks.h"
#include "engine/processing/ElementCodes.h"

void ReportAudioEngineError(int queueId, const QString& pluginName, int code, int value1, int value2)
{
  QString detail;
  switch (code) {
  case kErrorSampleRate:
  case kErrorInputChannels:
  case kErrorOutputChannels:
  case kErrorChannelsHere:
  case kErrorSampleRateHere:
  case kErrorCannotConnect:
    detail = QString::asprintf("%d %d", value1, value2);
    break;
  default:
    break;
  }
  g_audioChainErrors->ErrorTextOfAudioChainCode(queueId, pluginName, code, detail);
}
