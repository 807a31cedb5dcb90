#pragma once

class QObject;
class QWidget;
class TActionRegistry;
class TTimeFormatNotifier;
class TWave;

// What the views of audio files, with their rulers, scenes and mouse
// actions, ask of the main window above them; its requests go out as the
// signals of TWaveViewWindowSignaler. The views are made by the audio-file
// views' maker, not by the main window, so the main window's
// subsystem sets its answer once from its install function. This base gives
// the answers of no window: the application's registry and clipboard
// notices, nothing covering the views, no crowded tab group, no sequencer
// file, no time formats.
class IWaveViewWindow
{
public:
  virtual ~IWaveViewWindow() = default;
  // The registry of the main window's commands.
  virtual TActionRegistry* GetActionRegistry() const;
  // True while the backstage view covers the main window.
  virtual bool IsBackstageCovering() const { return false; }
  // Whether the document is the file the sequencer link handed over.
  virtual bool IsSequencerFile(const TWave& document) const { return false; }
  // Whether the parent is a file tab group whose dock space has several groups.
  virtual bool IsInCrowdedTabGroup(QWidget* parent) const { return false; }
  // Where the main window announces the time format of the active ruler.
  virtual TTimeFormatNotifier* GetTimeFormatNotifier() const { return nullptr; }
  // The object whose SignalUpdatedAudioClipboard() tells of a new audio
  // clipboard: the program-wide notices.
  virtual QObject* GetClipboardNotifier() const;
};

// The window the views ask now. Main thread.
const IWaveViewWindow& WaveViewWindow();
// Puts the main window's answer in place (not owned); null puts back the
// answers of no window.
void SetWaveViewWindow(const IWaveViewWindow* window);

// Puts an answer in place for its own lifetime, then the previous one back.
class TScopedWaveViewWindow
{
public:
  explicit TScopedWaveViewWindow(const IWaveViewWindow& window);
  ~TScopedWaveViewWindow();
  TScopedWaveViewWindow(const TScopedWaveViewWindow&) = delete;
  TScopedWaveViewWindow& operator=(const TScopedWaveViewWindow&) = delete;

private:
  const IWaveViewWindow* m_previous;
};
