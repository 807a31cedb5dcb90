#include "model/medialinks/MediaFileCandidates.h"

#include "model/file/TAudioFile.h"
#include "model/medialinks/MontageSamplePatternHook.h"

std::optional<TMediaFileInfo> MakeCandidate(const TMediaFileLink& link, const TFileName& name)
{
  if (!link.reference.IsAudio())
    return TMediaFileInfo(name, link.reference.type, TSamplePattern());
  TSamplePattern pattern;
  if (name.HasExtension(QStringLiteral("mon"))) {
    if (!g_montageSamplePatternHook->ReadSamplePatternFromFile(name, pattern))
      return std::nullopt;
    return TMediaFileInfo(name, link.reference.type, pattern);
  }
  try {
    TAudioFile file(nullptr);
    bool notRecognised = false;
    file.Open(name, false, nullptr, nullptr, 0, nullptr, nullptr, &notRecognised);
    if (notRecognised)
      return std::nullopt;
    pattern = static_cast<const TSamplePattern&>(file);
  } catch (...) {
    // A damaged, unreadable or unknown file is no candidate; nothing to tell.
    return std::nullopt;
  }
  return TMediaFileInfo(name, link.reference.type, pattern);
}
