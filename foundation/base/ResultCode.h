#pragma once

#include <cstdint>

// The result of every interface operation that can fail. The values cross the
// plug-in boundary and never change.
//
// Error policy of the base library: interface operations answer a result
// code and never throw; helpers that can fail answer false or null; no
// exception leaves a thread body or crosses the plug-in boundary.
using ResultCode = std::int32_t;

inline constexpr ResultCode resultOk = 0;              // success; also "yes"
inline constexpr ResultCode resultFalse = 1;           // nothing done; also "no"
inline constexpr ResultCode resultInvalidArgument = 2; // index or id out of range
inline constexpr ResultCode resultNotImplemented = 3;  // the object lacks the operation
inline constexpr ResultCode resultRefused = 4;         // not possible in the present state
inline constexpr ResultCode resultNotInitialized = 5;  // the object is not set up yet
inline constexpr ResultCode resultNoInterface = -1;    // queryInterface does not know the id
