#pragma once

#include "model/medialinks/TMediaFileLink.h"

#include <optional>

// The candidate record of a file for a missing media file: the file's name,
// the link's kind and, for audio media, the sample pattern read from the
// file (a montage file through its header, any other file opened as audio,
// never asking anything). None when an audio file or a montage file cannot
// be read; the cause is not shown, the file is simply no candidate. Other
// media are not opened and keep the default pattern.
// Any thread: the media search calls it from its worker thread.
std::optional<TMediaFileInfo> MakeCandidate(const TMediaFileLink& link, const TFileName& name);
