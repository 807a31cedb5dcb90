#pragma once

#include "foundation/core/TFileName.h"

#include <memory>

class TWaveMemento;

// How an audio file was shown when it was last closed (its memento: zoom,
// part in view, cursor, selection), kept from one run to the next in a
// companion file. With "SaveWaveSettingsInd" the companion lies in the
// user's own memento folder for the audio file's folder, else beside the
// audio file; either way under the audio file's title with its extension
// and ".wvs" added ("take.wav.wvs"), so two files of one title do not share
// one. It is a tagged stream whose section "AudioFileView" holds the
// memento and the size ("siz") and modification time ("mod", ms since the
// epoch) of the audio file it was written for: a file changed since then
// opens as any file does.
//
// Writing is best effort: a folder the program may not write to (or a
// full disk) leaves no companion and shows nothing, and the audio file is
// never touched. Main thread.
class TViewSettingsCompanionFile
{
public:
  static constexpr const char* kExtension = "wvs";

  // Where the companion of the audio file lies under the preferences now;
  // empty for an empty name.
  static TFileName CompanionName(const TFileName& audioFile, bool independentFolder);

  // Writes the memento for the audio file as it is on disk now; false when
  // nothing could be written (the reason is of no use to anyone).
  static bool Write(const TWaveMemento& memento, const TFileName& audioFile, bool independentFolder);
  // The memento kept for the audio file; none when there is no companion,
  // when it is broken or of another kind, or when the audio file changed
  // since it was written.
  static std::shared_ptr<TWaveMemento> Read(const TFileName& audioFile, bool independentFolder);
};
