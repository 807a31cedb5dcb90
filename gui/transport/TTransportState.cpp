/*
 * Sets up the timers of one bar's state and finds that state again among the bar's children.
 */
#include "gui/transport/TTransportState.h"

#include "gui/transport/TDocumentTransportAnswer.h"
#include "gui/transport/TTransportBar.h"
#include "model/document/TransportPlayMode.h"

TTransportState::TTransportState(TTransportBar& bar) : QObject(&bar), m_bar(bar)
{
  // Of searches by this name; without it each call would make another state.
  setObjectName(QStringLiteral("TransportState"));
  replayTimer.SetSingleShot(true);
  replayTimer.SetInterval(100);
  replayTimer.SetTimerType(Qt::CoarseTimer);
  restoreTimer.SetSingleShot(true);
  restoreTimer.SetInterval(200);
  // Not single-shot, so it repeats until stopped.
  stepTimer.SetInterval(100);
  stepTimer.SetTimerType(Qt::CoarseTimer);
}

TTransportState& TTransportState::Of(TTransportBar& bar)
{
  auto* state = bar.findChild<TTransportState*>(QStringLiteral("TransportState"), Qt::FindDirectChildrenOnly);
  return state ? *state : *new TTransportState(bar);
}

void TTransportState::SetReplayState(int state)
{
  replayState = state;
  // Other bars keep their replay state to themselves, so they do not overwrite the shared play
  // mode.
  if (TDocumentTransportAnswer::MainBar() == &m_bar)
    TransportPlayMode().replayState = state;
}

void TTransportState::ResetCaches()
{
  cachedAnchor = -1;
  cachedRange = {};
}

QString& PlayContextKey()
{
  static QString key;
  return key;
}
