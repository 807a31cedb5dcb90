#include "gui/waveview/WaveViewAnswers.h"

#include "gui/formatdialogs/ErrorBox.h"
#include "gui/waveview/AudioRangeMimeData.h"
#include "gui/waveview/ClipboardAudio.h"
#include "gui/waveview/SnapshotButtonIcons.h"
#include "gui/waveview/TWaveViewAnswer.h"
#include "gui/waveview/WaveCommandStates.h"
#include "gui/waveview/WaveViewPreferences.h"
#include "model/document/WaveDocumentHooks.h"
#include "model/document/WaveEditorPreferences.h"
#include "model/file/TPeakFileSignaler.h"

namespace {

// The document's edit clipboard; the montage's part of it stays neutral
// until montages exist.
class TWaveClipboardAnswer : public IWaveClipboardHook
{
public:
  bool ClipboardHasAudio() const override { return ::ClipboardHasAudio(); }
  bool LoadClipboardAudioRange() override { return ::LoadClipboardAudioRange(); }
  QString AudioRangeToXml(const TFileName& file, const TAudioRegion& region) const override
  {
    return ::AudioRangeToXml(file, region);
  }
};

// A peak build that failed on its thread is told on the main thread.
QMetaObject::Connection g_peakFailures;

} // namespace

void InstallWaveViewAnswers()
{
  RegisterSnapshotButtonIcons();
  static TWaveViewAnswer waveViews;
  g_documentViewFactory.Install(&waveViews);
  g_waveViewHook.Install(&waveViews);
  static TWaveClipboardAnswer waveClipboard;
  g_waveClipboardHook.Install(&waveClipboard);
  FollowActiveWaveCommandStates();
  QObject::disconnect(g_peakFailures);
  // The signaler lives on the main thread: queued to it, the box shows there.
  TPeakFileSignaler& peaks = TPeakFileSignaler::Instance();
  g_peakFailures =
      QObject::connect(&peaks, &TPeakFileSignaler::SignalFailed, &peaks, &ShowError, Qt::QueuedConnection);
}

void RemoveWaveViewAnswers()
{
  QObject::disconnect(g_peakFailures);
  StopFollowingWaveCommandStates();
  g_waveClipboardHook.Install(nullptr);
  g_waveViewHook.Install(nullptr);
  g_documentViewFactory.Install(nullptr);
}
