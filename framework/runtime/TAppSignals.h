#pragma once

#include <QObject>

// The application-wide signals by which windows tell one another that a
// shared setting or display state changed: the audio-file styles and the
// conditions that pick them, the montage colours, the plug-in organisation,
// the MIDI note and AES17 formats, the master section's window, the file
// the sequencer edits; and what a window asks of the application object.
// Whoever changes the state emits; every window that shows it connects.
// One object lives until the program exits. Main thread.
class TAppSignals : public QObject
{
  Q_OBJECT
public:
  // What changed in a display style: its values, or how it looks.
  enum class EStyleChange
  {
    kNone,
    kData,
    kStyle
  };
  Q_ENUM(EStyleChange)

  static TAppSignals& Instance();

signals:
  void SignalUpdatedWaveStyle(TAppSignals::EStyleChange change);
  // A style's conditions changed: each view picks its style again.
  void SignalUpdatedWaveStyleCondition();
  void SignalUpdatedMontageColors();
  // The montage colour set was replaced by another (a theme loaded): what
  // pointed into the old one must let go of it at once.
  void SignalMontageColorSetReplaced();
  void SignalMontageClipboardEvent();
  void SignalUpdatedPluginOrganization();
  void SignalMasterSectionCreated();
  // The sequencer opened a file for editing, or cancelled the edit.
  void SignalChangeAboutSequencerAudioFileEvent();
  void SignalNoReadCdrDevice();
  void SignalNewAes17Setting();
  void SignalNewMidiNoteFormat();
  // The workspace options were changed by the user (WorkspaceOptions()).
  void SignalNewWorkspaceOptions();
  // A window asks the application object to stop playback and play the
  // same request again (the master section changed while it played).
  void SignalStopThenPlayAgain();

private:
  TAppSignals() = default;
};
