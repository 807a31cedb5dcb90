#include "gui/transport/TDocumentTransportAnswer.h"

#include "gui/transport/TTransportBar.h"
#include "gui/transport/TTransportCommands.h"
#include "gui/transport/TTransportConfig.h"
#include "gui/transport/TTransportState.h"
#include "gui/transport/TransportSettings.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TAudioObject.h"
#include "model/audio/TMarkerSequence.h"
#include "model/audio/TPlayRange.h"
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

bool TDocumentTransportAnswer::GetTransportSwitches(const TAudioObject& document,
                                                    TTransportSwitches& switches) const
{
  const TTransportConfig* options = OptionsOf(document);
  if (!options || document.GetViews().isEmpty())
    return false;
  switches.loop = options->m_loop;
  switches.loopCount = options->m_loopCount;
  switches.returnToStart = options->m_cursorBackStandard;
  switches.returnToStartWithAnchor = options->m_cursorBackAutomated;
  return true;
}

bool TDocumentTransportAnswer::FillPlayRange(const TAudioObject& document, TPlayRange& range) const
{
  const TTransportConfig* options = OptionsOf(document);
  if (!options)
    return false;
  const TMarkerSequence* markers = document.GetMarkerSequence();
  const bool selected = document.HasSelection();
  if (options->m_skip)
    range.skipMode = selected ? kPlaySkipSelection : kPlaySkipExclusions;
  else
    range.skipMode = kPlaySkipNone;
  if (options->m_loop) {
    if (selected)
      range.endMode = kPlayLoopSelection;
    else if (markers && markers->HasTypeInMask(kLoopMarkersMask))
      range.endMode = kPlayLoopMarkers;
    else
      range.endMode = kPlayLoopAll;
  } else if (range.IsLoopMode()) {
    range.endMode = kPlayEndFile;
  }
  // "nlo" counts the turns, 0 for endless; the range counts the repeats.
  range.SetLoopCount(options->m_loopCount == 0 ? TPlayRange::kEndlessLoops : options->m_loopCount - 1);
  return true;
}

bool TDocumentTransportAnswer::GetAnchorOfDocument(int anchorKind, TAudioObject& document,
                                                   TPlayRange& range) const
{
  TTransportBar* bar = MainBar();
  return bar && bar->CurrentOptions() &&
         TTransportCommands::GetCommandPlayRange(*bar, anchorKind, &document, range);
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
