#pragma once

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

// Routes the native file system's changes through the messenger.
void install();
void uninstall();
// 1 for a "PathChanged" message with a change, which is then delivered.
std::intptr_t handle(FMessage* message);

} // namespace FileChangeMessages
