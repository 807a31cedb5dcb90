/*
 * Connects application-wide notices to the transport and takes those connections down again.
 * Marker, document and anchor-step notices go to a single static answer object, while playback and
 * recording failures are queued to an error box. The connection handles sit in file-level
 * variables, so a repeated install replaces the earlier connections and removal can end them.
 */
#include "gui/transport/TransportAnswers.h"

#include "engine/devices/TRecorderSignaler.h"
#include "engine/processing/TPlaybackSignaler.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "gui/transport/TDocumentTransportAnswer.h"
#include "model/audio/TAudioControllerNotices.h"
#include "model/document/TWave.h"
#include "model/document/TWaveTransportNotices.h"
#include "model/document/WaveDocumentHooks.h"

#include <vector>

namespace {

// What playback and recording meet on their threads, after the command that
// started them returned, is shown on the main thread.
QMetaObject::Connection g_playbackFailures;
QMetaObject::Connection g_recordingFailures;
// What the documents and their views tell the transport.
std::vector<QMetaObject::Connection> g_documentNotices;

void DisconnectDocumentNotices()
{
  // The list is emptied after disconnecting, so a second call in a row finds nothing to do.
  for (const QMetaObject::Connection& connection : g_documentNotices)
    QObject::disconnect(connection);
  g_documentNotices.clear();
}

} // namespace

void InstallTransportAnswers()
{
  // Static because the lambdas below keep a pointer to it after this function returns.
  static TDocumentTransportAnswer documentTransport;
  DisconnectDocumentNotices();
  const TWaveTransportNotices* notices = &TWaveTransportNotices::Instance();
  TDocumentTransportAnswer* answer = &documentTransport;
  // No context object is given, so the lambdas run directly in the emitting thread and are ended
  // through these handles.
  g_documentNotices = {
      QObject::connect(notices, &TWaveTransportNotices::SignalMarkerSelected,
                       [answer](TWave* document, qint32 id) { answer->SelectMarker(document, id); }),
      QObject::connect(notices, &TWaveTransportNotices::SignalMarkerMoving,
                       [answer](TWave* document, qint32 id, frame_t position) {
                         answer->SelectMarkerAt(document, id, position);
                       }),
      QObject::connect(notices, &TWaveTransportNotices::SignalDocumentPicked,
                       [answer](TWave* document) { answer->SetDocument(document); }),
      QObject::connect(&TAudioControllerNotices::Instance(),
                       &TAudioControllerNotices::SignalAnchorStepRequested,
                       [answer](bool forwards) { answer->StepAnchor(forwards); })};
  // On the first install both handles are empty, and disconnecting an empty handle just returns
  // false.
  QObject::disconnect(g_playbackFailures);
  QObject::disconnect(g_recordingFailures);
  // The signalers live on the main thread: queued to them, the boxes show there.
  TPlaybackSignaler& playback = TPlaybackSignaler::Instance();
  // A queued connection opens the box from the event loop, even if the signal is emitted on the
  // main thread.
  g_playbackFailures = QObject::connect(&playback, &TPlaybackSignaler::SignalFailed, &playback, &ShowError,
                                        Qt::QueuedConnection);
  TRecorderSignaler& recorder = TRecorderSignaler::Instance();
  g_recordingFailures = QObject::connect(&recorder, &TRecorderSignaler::SignalFailed, &recorder, &ShowError,
                                         Qt::QueuedConnection);
}

void RemoveTransportAnswers()
{
  QObject::disconnect(g_recordingFailures);
  QObject::disconnect(g_playbackFailures);
  DisconnectDocumentNotices();
}
