#pragma once

// How the montage reader asks the user for replacements of the plug-ins its
// first reading did not find (IInteraction::EditSettings): the answer above
// shows them with where they are used and fills in the substitutions.
// Confirmed: the reader reads the montage again and applies them; declined:
// the opening is cancelled. Main thread.

#include "framework/appkit/IInteraction.h"
#include "model/montage/TMontageReadingContext.h"

class TMissingPluginsRequest : public TSettingsRequest
{
public:
  TMissingPluginsRequest(const TFileName& montageFile,
                         const QHash<QByteArray, TMontageMissingPlugin>& missing,
                         QHash<QByteArray, TPluginRef>& substitutions)
      : montageFile(montageFile), missing(missing), substitutions(substitutions)
  {
  }
  const TFileName& montageFile;
  const QHash<QByteArray, TMontageMissingPlugin>& missing;
  // Missing key -> replacement (the empty identity: none chosen).
  QHash<QByteArray, TPluginRef>& substitutions;
};
