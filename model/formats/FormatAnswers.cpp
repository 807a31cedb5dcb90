#include "model/formats/FormatAnswers.h"

#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/RecentAudioFileFormats.h"

void InstallFormatAnswers()
{
  InstallAudioFormats();
  RegisterFioFormatRecords();
  RegisterRecentFormats();
}

void RemoveFormatAnswers()
{
  // Only registrations: the format records and recent formats end with the
  // global objects.
}
