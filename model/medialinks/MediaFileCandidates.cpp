/*
 * Makes a candidate record by one of three routes: media other than audio are recorded unread,
 * "mon" files go to the montage service, and the rest are opened as audio.
 */
#include "model/medialinks/MediaFileCandidates.h"

#include "model/file/TAudioFile.h"
#include "model/medialinks/MontageSamplePatternHook.h"

std::optional<TMediaFileInfo> MakeCandidate(const TMediaFileLink& link, const TFileName& name)
{
  if (!link.reference.IsAudio())
    return TMediaFileInfo(name, link.reference.type, TSamplePattern());
  TSamplePattern pattern;
  if (name.HasExtension(QStringLiteral("mon"))) {
    if (!g_montageSamplePatterns->ReadSamplePatternFromFile(name, pattern))
      return std::nullopt;
    return TMediaFileInfo(name, link.reference.type, pattern);
  }
  // A damaged, unreadable or unknown file is no candidate; nothing to tell.
  bool notRecognised = false;
  const TStatus read = ResultOf(QString(), [&] {
    TAudioFile file(nullptr);
    file.Open(name, false, nullptr, nullptr, 0, nullptr, nullptr, &notRecognised);
    pattern = static_cast<const TSamplePattern&>(file);
  });
  // The flag is tested beside the status, so a file that opens without an error but is not
  // recognised is refused too.
  if (!read || notRecognised)
    return std::nullopt;
  return TMediaFileInfo(name, link.reference.type, pattern);
}
