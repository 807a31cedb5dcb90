#include "app/wiring/NotBuiltAnswers.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/waveview/WaveEditorServices.h"
#include "model/document/TWave.h"

#include <QCoreApplication>

namespace {

// The audio-file editor's tools of offline processing, analysis, montages,
// podcasts and sharing do not exist yet.
class TEditorServicesNotBuilt : public IWaveEditorServicesHook
{
public:
  void OpenToolDialog(EWaveToolDialog, QWidget*) override { Tell(); }
  void OpenResampleDialog(QWidget*, TWave&) override { Tell(); }
  void ApplySampleCorrection(TWave&, quint64, frame_t, frame_t, int, int) override { Tell(); }
  void ShowSpectrum3d(QWidget*, TWave&) override { Tell(); }
  void CreateMontageFromAudioFile(QWidget*, TWave&) override { Tell(); }
  void CreatePodcastFromAudioFile(const QString&) override { Tell(); }
  void UploadActiveAudioFile(TWave&) override { Tell(); }

private:
  static void Tell()
  {
    AutoCloseMessage_Info(QCoreApplication::translate("TWaveControl", "This tool is not available yet."),
                          2000);
  }
};

} // namespace

void InstallNotBuiltAnswers()
{
  static TEditorServicesNotBuilt editorServices;
  g_waveEditorServicesHook.Install(&editorServices);
}

void RemoveNotBuiltAnswers()
{
  g_waveEditorServicesHook.Install(nullptr);
}
