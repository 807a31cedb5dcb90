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

class TFakeWaveEditorServices : public ISequencerRemoteHook
{
public:
  // Every request of the editor's services comes here while the fake lives;
  // the registrations made before come back when it goes.
  TFakeWaveEditorServices() : m_saved(WaveEditorServices())
  {
    TWaveEditorServices& services = WaveEditorServices();
    services = TWaveEditorServices();
    for (int kind = int(EWaveToolDialog::kGain); kind <= int(EWaveToolDialog::kGlobalAnalysis); ++kind)
      services.toolDialogs[EWaveToolDialog(kind)] = [this, kind](QWidget*) {
        dialogs.push_back(EWaveToolDialog(kind));
      };
    services.resampleDialog = [this](QWidget*, TWave&) { calls << "resample"; };
    services.sampleCorrectionMethod = [this](int id) { return correctionMethods.value(id, 0); };
    services.sampleCorrection = [this](TWave&, quint64 channels, frame_t start, frame_t end, int method,
                                       int display) {
      calls << QString("correct %1 %2-%3 method %4 display %5")
                   .arg(channels)
                   .arg(start)
                   .arg(end)
                   .arg(method)
                   .arg(display);
    };
    services.spectrum3d = [this](QWidget*, TWave&) { calls << "spectrum"; };
    services.montageFromAudioFile = [this](QWidget*, TWave&) { calls << "montage"; };
    services.podcastFromAudioFile = [this](const QString& fileName) { calls << "podcast " + fileName; };
    services.upload = [this](TWave&) { calls << "upload"; };
  }
  ~TFakeWaveEditorServices() { WaveEditorServices() = m_saved; }
  TFakeWaveEditorServices(const TFakeWaveEditorServices&) = delete;
  TFakeWaveEditorServices& operator=(const TFakeWaveEditorServices&) = delete;

  bool IsAvailable() const override { return available; }
  bool ReadProjectInfo(const TWave&, TSequencerProjectInfo& info) const override
  {
    info = project;
    return !project.projectFile.isEmpty();
  }
  void FinishedFileEdit(const QString& path) override { calls << "finished " + path; }
  void OpenProject(const QString& file, double startTime, double length, const QString& application) override
  {
    calls << QString("open %1 %2 %3 %4").arg(file).arg(startTime).arg(length).arg(application);
  }

  std::vector<EWaveToolDialog> dialogs;
  QStringList calls;
  QMap<int, int> correctionMethods; // by correction id; 0 for the others
  bool available = false;
  TSequencerProjectInfo project;

private:
  const TWaveEditorServices m_saved;
  TScopedHook<THook<ISequencerRemoteHook>> m_link{g_sequencerRemoteHook, this};
};
