#pragma once

#include <atomic>
#include <cstdint>

// Stream preparations of the streaming engine, read by the device engine's
// message handler: while one runs, or within 7000 ms of the last one's
// start, device resets and arrivals are taken as part of it.
std::atomic<int>& PreparationsInProgress();
// Milliseconds (GetMacMilliseconds) when the last preparation began; 0 before any.
std::atomic<std::int64_t>& LastPreparationTime();
inline constexpr std::int64_t kPreparationQuietMs = 7000;
// No preparation runs and none began in the last 7000 ms.
bool OutsideStreamPreparation();
