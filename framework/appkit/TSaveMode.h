#pragma once

#include <QString>

// The context of a save made while closing (0: none); it is passed on and
// does not change how a document is written.
using BExitContext = int;
// Whether a save under a new name may offer to write a copy instead.
using BSaveAsCanSaveCopy = bool;

// How a document is being saved: the kind, a text that describes the save to
// the user (for example "Left Channel") and the channel to save (0 or less:
// the whole document, 1 the left channel, 2 the right channel). A save may
// change the kind, for example a save as that becomes a save of a copy.
struct TSaveMode
{
  enum ESaveMode
  {
    kSave = 1,     // under the current name
    kSaveAs = 2,   // under a new name, which the document then takes
    kSaveCopy = 4, // a copy under a new name; the document keeps its name
    kExport = 7,   // a copy written by an encoder chosen for the occasion
  };

  TSaveMode() = default;
  TSaveMode(int kind, const QString& text = QString(), int channel = 0)
      : kind(kind), text(text), channel(channel)
  {
  }

  // Whether a successful save gives the document the written name.
  bool TakesName() const { return kind == kSave || kind == kSaveAs; }

  int kind = kSave;
  QString text;
  int channel = 0;
  // The caller goes on without waiting for the write: a document that can
  // write in the background locks itself until it is done and then tells
  // the outcome through SignalBackgroundSaveFinished.
  bool background = false;
};
