/*
 * Answers the recording hook with the recorder's file name, fetched anew on each call.
 */
#include "engine/devices/WaveRecordingAnswer.h"

#include "engine/devices/TRecorderState.h"

TFileName TWaveRecordingAnswer::GetCurrentRecordingFile() const
{
  return TFileName(GetRecordedFileName());
}
