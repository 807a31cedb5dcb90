#pragma once

// What the audio-file editor's commands hand to the parts of the program
// above the view: the dialogs and passes of offline processing and
// analysis, montages, podcasts, sharing and the sequencer link. The
// commands decide when they are enabled and what they pass; the answers do
// the work. Until an answer is installed nothing happens and the sequencer
// link is not available. Main thread.

#include "foundation/base/THook.h"
#include "model/audio/AudioTypes.h"

#include <QString>

class QWidget;
class TWave;

// The dialogs that open for the main window on the active audio file.
enum class EWaveToolDialog
{
  kGain,
  kNormalizer,
  kLevelEnvelope,
  kPitchBend,
  kTimeStretching,
  kPitchCorrection,
  kWaveformRestorer,
  kSilence,
  kXFadeLooper,
  kLoopUniformizer,
  kGlobalAnalysis
};

class IWaveEditorServicesHook
{
public:
  virtual ~IWaveEditorServicesHook() = default;
  virtual void OpenToolDialog(EWaveToolDialog dialog, QWidget* mainWindow) {}
  // The sample-rate conversion of the document.
  virtual void OpenResampleDialog(QWidget* parent, TWave& document) {}
  // The correction method registered for an id; 0 for an id not registered.
  virtual int SampleCorrectionMethod(int id) const { return 0; }
  virtual void ApplySampleCorrection(TWave& document, quint64 channels, frame_t start, frame_t end,
                                     int method, int displayType)
  {
  }
  // The 3D frequency analysis of the document.
  virtual void ShowSpectrum3d(QWidget* parent, TWave& document) {}
  // A new montage with the audio file as its clip.
  virtual void CreateMontageFromAudioFile(QWidget* parent, TWave& document) {}
  // A new podcast with an episode that refers to the file.
  virtual void CreatePodcastFromAudioFile(const QString& fileName) {}
  virtual void UploadActiveAudioFile(TWave& document) {}
};

extern THook<IWaveEditorServicesHook> g_waveEditorServicesHook;

// The project of a sequencer that an audio file was rendered from, as the
// file's own data name it.
struct TSequencerProjectInfo
{
  QString projectFile;
  frame_t length = 0;
  frame_t cursor = 0;
};

// The process-wide link to the company's sequencers.
class ISequencerRemoteHook
{
public:
  virtual ~ISequencerRemoteHook() = default;
  // A sequencer application was found or the link is connected.
  virtual bool IsAvailable() const { return false; }
  // The project the file was rendered from; false when it names none.
  virtual bool ReadProjectInfo(const TWave& document, TSequencerProjectInfo& info) const { return false; }
  // Tells the sequencer that editing the file at the path has finished.
  virtual void FinishedFileEdit(const QString& path) {}
  // Opens the project in the sequencer, starting it when not connected. A
  // named application is used on a copy of the link: the link itself keeps
  // the application it has.
  virtual void OpenProject(const QString& projectFile, frame_t length, frame_t cursor,
                           const QString& application = QString())
  {
  }
};

extern THook<ISequencerRemoteHook> g_sequencerRemoteHook;
