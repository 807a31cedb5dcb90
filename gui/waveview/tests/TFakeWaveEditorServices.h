#pragma once
// The one fake of the editor's services and of the sequencer link: it notes
// what the commands ask of them and answers what the test put into it.
// Installed for its lifetime.
#include "foundation/base/THook.h"
#include "gui/waveview/WaveEditorServices.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

class TFakeWaveEditorServices : public IWaveEditorServicesHook, public ISequencerRemoteHook
{
public:
  void OpenToolDialog(EWaveToolDialog dialog, QWidget*) override { dialogs.push_back(dialog); }
  void OpenResampleDialog(QWidget*, TWave&) override { calls << "resample"; }
  int SampleCorrectionMethod(int id) const override { return correctionMethods.value(id, 0); }
  void ApplySampleCorrection(TWave&, quint64 channels, frame_t start, frame_t end, int method,
                             int display) override
  {
    calls << QString("correct %1 %2-%3 method %4 display %5")
                 .arg(channels)
                 .arg(start)
                 .arg(end)
                 .arg(method)
                 .arg(display);
  }
  void ShowSpectrum3d(QWidget*, TWave&) override { calls << "spectrum"; }
  void CreateMontageFromAudioFile(QWidget*, TWave&) override { calls << "montage"; }
  void CreatePodcastFromAudioFile(const QString& fileName) override { calls << "podcast " + fileName; }
  void UploadActiveAudioFile(TWave&) override { calls << "upload"; }

  bool IsAvailable() const override { return available; }
  bool ReadProjectInfo(const TWave&, TSequencerProjectInfo& info) const override
  {
    info = project;
    return !project.projectFile.isEmpty();
  }
  void FinishedFileEdit(const QString& path) override { calls << "finished " + path; }
  void OpenProject(const QString& file, frame_t length, frame_t cursor, const QString& application) override
  {
    calls << QString("open %1 %2 %3 %4").arg(file).arg(length).arg(cursor).arg(application);
  }

  std::vector<EWaveToolDialog> dialogs;
  QStringList calls;
  QMap<int, int> correctionMethods; // by correction id; 0 for the others
  bool available = false;
  TSequencerProjectInfo project;

private:
  TScopedHook<THook<IWaveEditorServicesHook>> m_services{g_waveEditorServicesHook, this};
  TScopedHook<THook<ISequencerRemoteHook>> m_link{g_sequencerRemoteHook, this};
};
