#pragma once

#include "foundation/base/files/FNFileSystem.h"

#include <cstdint>

class FMessage;

// Carries the native file system's changes through the messenger: each
// change is posted as a "PathChanged" message with the change as its
// attribute "change", and handed to the file system's listeners when the
// messenger delivers it, on the thread that drives the messenger. The file
// layer cannot read messages, so this receiver stands in for it.
namespace FileChangeMessages {

inline constexpr const char* kMessageId = "PathChanged";
inline constexpr const char* kChangeAttribute = "change";

// Routing through the messenger, on while the base library runs: starting
// connects the file system's changes here; stopping lets them go
// unannounced again and drops the ones not delivered yet.
void start();
void stop();
// 1 for a "PathChanged" message with a change, which is then delivered.
std::intptr_t handle(FMessage* message);

} // namespace FileChangeMessages
