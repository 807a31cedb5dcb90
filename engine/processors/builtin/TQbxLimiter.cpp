#include "engine/processors/builtin/TQbxLimiter.h"

#include <algorithm>

TQbxLimiter::TQbxLimiter(QbxHostCallback host) : AudioEffectX(host, kProgramCount, kParameterCount)
{
  setInputCount(1);
  setOutputCount(2);
}

void TQbxLimiter::processFloat(float** inputs, float** outputs, std::int32_t frames)
{
  if (frames <= 0)
    return;
  const float* input = inputs[0];
  for (std::int32_t channel = 0; channel < m_effect.outputCount; ++channel)
    if (outputs[channel] != input)
      std::copy(input, input + frames, outputs[channel]);
}

AEffect* QbxLimiterMain(QbxHostCallback host)
{
  if (!host || host(nullptr, QbxHostRequest::kVersion, 0, 0, nullptr, 0) == 0)
    return nullptr;
  return (new TQbxLimiter(host))->getDescriptor();
}
