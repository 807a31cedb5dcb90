#include "gui/waveview/WaveViewAnswers.h"

#include "gui/waveview/AudioRangeMimeData.h"
#include "gui/waveview/ClipboardAudio.h"
#include "gui/waveview/SnapshotButtonIcons.h"
#include "gui/waveview/TWaveViewAnswer.h"
#include "model/document/WaveDocumentHooks.h"

namespace {

// The document's edit clipboard; the montage's part of it stays neutral
// until montages exist.
class TWaveClipboardAnswer : public IWaveClipboardHook
{
public:
  bool LoadClipboardAudioRange() override { return ::LoadClipboardAudioRange(); }
  QString AudioRangeToXml(const TFileName& file, const TAudioRegion& region) const override
  {
    return ::AudioRangeToXml(file, region);
  }
};

} // namespace

void InstallWaveViewAnswers()
{
  RegisterSnapshotButtonIcons();
  static TWaveViewAnswer waveViews;
  g_documentViewFactory.Install(&waveViews);
  g_waveViewHook.Install(&waveViews);
  static TWaveClipboardAnswer waveClipboard;
  g_waveClipboardHook.Install(&waveClipboard);
}

void RemoveWaveViewAnswers()
{
  g_waveClipboardHook.Install(nullptr);
  g_waveViewHook.Install(nullptr);
  g_documentViewFactory.Install(nullptr);
}
