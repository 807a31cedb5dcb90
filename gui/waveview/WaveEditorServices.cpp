/*
 * Keeps the one registry of editor services and passes each request to the function installed for
 * it. Run and OpenToolDialog fall back to the unanswered notice when nothing is installed.
 */
#include "gui/waveview/WaveEditorServices.h"

// Optional: the sequencer link comes with its own subsystem.
THook<ISequencerRemoteHook> g_sequencerRemoteHook("gui/waveview: sequencer link", EHookNeed::kOptional);

TWaveEditorServices& WaveEditorServices()
{
  // Built on the first call, so code that registers during static initialisation already finds it
  // constructed.
  static TWaveEditorServices services;
  return services;
}

void TWaveEditorServices::OpenToolDialog(EWaveToolDialog dialog, QWidget* mainWindow) const
{
  // An entry holding an empty function counts as unanswered, since calling it would throw
  // std::bad_function_call.
  const auto found = toolDialogs.find(dialog);
  if (found != toolDialogs.end() && found->second)
    found->second(mainWindow);
  else if (unanswered)
    unanswered();
}

void TWaveEditorServices::OpenResampleDialog(QWidget* parent, TWave& document) const
{
  Run(resampleDialog, parent, document);
}

int TWaveEditorServices::SampleCorrectionMethod(int id) const
{
  // A query, so a missing answer gives 0 without the unanswered notice.
  return sampleCorrectionMethod ? sampleCorrectionMethod(id) : 0;
}

void TWaveEditorServices::ApplySampleCorrection(TWave& document, quint64 channels, frame_t start, frame_t end,
                                                int method, int displayType) const
{
  Run(sampleCorrection, document, channels, start, end, method, displayType);
}

void TWaveEditorServices::ShowSpectrum3d(QWidget* parent, TWave& document) const
{
  Run(spectrum3d, parent, document);
}

void TWaveEditorServices::CreateMontageFromAudioFile(QWidget* parent, TWave& document) const
{
  Run(montageFromAudioFile, parent, document);
}

void TWaveEditorServices::CreatePodcastFromAudioFile(const QString& fileName) const
{
  Run(podcastFromAudioFile, fileName);
}

void TWaveEditorServices::UploadActiveAudioFile(TWave& document) const
{
  Run(upload, document);
}
