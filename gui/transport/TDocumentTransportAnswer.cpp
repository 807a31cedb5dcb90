/*
 * Carries what documents and their views ask for to the main window's transport bar.
 * InstallTransportAnswers connects the notices' signals to one static answer object, whose methods
 * look up the current bar at each call and pass the request to TTransportCommands or to the bar
 * itself. The connections are kept in a global list so that they can be ended together. SetMainBar
 * also copies the bar's replay state to TransportPlayMode(), where the model reads it without
 * knowing the bar.
 */
#include "gui/transport/TDocumentTransportAnswer.h"

#include "engine/processing/TPlaybackSignaler.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "gui/transport/TTransportBar.h"
#include "gui/transport/TTransportCommands.h"
#include "gui/transport/TTransportConfig.h"
#include "gui/transport/TTransportState.h"
#include "gui/transport/TransportSettings.h"
#include "model/audio/TAudioControllerNotices.h"
#include "model/audio/TAudioObject.h"
#include "model/document/TWave.h"
#include "model/document/TWaveTransportNotices.h"
#include "model/document/TransportPlayMode.h"

#include <QPointer>

#include <vector>

namespace {

QPointer<TTransportBar>& MainBarPointer()
{
  // The QPointer turns null by itself when the bar is destroyed, so MainBar() then returns null
  // and requests are dropped.
  static QPointer<TTransportBar> bar;
  return bar;
}

// What the documents and their views tell the transport, and the failures
// of playback shown.
std::vector<QMetaObject::Connection> g_transportConnections;

void DisconnectTransport()
{
  // Works on an empty list too, and a connection that has already ended is simply passed over.
  for (const QMetaObject::Connection& connection : g_transportConnections)
    QObject::disconnect(connection);
  g_transportConnections.clear();
}

} // namespace

TTransportConfig* TDocumentTransportAnswer::OptionsOf(const TAudioObject& document)
{
  return document.IsMontage() ? g_montageTransportConfig : g_waveTransportConfig;
}

TTransportBar* TDocumentTransportAnswer::MainBar()
{
  return MainBarPointer();
}

void TDocumentTransportAnswer::SetMainBar(TTransportBar* bar)
{
  // Holds the connection to the present bar's end. It is dropped first, or the later destruction
  // of a former bar would set its successor's published state to idle.
  static QMetaObject::Connection s_barGone;
  QObject::disconnect(s_barGone);
  MainBarPointer() = bar;
  // The new bar's state is published at once, without waiting for its next change.
  TransportPlayMode().replayState =
      bar ? TTransportState::Of(*bar).replayState : TTransportState::kReplayIdle;
  if (bar)
    s_barGone = QObject::connect(bar, &QObject::destroyed,
                                 [] { TransportPlayMode().replayState = TTransportState::kReplayIdle; });
}

void TDocumentTransportAnswer::StepAnchor(bool forwards)
{
  TTransportBar* bar = MainBar();
  if (bar && forwards)
    bar->_NextAnchor();
  else if (bar)
    bar->_PrevAnchor();
}

int TDocumentTransportAnswer::GetPlayMode() const
{
  TTransportBar* bar = MainBar();
  return bar ? TTransportState::Of(*bar).replayState : TTransportState::kReplayIdle;
}

void TDocumentTransportAnswer::SelectMarker(TWave* document, qint32 markerId)
{
  if (TTransportBar* bar = MainBar())
    TTransportCommands::SelectMarker(*bar, document, markerId);
}

void TDocumentTransportAnswer::SelectMarkerAt(TWave* document, qint32 markerId, frame_t position)
{
  if (TTransportBar* bar = MainBar())
    TTransportCommands::SelectMarkerAt(*bar, document, markerId, position);
}

void TDocumentTransportAnswer::SetDocument(TWave* document)
{
  if (TTransportBar* bar = MainBar())
    TTransportCommands::SetDocument(*bar, document);
}

void InstallTransportAnswers()
{
  // Static, since the lambdas below keep its address after this function has returned.
  static TDocumentTransportAnswer documentTransport;
  // A second install replaces the first; otherwise each signal would be answered twice.
  DisconnectTransport();
  const TWaveTransportNotices* notices = &TWaveTransportNotices::Instance();
  TDocumentTransportAnswer* answer = &documentTransport;
  // The signaler lives on the main thread: queued to it, the box shows there.
  TPlaybackSignaler& playback = TPlaybackSignaler::Instance();
  // The lambdas have no receiver object, so they run directly in the emitting thread and stay
  // connected until DisconnectTransport() or the sender's end.
  g_transportConnections = {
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
                       [answer](bool forwards) { answer->StepAnchor(forwards); }),
      QObject::connect(&playback, &TPlaybackSignaler::SignalFailed, &playback, &ShowError,
                       Qt::QueuedConnection)};
}

void RemoveTransportAnswers()
{
  DisconnectTransport();
}
