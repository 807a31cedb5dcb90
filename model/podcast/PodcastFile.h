#pragma once

// The ".pdc" file: a binary tagged stream with the header
// "Kv Podcast 1.000a" holding the podcast's data in the section "cda".

#include "foundation/core/TFileName.h"
#include "foundation/core/TResult.h"

#include <QByteArray>

#include <memory>

class TPodcast;

inline constexpr char kPodcastFileHeader[] = "Kv Podcast 1.000a";

QByteArray PodcastFileBytes(const TPodcast& podcast);
// Writes the file through a temporary beside it, so that a failed save
// leaves the old file as it was.
TResult<void> WritePodcastFile(const TPodcast& podcast, const QString& fileName);
// A file that cannot be opened, is damaged or is not a podcast file answers
// an error that names the file and the cause.
TResult<std::unique_ptr<TPodcast>> ReadPodcastFile(const TFileName& file);
TResult<std::unique_ptr<TPodcast>> ReadPodcastBytes(const QByteArray& bytes, const TFileName& file);
