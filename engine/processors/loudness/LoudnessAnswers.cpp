/*
 * Gives the true peak and written loudness hooks their answers and takes them away again; the
 * answers are function-local statics, made at the first install and kept after removal, so
 * installing again reuses them.
 */
#include "engine/processors/loudness/LoudnessAnswers.h"

#include "engine/processors/loudness/TruePeakMeterAnswer.h"
#include "engine/processors/loudness/WrittenLoudnessMeterAnswer.h"

void InstallLoudnessAnswers()
{
  static TTruePeakMeterAnswer truePeakMeters;
  g_truePeakMeterHook.Install(&truePeakMeters);
  static TWrittenLoudnessMeterAnswer writtenLoudness;
  g_writtenLoudnessMeterHook.Install(&writtenLoudness);
}

void RemoveLoudnessAnswers()
{
  g_truePeakMeterHook.Install(nullptr);
  g_writtenLoudnessMeterHook.Install(nullptr);
}
