#include "gui/waveview/WaveViewAnswers.h"

#include "gui/appkit/DocumentViewMakers.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "gui/waveview/ClipboardAudio.h"
#include "gui/waveview/SnapshotButtonIcons.h"
#include "gui/waveview/TWaveViewAnswer.h"
#include "gui/waveview/WaveCommandStates.h"
#include "gui/waveview/WaveViewPreferences.h"
#include "model/document/TWave.h"
#include "model/document/WaveEditorPreferences.h"
#include "model/file/TPeakFileSignaler.h"

namespace {

// A peak build that failed on its thread is told on the main thread.
QMetaObject::Connection g_peakFailures;

} // namespace

void InstallWaveViewAnswers()
{
  RegisterSnapshotButtonIcons();
  static TWaveViewAnswer waveViews;
  RegisterDocumentViewMaker(TWave::staticMetaObject, [](TDocument& document, QObject* host) {
    return waveViews.CreateView(document, host);
  });
  // Other programs find the range copied here on the system clipboard.
  FollowEditClipboardCopies();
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
  StopFollowingEditClipboardCopies();
  RemoveDocumentViewMaker(TWave::staticMetaObject);
}
