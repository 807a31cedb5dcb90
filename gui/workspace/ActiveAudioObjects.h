#pragma once

#include "model/audio/AudioObjectHooks.h"

// The documents behind the views the application activated, by kind: the
// document signalers keep the active and the last view of each kind, and
// these are their documents. What the transport, the navigation commands
// and the markers window act on.
class TActiveAudioObjects : public IAudioObjectRegistryHook
{
public:
  TAudioObject* GetActiveDocument(int kind) const override;
  TAudioObject* GetLastDocument(int kind) const override;
};

// What a document asks of the views that show it: the remote controller
// moves the cursor of its current view, cursor steps run the main window's
// cursor commands, and a modal dialog over the workspace blocks what a stop
// would do to the cursor.
class TAudioObjectViews : public IAudioViewHook
{
public:
  void MoveCursorByController(TAudioObject& document, int direction, int unit, double amount) override;
  void StepCursor(TAudioObject& document, bool forwards) override;
  bool IsWorkspaceBlocking() const override;
};
