#include "gui/transport/TDocumentTransportAnswer.h"

#include "gui/transport/TTransportBar.h"
#include "gui/transport/TTransportCommands.h"
#include "gui/transport/TTransportConfig.h"
#include "gui/transport/TTransportState.h"
#include "gui/transport/TransportSettings.h"
#include "model/audio/TAudioObject.h"
#include "model/document/TWave.h"
#include "model/document/TransportPlayMode.h"

#include <QPointer>

namespace {

QPointer<TTransportBar>& MainBarPointer()
{
  static QPointer<TTransportBar> bar;
  return bar;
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
  static QMetaObject::Connection s_barGone;
  QObject::disconnect(s_barGone);
  MainBarPointer() = bar;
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
