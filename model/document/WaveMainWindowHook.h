#pragma once
// What the audio-file document asks of the main window when one of its
// views becomes or stops being the active one: the command registry whose
// states follow the document, the time format the rulers switch to and the
// transport bar. The workspace installs the answer; until then there is no
// registry and the rest does nothing.
#include "foundation/base/THook.h"

class QObject;
class TActionRegistry;
class TWave;

class IWaveMainWindowHook
{
public:
  virtual ~IWaveMainWindowHook() = default;
  // The main window's command registry; null while there is no main window.
  virtual TActionRegistry* GetMainRegistry() const;
  // Announces the time format that applies to the document, when the main
  // window has one for it.
  virtual void AnnounceTimeFormat(const TWave& document) {}
  // The object whose SignalUpdatedAudioClipboard() tells of a new audio
  // clipboard: the program-wide notices.
  virtual QObject* GetClipboardNotifier() const;
  // The main window's transport bar, whose connections from the document
  // end with the document's active view; null without one.
  virtual QObject* GetTransportBar() const { return nullptr; }
  // The active view changed.
  virtual void ViewChanged() {}
  // The document's metadata changed (a save read it back from the file):
  // the main window tells its panels when the document's view is active.
  virtual void AnnounceMetadataChanged(const TWave& document) {}
};

// Installed from app/wiring; tests override it with TScopedHook. Main thread.
extern THook<IWaveMainWindowHook> g_waveMainWindowHook;
