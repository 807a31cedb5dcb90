#pragma once
// The save dialog of audio files, which lives with the dialogs above the
// document. The neutral answer lets the selector run its plain file dialog.
// Main thread.
#include "foundation/base/THook.h"

#include <QString>

class TFileSelector;
class TWave;
struct TSaveMode;

class ISaveAsDialogHook
{
public:
  virtual ~ISaveAsDialogHook() = default;
  // Lets the user choose name and format for the document; false when cancelled.
  virtual bool SelectNameAndFormat(TWave& document, TFileSelector& selector, const QString& extension,
                                   TSaveMode& mode, bool canSaveCopy);
};
extern THook<ISaveAsDialogHook> g_saveAsDialogHook;
