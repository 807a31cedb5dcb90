#pragma once
// The loudness of written files, measured by Loudness and TruePeak.
#include "model/document/WrittenLoudnessMeter.h"

class TWrittenLoudnessMeterAnswer : public IWrittenLoudnessMeterHook
{
public:
  std::unique_ptr<IWrittenLoudnessMeter> CreateMeter(double sampleRate, int channels) const override;
};
