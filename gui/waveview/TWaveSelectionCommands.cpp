// The wave control's cursor and selection commands. None changes audio:
// they move the edit cursor (or playback), change the selection and its
// channels, and scroll the view to the result. Cursor moves run as one
// navigation step of the main control.
#include "gui/waveview/TCursorPositionDialog.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveScene.h"
#include "gui/waveview/TWaveView.h"
#include "gui/waveview/WaveCommandSlots.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TWave.h"
#include "model/document/TWaveCursorCommands.h"
#include "model/document/TWaveProcessRules.h"
#include "model/document/TWaveZeroCrossing.h"
#include "model/document/WaveDocumentHooks.h"
#include "model/document/WaveEditHelpers.h"
#include "model/document/WaveEditorPreferences.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdlib>

namespace {

// Marker types that open a range, and those that close one.
constexpr qint32 kRangeStartMarkerMask = 0xA954;
constexpr qint32 kRangeEndMarkerMask = 0x15298;

// The document's cursor commands ask the control to scroll through this.
class TCursorControl : public IWaveCursorControl
{
public:
  explicit TCursorControl(TWaveControl& control) : m_control(control) {}
  frame_t GetCursorStep(int kind) const override
  {
    const int pixels = kind == 0 ? 1 : BigStepPixels(m_control.GetScene()->width());
    return m_control.PixelsToSamples(pixels);
  }
  void ScrollIntoView(frame_t position, int mode) override { m_control.ScrollIntoView(position, mode); }
  void EnsurePositionVisible(frame_t position, bool force) override
  {
    m_control.EnsurePositionVisible(position, force);
  }

private:
  TWaveControl& m_control;
};

// The last visible marker strictly before the position, else the file start.
frame_t PreviousEdge(const TWave& document, frame_t position)
{
  const TMarker* marker = document.GetMarkerSequence()->FindPrevious(position, nullptr, true);
  return marker ? marker->GetPosition() : 0;
}

// The first visible marker strictly after the position, else the file end.
frame_t NextEdge(const TWave& document, frame_t position)
{
  const TMarker* marker = document.GetMarkerSequence()->FindNext(position, nullptr, true);
  return marker ? marker->GetPosition() : document.GetLength();
}

bool IsEmpty(const TWave* document)
{
  return !document || document->GetLength() == 0;
}

// A found marker becomes the only selected one and the transport's anchor.
void AnnounceReachedMarker(TWave& document, TMarker* marker)
{
  if (!marker)
    return;
  document.GetMarkerSequence()->SelectMarker(marker, true, false);
  emit document.SignalMarkerSelection();
  SetTransportMarkerAnchor(&document, marker);
  document.NotifyViews(TWaveView::kMessageRulers);
}

// The zero crossing nearest to the position in the channels, searched both
// ways; the position itself when there is none.
frame_t NearestZeroCrossing(const TWave& document, frame_t position, quint64 channels)
{
  const int kind = ZeroCrossingStartKind();
  const frame_t before = TWaveZeroCrossing::FindZeroCrossing(document, kind, channels, position, 0, 0);
  const frame_t after =
      TWaveZeroCrossing::FindZeroCrossing(document, kind, channels, position, document.GetLength() - 1, 0);
  if (before == position)
    return after;
  if (after == position)
    return before;
  return position - before <= after - position ? before : after;
}

} // namespace

// --- Cursor --------------------------------------------------------------------

void TWaveControl::_ActMoveCursorToStart(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, m_document && m_document->GetCursor() > 0))
    return;
  TWaveControlUpdateGuard step(this, false, true);
  TCursorControl control(*this);
  TWaveCursorCommands::CursorToStart(*m_document, control);
}

void TWaveControl::_ActMoveCursorToEnd(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, m_document && m_document->GetCursor() != m_document->GetLength()))
    return;
  TWaveControlUpdateGuard step(this, false, true);
  TCursorControl control(*this);
  TWaveCursorCommands::CursorToEnd(*m_document, control);
}

void TWaveControl::MoveCursorCommand(const TActionRegistry* ar, int pixels)
{
  if (!ExecutesCommand(ar, m_document && (pixels > 0 || m_document->GetCursor() > 0)))
    return;
  TWaveControlUpdateGuard step(this, false, true);
  MoveCursorByPixels(pixels, false);
  if (m_view)
    m_view->RestartCursorBlink(true);
}

void TWaveControl::_ActMoveCursorLeftOnePoint(const TActionRegistry* ar)
{
  MoveCursorCommand(ar, -1);
}

void TWaveControl::_ActMoveCursorRightOnePoint(const TActionRegistry* ar)
{
  MoveCursorCommand(ar, 1);
}

void TWaveControl::_ActMoveCursorLeftBigStep(const TActionRegistry* ar)
{
  MoveCursorCommand(ar, -BigStepPixels(m_scene->width()));
}

void TWaveControl::_ActMoveCursorLeftBigStep2(const TActionRegistry* ar)
{
  MoveCursorCommand(ar, -BigStepPixels(m_scene->width()));
}

void TWaveControl::_ActMoveCursorRightBigStep(const TActionRegistry* ar)
{
  MoveCursorCommand(ar, BigStepPixels(m_scene->width()));
}

void TWaveControl::_ActMoveCursorRightBigStep2(const TActionRegistry* ar)
{
  MoveCursorCommand(ar, BigStepPixels(m_scene->width()));
}

void TWaveControl::_ActMoveCursorToStartSel(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, m_document && m_document->HasSelection()))
    return;
  TWaveControlUpdateGuard step(this, false, true);
  TCursorControl control(*this);
  TWaveCursorCommands::CursorToSelectionStart(*m_document, control);
}

void TWaveControl::_ActMoveCursorToEndSel(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, m_document && m_document->HasSelection()))
    return;
  TWaveControlUpdateGuard step(this, false, true);
  TCursorControl control(*this);
  TWaveCursorCommands::CursorToSelectionEnd(*m_document, control);
}

void TWaveControl::GotoMarkerCommand(const TActionRegistry* ar, bool forward, qint32 typeMask)
{
  if (!ExecutesCommand(ar, m_document != nullptr))
    return;
  TWaveControlUpdateGuard step(this, false, true);
  TMarker* marker = forward ? m_document->GotoNextMarker(typeMask) : m_document->GotoPreviousMarker(typeMask);
  AnnounceReachedMarker(*m_document, marker);
}

void TWaveControl::_ActMoveCursorToPrevMarker(const TActionRegistry* ar)
{
  GotoMarkerCommand(ar, false, -1);
}

void TWaveControl::_ActMoveCursorToNextMarker(const TActionRegistry* ar)
{
  GotoMarkerCommand(ar, true, -1);
}

void TWaveControl::_ActMoveCursorToPrevRegionEdge(const TActionRegistry* ar)
{
  GotoMarkerCommand(ar, false, kRangeStartMarkerMask);
}

void TWaveControl::_ActMoveCursorToNextRegionEdge(const TActionRegistry* ar)
{
  GotoMarkerCommand(ar, true, kRangeEndMarkerMask);
}

void TWaveControl::_ActMoveCursorCustom(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, m_document != nullptr))
    return;
  frame_t position = m_document->GetCursor();
  if (!ExecCursorPositionDialog(window(), position))
    return;
  TWaveControlUpdateGuard step(this, false, true);
  m_document->MoveCursor(position, true);
  EnsurePositionVisible(m_document->GetCursor(), false);
}

void TWaveControl::_ActSnapCursor(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, m_document != nullptr))
    return;
  const quint64 channels = m_document->GetSelectedChannels();
  const int channel = channels == 1 ? 0 : channels == 2 ? 1 : -1;
  frame_t position = m_scene->SnapPosition(m_document->GetCursor(), channel);
  if (position < m_document->GetLength())
    position = NearestZeroCrossing(*m_document, position, channels);
  TWaveControlUpdateGuard step(this, false, true);
  m_document->SetCursor(channels, position, false, true);
  CentrePosition(position);
}

void TWaveControl::_ActToggleCursorChannel(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, m_document && m_document->GetChannelCount() > 1))
    return;
  TWaveControlUpdateGuard step(this, false, true);
  m_document->ToggleCursorChannel();
}

void MoveCursorBySteps(TWaveControl* control, int direction, int unit, double amount)
{
  if (!control)
    return;
  const int big = BigStepPixels(control->GetScene()->width());
  const double points = std::fabs(amount) * (unit == 1 ? big : unit == 2 ? 10 * big : 1);
  const int pixels = int(std::lround(points));
  control->MoveCursorByPixels(direction == 2 ? -pixels : pixels, false);
  if (TWaveView* view = control->GetView())
    view->RestartCursorBlink(true);
}

// --- Selection --------------------------------------------------------------------

void TWaveControl::_ActSelectAllWave(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, !IsEmpty(m_document)))
    return;
  m_document->SetSelection(0, m_document->GetLength() - 1, m_document->GetChannelMask(), true, true);
}

void TWaveControl::_ActToggleWaveSelection(const TActionRegistry* ar)
{
  const TFrameRange remembered = m_document ? m_document->GetPreviousSelection() : TFrameRange(0, -1);
  const bool hasSelection = m_document && m_document->HasSelection();
  if (!ExecutesCommand(ar, hasSelection || remembered.last >= remembered.first))
    return;
  if (hasSelection) {
    m_document->ClearSelection(true, true);
    CentrePlaybackPosition();
  } else {
    m_document->SetSelection(remembered.first, remembered.last, m_document->GetSelectedChannels(), true,
                             true);
    CentrePosition(remembered.first);
  }
}

void TWaveControl::_ActSelectWaveFromCursorTillStart(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, !IsEmpty(m_document) && m_document->GetCursor() > 0))
    return;
  TCursorControl control(*this);
  TWaveCursorCommands::SelectFromCursorToStart(*m_document, control);
}

void TWaveControl::_ActSelectWaveFromCursorTillEnd(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, !IsEmpty(m_document) && m_document->GetCursor() < m_document->GetLength()))
    return;
  TCursorControl control(*this);
  TWaveCursorCommands::SelectFromCursorToEnd(*m_document, control);
}

void TWaveControl::_ActSelectWaveFromCursorTillPrevEdge(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, !IsEmpty(m_document) && m_document->GetCursor() != 0))
    return;
  const frame_t end = m_document->GetCursor() - 1;
  m_document->SetSelection(PreviousEdge(*m_document, end), end, m_document->GetSelectedChannels(), true,
                           true);
}

void TWaveControl::_ActSelectWaveFromCursorTillNextEdge(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, !IsEmpty(m_document) && m_document->GetCursor() < m_document->GetLength()))
    return;
  const frame_t cursor = m_document->GetCursor();
  const TMarker* marker = m_document->GetMarkerSequence()->FindNext(cursor, nullptr, true);
  // The marker's own frame is part of the range.
  const frame_t end = marker ? marker->GetPosition() : m_document->GetLength() - 1;
  m_document->SetSelection(cursor, end, m_document->GetSelectedChannels(), true, true);
}

// The extend commands: the selection edge at the cursor moves, the other
// one is the anchor. A cursor at neither edge starts afresh.
void TWaveControl::ExtendSelectionCommand(const TActionRegistry* ar, EExtendTarget target)
{
  if (!ExecutesCommand(ar, !IsEmpty(m_document)))
    return;
  TWave& doc = *m_document;
  if (doc.HasSelection() && !doc.IsCursorAtSelectionEdge())
    doc.ClearSelection(true, true);
  const quint64 channels = doc.GetSelectedChannels();
  const frame_t length = doc.GetLength();
  const frame_t cursor = doc.GetCursor();
  const bool selected = doc.HasSelection();
  const frame_t start = doc.GetSelectionStart();
  const frame_t end = doc.GetSelectionEnd();
  const bool atEnd = doc.IsCursorAtSelectionEnd();
  frame_t first = 0;
  frame_t last = -1;
  frame_t newCursor = cursor;
  switch (target) {
  case kExtendToStart:
    // Without a selection the range ends before the cursor, as the other
    // cursor-bounded selections do.
    last = !selected ? cursor - 1 : atEnd ? start - 1 : end;
    first = 0;
    newCursor = 0;
    break;
  case kExtendToEnd:
    first = !selected ? cursor : atEnd ? start : end + 1;
    last = length - 1;
    newCursor = length;
    break;
  case kExtendToPreviousEdge:
    if (!selected) {
      newCursor = PreviousEdge(doc, cursor);
      first = newCursor;
      last = cursor - 1;
    } else if (atEnd) {
      newCursor = PreviousEdge(doc, cursor);
      first = newCursor < start ? newCursor : start;
      last = newCursor < start ? start - 1 : newCursor - 1;
    } else {
      newCursor = PreviousEdge(doc, start);
      first = newCursor;
      last = end;
    }
    break;
  case kExtendToNextEdge:
    if (!selected) {
      newCursor = NextEdge(doc, cursor);
      first = cursor;
      last = newCursor - 1;
    } else if (!atEnd) {
      newCursor = NextEdge(doc, start);
      first = end + 1 < newCursor ? end + 1 : newCursor;
      last = end + 1 < newCursor ? newCursor - 1 : end;
    } else {
      newCursor = NextEdge(doc, end + 1);
      first = start;
      last = newCursor - 1;
    }
    break;
  }
  if (first < 0 || last < first || first > length - 1)
    doc.ClearSelection(true, true);
  else
    doc.SetSelection(first, last, channels, true, true);
  doc.MoveCursor(newCursor, true);
  CentrePosition(doc.GetCursor());
}

void TWaveControl::_ActSelectWaveExtendTillStart(const TActionRegistry* ar)
{
  ExtendSelectionCommand(ar, kExtendToStart);
}

void TWaveControl::_ActSelectWaveExtendTillEnd(const TActionRegistry* ar)
{
  ExtendSelectionCommand(ar, kExtendToEnd);
}

void TWaveControl::_ActSelectWaveExtendTillPrevEdge(const TActionRegistry* ar)
{
  ExtendSelectionCommand(ar, kExtendToPreviousEdge);
}

void TWaveControl::_ActSelectWaveExtendTillNextEdge(const TActionRegistry* ar)
{
  ExtendSelectionCommand(ar, kExtendToNextEdge);
}

void TWaveControl::_ActSelectWaveExtendTillCursor(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, m_document && m_document->HasSelection()))
    return;
  const frame_t a = m_document->GetSelectionStart();
  const frame_t b = m_document->GetSelectionEnd();
  const frame_t cursor = m_document->GetCursor();
  const quint64 channels = m_document->GetEditChannels();
  if ((a + b) / 2 < cursor)
    m_document->SetSelection(a, cursor - 1, channels, true, true);
  else
    m_document->SetSelection(cursor, b, channels, true, true);
}

void TWaveControl::_ActDoubleWaveSelection(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, m_document && m_document->HasSelection()))
    return;
  const frame_t a = m_document->GetSelectionStart();
  const frame_t b = m_document->GetSelectionEnd();
  m_document->SetSelection(a, 2 * b - a + 1, m_document->GetEditChannels(), true, true);
}

void TWaveControl::_ActHalveWaveSelection(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, m_document && m_document->HasSelection()))
    return;
  const frame_t a = m_document->GetSelectionStart();
  const frame_t length = m_document->GetSelectionLength();
  m_document->SetSelection(a, a + length / 2, m_document->GetEditChannels(), true, true);
}

void TWaveControl::SelectChannelsCommand(const TActionRegistry* ar, quint64 channels, bool enabled,
                                         const QString* text)
{
  if (!ExecutesCommand(ar, enabled, false, text))
    return;
  const bool selected = m_document->HasSelection();
  const frame_t first = selected ? m_document->GetSelectionStart() : 0;
  const frame_t last = selected ? m_document->GetSelectionEnd() : m_document->GetLength() - 1;
  m_document->SetSelection(first, last, channels, false, true);
  m_document->NotifyViews(TWaveView::kMessageRepaintChannels, first, last);
}

void TWaveControl::_ActSelectAllWaveChannels(const TActionRegistry* ar)
{
  const bool enabled = m_document && m_document->HasSelection() && m_document->GetChannelCount() == 2 &&
                       (m_document->GetEditChannels() & 3) != 3;
  SelectChannelsCommand(ar, 3, enabled, nullptr);
}

void TWaveControl::_ActSelectLeftChannelOnly(const TActionRegistry* ar)
{
  const bool enabled =
      !IsEmpty(m_document) && m_document->GetChannelCount() == 2 && m_document->GetEditChannels() != 1;
  const QString text = m_channelDisplay == 1
                           ? QCoreApplication::translate("TWaveControl", "Mid Channel Only")
                           : QCoreApplication::translate("TWaveControl", "Left Channel Only");
  SelectChannelsCommand(ar, 1, enabled, &text);
}

void TWaveControl::_ActSelectRightChannelOnly(const TActionRegistry* ar)
{
  const bool enabled =
      !IsEmpty(m_document) && m_document->GetChannelCount() == 2 && m_document->GetEditChannels() != 2;
  const QString text = m_channelDisplay == 1
                           ? QCoreApplication::translate("TWaveControl", "Side Channel Only")
                           : QCoreApplication::translate("TWaveControl", "Right Channel Only");
  SelectChannelsCommand(ar, 2, enabled, &text);
}

void TWaveControl::SelectRegionCommand(const TActionRegistry* ar, int kind)
{
  const TMarkerSequence* markers = m_document ? m_document->GetMarkerSequence() : nullptr;
  const std::vector<TFrameRange>* ranges = !markers    ? nullptr
                                           : kind == 0 ? &markers->Loops()
                                           : kind == 1 ? &markers->Exclusions()
                                                       : &markers->Regions();
  if (!ExecutesCommand(ar, ranges && !ranges->empty()))
    return;
  frame_t start = -1;
  frame_t end = -1;
  const frame_t cursor = m_document->GetCursor();
  const bool found = kind == 0   ? markers->GetLoopAt(cursor, &start, &end, 1)
                     : kind == 1 ? markers->GetExclusionAt(cursor, &start, &end, 1)
                                 : markers->GetRegionAt(cursor, &start, &end, 1);
  if (found)
    m_document->SetSelection(start, end, m_document->GetSelectedChannels(), true, true);
}

void TWaveControl::_ActSelectWaveLoopRegion(const TActionRegistry* ar)
{
  SelectRegionCommand(ar, 0);
}

void TWaveControl::_ActSelectWaveMuteRegion(const TActionRegistry* ar)
{
  SelectRegionCommand(ar, 1);
}

void TWaveControl::_ActSelectWaveGenericRegion(const TActionRegistry* ar)
{
  SelectRegionCommand(ar, 2);
}

void TWaveControl::_ActSelectionStartAtPlayback(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, m_document != nullptr) || IsEmpty(m_document))
    return;
  TWaveProcessRules::SelectFromPositionToEnd(*m_document, m_document->GetPlaybackPosition());
}

void TWaveControl::_ActSelectionEndAtPlayback(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, m_document != nullptr) || IsEmpty(m_document))
    return;
  TWaveProcessRules::SelectFromStartToPosition(*m_document, m_document->GetPlaybackPosition());
}
