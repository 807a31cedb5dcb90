#pragma once

#include "foundation/base/ResultCode.h"

#include <cstdint>

// A speaker arrangement of the plug-in standard: one bit per speaker.
using SpeakerArrangement = std::uint64_t;
using Speaker = std::uint64_t;

// The channel index of `speaker` inside `arrangement`: the number of set
// bits below the speaker's bit. resultFalse and -1 when the speaker is not
// part of the arrangement.
ResultCode SpeakerIndexInArrangement(SpeakerArrangement arrangement, Speaker speaker, std::int32_t& index);
