#pragma once

// What an audio-file document is saved as: its channels and markers as
// last saved (what a revert goes back to and the change mark compares
// with), the format preset and the file name a save takes (set by an
// encoded save; none when the document goes by its file type), and the
// compressed wave format of the source file. The document owns one and its
// save, revert and title code read and write it.

#include "foundation/core/TFileName.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TVirtualWave.h"

#include <QByteArray>

#include <memory>
#include <vector>

class TAudioFileFormatConfig;

struct TWaveSaveState
{
  std::vector<TVirtualWave> channels;
  TWaveMarkerSequence markers;
  // The format preset of the document's own, which the save and render
  // dialogs propose, and the file name that goes with it.
  std::shared_ptr<TAudioFileFormatConfig> format;
  TFileName name;
  // Empty for plain PCM, and once the document's own writer wrote its file
  // as plain PCM.
  QByteArray compressedFormat;
};
