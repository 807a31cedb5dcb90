#include "engine/processors/loudness/LoudnessAnswers.h"

#include "engine/processors/loudness/TruePeakMeterAnswer.h"

void InstallLoudnessAnswers()
{
  static TTruePeakMeterAnswer truePeakMeters;
  g_truePeakMeterHook.Install(&truePeakMeters);
}

void RemoveLoudnessAnswers()
{
  g_truePeakMeterHook.Install(nullptr);
}
