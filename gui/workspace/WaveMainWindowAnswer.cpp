/*
 * Carries signals of the document layer to the main window through lambdas connected to shared
 * relay objects. The connection handles are kept at file level, and each starting function first
 * calls its stopping counterpart, so starting twice does not double the reactions. The lambdas
 * look at g_mainWorkspace when a signal arrives, so the connections may be made before the window
 * exists.
 */
#include "gui/workspace/WaveMainWindowAnswer.h"

#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TProject.h"
#include "gui/transport/TAbstractTransportBar.h"
#include "gui/waveview/TWaveView.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TRenderedAudioNotices.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSignaler.h"

#include <QList>

namespace {

// The relay itself is the context of these connections, so they do not end with the main window;
// only these handles end them earlier than the relay.
QList<QMetaObject::Connection> g_activeWave;
QMetaObject::Connection g_renderedAudio;

// Dereferences g_mainWorkspace without a test, so the caller must have checked it.
void AnnounceTimeFormat(const TWave& document)
{
  ETimeFormat format = kTimeFormatDefault;
  TTimeMetrics metrics;
  // When no format can be fetched nothing is emitted, and the default value above is not
  // announced.
  if (g_mainWorkspace->FetchTimeFormat(format, metrics, &document))
    emit g_mainWorkspace->Notifier().SignalNewTimeFormat(format, metrics);
}

// The document of an audio-file view; none for a view being destroyed.
TWave* DocumentOf(IDocumentView* view)
{
  auto* waveView = qobject_cast<TWaveView*>(TView::Of(view));
  return waveView ? qobject_cast<TWave*>(waveView->GetDocument()) : nullptr;
}

} // namespace

void FollowActiveWaveInMainWindow()
{
  StopFollowingActiveWaveInMainWindow();
  TWaveSignaler& relay = TWaveSignaler::Instance();
  g_activeWave << QObject::connect(&relay, &TWaveSignaler::SignalActiveWaveViewChanged, &relay,
                                   [](IDocumentView* previous, IDocumentView* active) {
                                     if (!g_mainWorkspace)
                                       return;
                                     // The null signal and null slot match everything, so one call
                                     // ends all connections from the left document to the
                                     // transport bar; its connections to other receivers stay.
                                     if (TWave* left = DocumentOf(previous))
                                       if (QObject* transportBar = g_mainWorkspace->TransportBar())
                                         QObject::disconnect(left, nullptr, transportBar, nullptr);
                                     if (TWave* document = DocumentOf(active))
                                       AnnounceTimeFormat(*document);
                                   });
  g_activeWave << QObject::connect(&relay, &TWaveSignaler::SignalMetadataChanged, &relay, [&relay] {
    // The signal is passed on only if the active wave's current view is also the document
    // manager's active view. While a view of another document is active, it is dropped.
    const TWave* document = relay.GetActiveWave();
    IDocumentView* view = document ? document->GetCurrentView() : nullptr;
    if (g_mainWorkspace && view && view == TDocManager::Instance().ActiveView())
      emit g_mainWorkspace->SignalMetaDataChanged();
  });
}

void StopFollowingActiveWaveInMainWindow()
{
  for (const QMetaObject::Connection& connection : std::as_const(g_activeWave))
    QObject::disconnect(connection);
  g_activeWave.clear();
}

void ShowRenderedAudioInMainWindow()
{
  StopShowingRenderedAudioInMainWindow();
  TRenderedAudioNotices& notices = TRenderedAudioNotices::Instance();
  g_renderedAudio =
      QObject::connect(&notices, &TRenderedAudioNotices::SignalShowDocument, &notices,
                       [](TWave* document, const TFilePlacement& placement, bool bringToFront) {
                         // On refusal the document is still this handler's to delete, and the
                         // return keeps the window from coming forward with nothing new to show.
                         // Once inserted, it must not be deleted here.
                         if (!TProject::Instance().InsertDoc(document, TDocManager::kVisible, placement, 1)) {
                           delete document;
                           return;
                         }
                         if (bringToFront && g_mainWorkspace) {
                           // raise() only changes the stacking order; activateWindow() asks for
                           // the keyboard focus as well.
                           g_mainWorkspace->raise();
                           g_mainWorkspace->activateWindow();
                         }
                       });
}

void StopShowingRenderedAudioInMainWindow()
{
  // Disconnecting an empty or already ended handle merely returns false, so this may run before
  // anything was connected, as the first start does.
  QObject::disconnect(g_renderedAudio);
}
