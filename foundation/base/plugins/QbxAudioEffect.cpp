/*
 * Answers questions about speaker layout and sample format for audio processors, finding buses
 * through Component's lists.
 */
#include "foundation/base/plugins/QbxAudioEffect.h"

namespace Qbx {

ResultCode AudioEffect::getBusArrangement(BusDirection direction, std::int32_t index,
                                          SpeakerArrangement& arrangement)
{
  auto* audioBus = FCast<AudioBus>(bus(kAudio, direction, index));
  // On failure the caller's arrangement keeps its old value.
  if (!audioBus)
    return resultFalse;
  arrangement = audioBus->arrangement();
  return resultOk;
}

ResultCode AudioEffect::canProcessSampleSize(std::int32_t symbolicSampleSize)
{
  return symbolicSampleSize == kSample32 ? resultOk : resultFalse;
}

} // namespace Qbx
