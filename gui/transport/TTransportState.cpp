#include "gui/transport/TTransportState.h"

#include "gui/transport/TTransportBar.h"

TTransportState::TTransportState(TTransportBar& bar) : QObject(&bar), m_bar(bar)
{
  setObjectName(QStringLiteral("TransportState"));
  replayTimer.setSingleShot(true);
  replayTimer.setInterval(100);
  replayTimer.setTimerType(Qt::CoarseTimer);
  restoreTimer.setSingleShot(true);
  restoreTimer.setInterval(200);
  stepTimer.setInterval(100);
  stepTimer.setTimerType(Qt::CoarseTimer);
}

TTransportState& TTransportState::Of(TTransportBar& bar)
{
  auto* state = bar.findChild<TTransportState*>(QStringLiteral("TransportState"), Qt::FindDirectChildrenOnly);
  return state ? *state : *new TTransportState(bar);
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
