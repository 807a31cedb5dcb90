/*
 * Gives the recorded file's name, wrapped in a TFileName.
 */
#include "device/WaveRecordingAnswer.h"

#include "device/TRecorderState.h"

TFileName TWaveRecordingAnswer::GetCurrentRecordingFile() const
{
  return TFileName(GetRecordedFileName());
}
