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

#include <functional>
#include <map>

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

// Who does each of the editor's requests: the tool folders above the view
// (offline processing, loops, restoration) register the work they do in
// their install functions by a plain call and clear it in their removal; a
// request nobody registered runs the unanswered notice, when there is one
// (the program's wiring tells that the tool is not available yet), and the
// correction method of an id is then 0.
class TWaveEditorServices
{
public:
  std::map<EWaveToolDialog, std::function<void(QWidget* mainWindow)>> toolDialogs;
  // The sample-rate conversion of the document.
  std::function<void(QWidget* parent, TWave& document)> resampleDialog;
  // The correction method registered for an id; 0 for an id not registered.
  std::function<int(int id)> sampleCorrectionMethod;
  std::function<void(TWave& document, quint64 channels, frame_t start, frame_t end, int method,
                     int displayType)>
      sampleCorrection;
  // The 3D frequency analysis of the document.
  std::function<void(QWidget* parent, TWave& document)> spectrum3d;
  // A new montage with the audio file as its clip.
  std::function<void(QWidget* parent, TWave& document)> montageFromAudioFile;
  // A new podcast with an episode that refers to the file.
  std::function<void(const QString& fileName)> podcastFromAudioFile;
  std::function<void(TWave& document)> upload;
  std::function<void()> unanswered;

  void OpenToolDialog(EWaveToolDialog dialog, QWidget* mainWindow) const;
  void OpenResampleDialog(QWidget* parent, TWave& document) const;
  int SampleCorrectionMethod(int id) const;
  void ApplySampleCorrection(TWave& document, quint64 channels, frame_t start, frame_t end, int method,
                             int displayType) const;
  void ShowSpectrum3d(QWidget* parent, TWave& document) const;
  void CreateMontageFromAudioFile(QWidget* parent, TWave& document) const;
  void CreatePodcastFromAudioFile(const QString& fileName) const;
  void UploadActiveAudioFile(TWave& document) const;

private:
  template <class Answer, class... Arguments> void Run(const Answer& answer, Arguments&&... arguments) const
  {
    if (answer)
      answer(std::forward<Arguments>(arguments)...);
    else if (unanswered)
      unanswered();
  }
};

// The program's one registry.
TWaveEditorServices& WaveEditorServices();

// The project of a sequencer that an audio file was rendered from, as the
// file's own data name it.
struct TSequencerProjectInfo
{
  QString projectFile;
  // Seconds of the project's asset, as the sequencer takes them back.
  double startTime = 0;
  double length = 0;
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
  virtual void OpenProject(const QString& projectFile, double startTime, double length,
                           const QString& application = QString())
  {
  }
};

extern THook<ISequencerRemoteHook> g_sequencerRemoteHook;
