/*
 * Finds a speaker's channel by counting lower arrangement bits: arrangement 1011 and speaker 1000
 * (binary) give index 2.
 */
#include "foundation/base/SpeakerArrangement.h"

#include <bit>

ResultCode SpeakerIndexInArrangement(SpeakerArrangement arrangement, Speaker speaker, std::int32_t& index)
{
  if (speaker == 0 || (arrangement & speaker) != speaker) {
    index = -1;
    return resultFalse;
  }
  Speaker lowest = speaker & (~speaker + 1);
  index = std::popcount(arrangement & (lowest - 1));
  return resultOk;
}
