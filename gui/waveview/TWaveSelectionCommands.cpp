// The wave control's cursor and selection commands. None changes audio:
// they move the edit cursor (or playback), change the selection and its
// channels, and scroll the view to the result. Cursor moves run as one
// navigation step of the main control.
#include "gui/waveview/TWaveSelectionCommands.h"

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
#include "model/document/TWaveLiveEdits.h"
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
// The two masks overlap in one bit, 0x10, so a marker type with that bit is a stop for both the
// backward and the forward region-edge command.
constexpr qint32 kRangeEndMarkerMask = 0x15298;

// The document's cursor commands ask the control to scroll through &Control().
class TCursorControl : public IWaveCursorControl
{
public:
  // Keeps a reference and owns nothing. The commands build the adapter as a local variable, so it
  // ends before the control can go away.
  explicit TCursorControl(TWaveControl& control) : m_control(control) {}
  frame_t GetCursorStep(int kind) const override
  {
    // Kind 0 is one pixel and other kinds are the big step, so a step covers more samples the
    // further the view is zoomed out. For a scene 200 pixels wide the big step is 20 pixels, for
    // one of 400 it is capped at 30.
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
  // The search excludes the position itself, so a cursor standing on a marker goes on to the one
  // before it.
  const TMarker* marker = document.GetMarkerSequence()->FindPrevious(position, nullptr, true);
  return marker ? marker->GetPosition() : 0;
}

// The first visible marker strictly after the position, else the file end.
frame_t NextEdge(const TWave& document, frame_t position)
{
  // The fallback is the length, one past the last sample. Callers that use the result as an
  // exclusive end subtract 1 to get the last selected frame.
  const TMarker* marker = document.GetMarkerSequence()->FindNext(position, nullptr, true);
  return marker ? marker->GetPosition() : document.GetLength();
}

// A missing document counts as empty, so a command enabled by !IsEmpty(Document()) may use the
// document without a further null check.
bool IsEmpty(const TWave* document)
{
  return !document || document->GetLength() == 0;
}

// A found marker becomes the only selected one and the transport's anchor.
void AnnounceReachedMarker(TWave& document, TMarker* marker)
{
  // With no marker reached, the marker selection and the transport's anchor stay as they were.
  if (!marker)
    return;
  TWaveLiveEdits(document).SelectMarker(*marker, true);
  SetTransportMarkerAnchor(&document, marker);
}

// The zero crossing nearest to the position in the channels, searched both
// ways; the position itself when there is none.
frame_t NearestZeroCrossing(const TWave& document, frame_t position, quint64 channels)
{
  // Both searches use the same kind of crossing, so the two distances compared at the end are for
  // like candidates.
  const int kind = ZeroCrossingStartKind();
  const frame_t before = TWaveZeroCrossing::FindZeroCrossing(document, kind, channels, position, 0, 0);
  const frame_t after =
      TWaveZeroCrossing::FindZeroCrossing(document, kind, channels, position, document.GetLength() - 1, 0);
  // A search that answers the position itself is taken as having found nothing that way, so the
  // other direction wins. If both do, the position comes back unchanged.
  if (before == position)
    return after;
  if (after == position)
    return before;
  // A tie goes to the earlier crossing. For position 1000 with crossings at 990 and 1015, the
  // distances are 10 and 15 and the result is 990.
  return position - before <= after - position ? before : after;
}

} // namespace

// --- Cursor --------------------------------------------------------------------

void TWaveSelectionCommands::_ActMoveCursorToStart(const TActionRegistry* ar)
{
  // The condition tests for the document first because it is evaluated even with none open. The
  // code after the return uses Document() unchecked and relies on a false condition ending the
  // command here.
  if (!ExecutesCommand(ar, Document() && Document()->GetCursor() > 0))
    return;
  // The guard has to be a named local: it spans the rest of the method, so the cursor move and the
  // scrolling it asks for fall into the same step.
  TWaveControlUpdateGuard step(&Control(), false, true);
  TCursorControl control(Control());
  TWaveCursorCommands::CursorToStart(*Document(), control);
}

void TWaveSelectionCommands::_ActMoveCursorToEnd(const TActionRegistry* ar)
{
  // The cursor may stand at the length itself, one past the last sample, and that is the end
  // position compared here.
  if (!ExecutesCommand(ar, Document() && Document()->GetCursor() != Document()->GetLength()))
    return;
  TWaveControlUpdateGuard step(&Control(), false, true);
  TCursorControl control(Control());
  TWaveCursorCommands::CursorToEnd(*Document(), control);
}

// Shared by the pixel-wise moves; negative pixels go left. A left move is disabled at sample 0,
// while a right move is enabled wherever the cursor stands.
void TWaveSelectionCommands::MoveCursorCommand(const TActionRegistry* ar, int pixels)
{
  if (!ExecutesCommand(ar, Document() && (pixels > 0 || Document()->GetCursor() > 0)))
    return;
  TWaveControlUpdateGuard step(&Control(), false, true);
  Control().MoveCursorByPixels(pixels, false);
  // The view is optional here, unlike the control. The blink restarts only after the move, so it
  // begins with the cursor at its new place.
  if (View())
    View()->RestartCursorBlink(true);
}

void TWaveSelectionCommands::_ActMoveCursorLeftOnePoint(const TActionRegistry* ar)
{
  MoveCursorCommand(ar, -1);
}

void TWaveSelectionCommands::_ActMoveCursorRightOnePoint(const TActionRegistry* ar)
{
  MoveCursorCommand(ar, 1);
}

void TWaveSelectionCommands::_ActMoveCursorLeftBigStep(const TActionRegistry* ar)
{
  // The width is read before MoveCursorCommand checks whether the command is enabled, so the scene
  // must exist even when no document is attached.
  MoveCursorCommand(ar, -BigStepPixels(Scene()->width()));
}

void TWaveSelectionCommands::_ActMoveCursorLeftBigStep2(const TActionRegistry* ar)
{
  // Same step as the command above; the two are separate actions and have to be changed together
  // to stay alike.
  MoveCursorCommand(ar, -BigStepPixels(Scene()->width()));
}

void TWaveSelectionCommands::_ActMoveCursorRightBigStep(const TActionRegistry* ar)
{
  MoveCursorCommand(ar, BigStepPixels(Scene()->width()));
}

void TWaveSelectionCommands::_ActMoveCursorRightBigStep2(const TActionRegistry* ar)
{
  MoveCursorCommand(ar, BigStepPixels(Scene()->width()));
}

void TWaveSelectionCommands::_ActMoveCursorToStartSel(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, Document() && Document()->HasSelection()))
    return;
  TWaveControlUpdateGuard step(&Control(), false, true);
  TCursorControl control(Control());
  TWaveCursorCommands::CursorToSelectionStart(*Document(), control);
}

void TWaveSelectionCommands::_ActMoveCursorToEndSel(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, Document() && Document()->HasSelection()))
    return;
  TWaveControlUpdateGuard step(&Control(), false, true);
  TCursorControl control(Control());
  TWaveCursorCommands::CursorToSelectionEnd(*Document(), control);
}

void TWaveSelectionCommands::GotoMarkerCommand(const TActionRegistry* ar, bool forward, qint32 typeMask)
{
  if (!ExecutesCommand(ar, Document() != nullptr))
    return;
  TWaveControlUpdateGuard step(&Control(), false, true);
  // The document does the search and hands back the marker it reached, or null.
  // AnnounceReachedMarker copes with null, so no check is needed between the two calls.
  TMarker* marker = forward ? Document()->GotoNextMarker(typeMask) : Document()->GotoPreviousMarker(typeMask);
  AnnounceReachedMarker(*Document(), marker);
}

void TWaveSelectionCommands::_ActMoveCursorToPrevMarker(const TActionRegistry* ar)
{
  // -1 has all mask bits set, so no marker type is filtered out.
  GotoMarkerCommand(ar, false, -1);
}

void TWaveSelectionCommands::_ActMoveCursorToNextMarker(const TActionRegistry* ar)
{
  GotoMarkerCommand(ar, true, -1);
}

void TWaveSelectionCommands::_ActMoveCursorToPrevRegionEdge(const TActionRegistry* ar)
{
  // What counts as an edge depends on the direction: going back stops at markers that open a
  // range, going forward at markers that close one.
  GotoMarkerCommand(ar, false, kRangeStartMarkerMask);
}

void TWaveSelectionCommands::_ActMoveCursorToNextRegionEdge(const TActionRegistry* ar)
{
  GotoMarkerCommand(ar, true, kRangeEndMarkerMask);
}

void TWaveSelectionCommands::_ActMoveCursorCustom(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, Document() != nullptr))
    return;
  // Serves the dialog as both its initial value and its result. When the dialog answers false, the
  // method returns with the cursor untouched.
  frame_t position = Document()->GetCursor();
  if (!ExecCursorPositionDialog(Control().window(), position))
    return;
  // Opened only after the dialog has closed, so the update step is not held while the user is
  // typing.
  TWaveControlUpdateGuard step(&Control(), false, true);
  Document()->MoveCursor(position, true);
  // Reads the cursor back instead of using the entered position, so the view follows the place the
  // document really put it.
  Control().EnsurePositionVisible(Document()->GetCursor(), false);
}

void TWaveSelectionCommands::_ActSnapCursor(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, Document() != nullptr))
    return;
  const quint64 channels = Document()->GetSelectedChannels();
  // Turns the channel mask into a channel index for the magnets: mask 1 gives 0, mask 2 gives 1,
  // and other masks, such as 3 for both channels, give -1.
  const int channel = channels == 1 ? 0 : channels == 2 ? 1 : -1;
  frame_t position = Scene()->SnapPosition(Document()->GetCursor(), channel);
  // The magnet comes first and the zero crossing is then looked for around it. At the end of the
  // file there is no sample to search from, so that position is kept.
  if (position < Document()->GetLength())
    position = NearestZeroCrossing(*Document(), position, channels);
  TWaveControlUpdateGuard step(&Control(), false, true);
  Document()->SetCursor(channels, position, false, true);
  Control().CentrePosition(position);
}

void TWaveSelectionCommands::_ActToggleCursorChannel(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, Document() && Document()->GetChannelCount() > 1))
    return;
  TWaveControlUpdateGuard step(&Control(), false, true);
  Document()->ToggleCursorChannel();
}

// Direction 2 goes left and other values go right; the sign of the amount is dropped. Unit 1
// counts big steps, unit 2 ten of them, and other units single pixels.
void MoveCursorBySteps(TWaveControl* control, int direction, int unit, double amount)
{
  if (!control)
    return;
  const int big = BigStepPixels(control->GetScene()->width());
  const double points = std::fabs(amount) * (unit == 1 ? big : unit == 2 ? 10 * big : 1);
  // Rounds to the nearest pixel, halves upward as the value is not negative. With a width of 250
  // the big step is 25, so an amount of 1.5 in unit 1 gives 37.5 and moves 38 pixels; an amount of
  // 0.4 in single pixels moves none.
  const int pixels = int(std::lround(points));
  control->MoveCursorByPixels(direction == 2 ? -pixels : pixels, false);
  if (TWaveView* view = control->GetView())
    view->RestartCursorBlink(true);
}

// --- Selection --------------------------------------------------------------------

void TWaveSelectionCommands::_ActSelectAllWave(const TActionRegistry* ar)
{
  // The last frame is the length minus 1, which would be -1 for an empty file, so empty files are
  // kept out here.
  if (!ExecutesCommand(ar, !IsEmpty(Document())))
    return;
  // Takes the document's whole channel mask rather than the selected channels, so a selection
  // limited to one channel widens too.
  Document()->SetSelection(0, Document()->GetLength() - 1, Document()->GetChannelMask(), true, true);
}

void TWaveSelectionCommands::_ActToggleWaveSelection(const TActionRegistry* ar)
{
  // A range whose last frame lies before its first is empty. The (0, -1) used without a document
  // therefore fails the check below in the same way as having nothing remembered.
  const TFrameRange remembered = Document() ? Document()->GetPreviousSelection() : TFrameRange(0, -1);
  const bool hasSelection = Document() && Document()->HasSelection();
  if (!ExecutesCommand(ar, hasSelection || remembered.last >= remembered.first))
    return;
  // The state was read before anything changed, so one call either clears or restores. Clearing
  // brings the view to the playback position, restoring brings it to the start of the restored
  // range.
  if (hasSelection) {
    Document()->ClearSelection(true, true);
    Control().CentrePlaybackPosition();
  } else {
    Document()->SetSelection(remembered.first, remembered.last, Document()->GetSelectedChannels(), true,
                             true);
    Control().CentrePosition(remembered.first);
  }
}

void TWaveSelectionCommands::_ActSelectWaveFromCursorTillStart(const TActionRegistry* ar)
{
  // At cursor 0 there is no sample before the cursor to select, so the command is disabled.
  if (!ExecutesCommand(ar, !IsEmpty(Document()) && Document()->GetCursor() > 0))
    return;
  TCursorControl control(Control());
  TWaveCursorCommands::SelectFromCursorToStart(*Document(), control);
}

void TWaveSelectionCommands::_ActSelectWaveFromCursorTillEnd(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, !IsEmpty(Document()) && Document()->GetCursor() < Document()->GetLength()))
    return;
  TCursorControl control(Control());
  TWaveCursorCommands::SelectFromCursorToEnd(*Document(), control);
}

void TWaveSelectionCommands::_ActSelectWaveFromCursorTillPrevEdge(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, !IsEmpty(Document()) && Document()->GetCursor() != 0))
    return;
  // The range ends just before the cursor, and the marker search starts from that last frame. With
  // markers at 100 and 499 and the cursor at 500, end is 499, the marker there is passed over and
  // 100 to 499 is selected.
  const frame_t end = Document()->GetCursor() - 1;
  Document()->SetSelection(PreviousEdge(*Document(), end), end, Document()->GetSelectedChannels(), true,
                           true);
}

void TWaveSelectionCommands::_ActSelectWaveFromCursorTillNextEdge(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, !IsEmpty(Document()) && Document()->GetCursor() < Document()->GetLength()))
    return;
  const frame_t cursor = Document()->GetCursor();
  // Searches directly instead of through NextEdge, because the two outcomes end differently: a
  // marker at 500 ends the range at 500, while without one the range ends at the length minus 1.
  const TMarker* marker = Document()->GetMarkerSequence()->FindNext(cursor, nullptr, true);
  // The marker's own frame is part of the range.
  const frame_t end = marker ? marker->GetPosition() : Document()->GetLength() - 1;
  Document()->SetSelection(cursor, end, Document()->GetSelectedChannels(), true, true);
}

// The extend commands: the selection edge at the cursor moves, the other
// one is the anchor. A cursor at neither edge starts afresh.
void TWaveSelectionCommands::ExtendSelectionCommand(const TActionRegistry* ar, EExtendTarget target)
{
  if (!ExecutesCommand(ar, !IsEmpty(Document())))
    return;
  TWave& doc = *Document();
  // This must come before the values below are read: after the clear, selected is false and the
  // switch takes its branches for a new selection from the cursor.
  if (doc.HasSelection() && !doc.IsCursorAtSelectionEdge())
    doc.ClearSelection(true, true);
  const quint64 channels = doc.GetSelectedChannels();
  const frame_t length = doc.GetLength();
  const frame_t cursor = doc.GetCursor();
  const bool selected = doc.HasSelection();
  const frame_t start = doc.GetSelectionStart();
  const frame_t end = doc.GetSelectionEnd();
  const bool atEnd = doc.IsCursorAtSelectionEnd();
  // The range starts out empty (last before first), so a target that matched no case would end in
  // the clearing branch and leave the cursor in place.
  frame_t first = 0;
  frame_t last = -1;
  frame_t newCursor = cursor;
  switch (target) {
  // With 100 to 199 selected and the cursor at its start, the result is 0 to 199. With the cursor
  // at its end, the anchor is 100 and the selection flips to 0 to 99. If that anchor is 0, last
  // becomes -1 and the selection is cleared.
  case kExtendToStart:
    // Without a selection the range ends before the cursor, as the other
    // cursor-bounded selections do.
    last = !selected ? cursor - 1 : atEnd ? start - 1 : end;
    first = 0;
    newCursor = 0;
    break;
  // The mirror of the case above: in a file of 1000 samples, 100 to 199 becomes 100 to 999 with
  // the cursor at the end, or 200 to 999 with it at the start. The cursor lands on 1000, one past
  // the last selected frame.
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
      // The moving end may shrink the selection or cross the anchor. From 100 to 199, a marker at
      // 150 leaves 100 to 149, and one at 40 flips it to 40 to 99. A marker exactly at 100 makes
      // last 99, an empty range that is cleared below.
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
      // Here the start moves forward and end + 1 is the anchor. From 100 to 199, a marker at 150
      // leaves 150 to 199, and one at 260 flips it to 200 to 259. A marker at 200 gives first 200
      // and last 199, which is cleared below.
      newCursor = NextEdge(doc, start);
      first = end + 1 < newCursor ? end + 1 : newCursor;
      last = end + 1 < newCursor ? newCursor - 1 : end;
    } else {
      // Searches from end + 1, the frame after the selection, so a marker already sitting on that
      // edge does not hold the extension in place.
      newCursor = NextEdge(doc, end + 1);
      first = start;
      last = newCursor - 1;
    }
    break;
  }
  // Collects the empty results of all the cases, such as an edge landing on its anchor, or
  // extending to the end from a cursor already at the length, where first equals length.
  if (first < 0 || last < first || first > length - 1)
    doc.ClearSelection(true, true);
  else
    doc.SetSelection(first, last, channels, true, true);
  // Comes after the selection change so that the cursor finishes on the edge that moved. The next
  // extend command depends on this: a cursor away from both edges would make it drop the
  // selection.
  doc.MoveCursor(newCursor, true);
  Control().CentrePosition(doc.GetCursor());
}

void TWaveSelectionCommands::_ActSelectWaveExtendTillStart(const TActionRegistry* ar)
{
  ExtendSelectionCommand(ar, kExtendToStart);
}

void TWaveSelectionCommands::_ActSelectWaveExtendTillEnd(const TActionRegistry* ar)
{
  ExtendSelectionCommand(ar, kExtendToEnd);
}

void TWaveSelectionCommands::_ActSelectWaveExtendTillPrevEdge(const TActionRegistry* ar)
{
  ExtendSelectionCommand(ar, kExtendToPreviousEdge);
}

void TWaveSelectionCommands::_ActSelectWaveExtendTillNextEdge(const TActionRegistry* ar)
{
  ExtendSelectionCommand(ar, kExtendToNextEdge);
}

void TWaveSelectionCommands::_ActSelectWaveExtendTillCursor(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, Document() && Document()->HasSelection()))
    return;
  const frame_t a = Document()->GetSelectionStart();
  const frame_t b = Document()->GetSelectionEnd();
  const frame_t cursor = Document()->GetCursor();
  const quint64 channels = Document()->GetEditChannels();
  // The edge on the cursor's side of the middle moves to the cursor. For 100 to 199 the middle is
  // 149: cursor 150 gives 100 to 149, cursor 149 gives 149 to 199, and cursor 300, outside,
  // extends to 100 to 299. Neither branch can produce an empty range.
  if ((a + b) / 2 < cursor)
    Document()->SetSelection(a, cursor - 1, channels, true, true);
  else
    Document()->SetSelection(cursor, b, channels, true, true);
}

void TWaveSelectionCommands::_ActDoubleWaveSelection(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, Document() && Document()->HasSelection()))
    return;
  const frame_t a = Document()->GetSelectionStart();
  const frame_t b = Document()->GetSelectionEnd();
  // The start stays and the length doubles: the new last frame is a + 2 * (b - a + 1) - 1, written
  // shorter. For 100 to 199 that is 299, so 100 frames become 200.
  Document()->SetSelection(a, 2 * b - a + 1, Document()->GetEditChannels(), true, true);
}

void TWaveSelectionCommands::_ActHalveWaveSelection(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, Document() && Document()->HasSelection()))
    return;
  const frame_t a = Document()->GetSelectionStart();
  const frame_t length = Document()->GetSelectionLength();
  Document()->SetSelection(a, a + length / 2, Document()->GetEditChannels(), true, true);
}

// Bit 0 of channels is the first channel and bit 1 the second. The caller's enabled flag must
// already include that a document exists, since the body uses it unchecked. The text is optional
// and is handed on to ExecutesCommand.
void TWaveSelectionCommands::SelectChannelsCommand(const TActionRegistry* ar, quint64 channels, bool enabled,
                                                   const QString* text)
{
  if (!ExecutesCommand(ar, enabled, false, text))
    return;
  // Keeps the selected time range and changes only its channels; without a selection the whole
  // file is taken.
  const bool selected = Document()->HasSelection();
  const frame_t first = selected ? Document()->GetSelectionStart() : 0;
  const frame_t last = selected ? Document()->GetSelectionEnd() : Document()->GetLength() - 1;
  Document()->SetSelection(first, last, channels, true, true);
}

void TWaveSelectionCommands::_ActSelectAllWaveChannels(const TActionRegistry* ar)
{
  // Unlike the single-channel commands, this one needs an existing selection to widen. Only the
  // two low bits are compared, so it is disabled once both channels are in.
  const bool enabled = Document() && Document()->HasSelection() && Document()->GetChannelCount() == 2 &&
                       (Document()->GetEditChannels() & 3) != 3;
  SelectChannelsCommand(ar, 3, enabled, nullptr);
}

void TWaveSelectionCommands::_ActSelectLeftChannelOnly(const TActionRegistry* ar)
{
  const bool enabled =
      !IsEmpty(Document()) && Document()->GetChannelCount() == 2 && Document()->GetEditChannels() != 1;
  // The name follows the control's channel display, so it is worked out on each call, before the
  // enabled check. The string is a local and the pointer to it holds only for the call below.
  const QString text = Control().GetChannelDisplay() == 1
                           ? QCoreApplication::translate("TWaveControl", "Mid Channel Only")
                           : QCoreApplication::translate("TWaveControl", "Left Channel Only");
  SelectChannelsCommand(ar, 1, enabled, &text);
}

void TWaveSelectionCommands::_ActSelectRightChannelOnly(const TActionRegistry* ar)
{
  // Disabled when the second channel alone is already the edit target, as choosing it again would
  // change nothing about the channels.
  const bool enabled =
      !IsEmpty(Document()) && Document()->GetChannelCount() == 2 && Document()->GetEditChannels() != 2;
  const QString text = Control().GetChannelDisplay() == 1
                           ? QCoreApplication::translate("TWaveControl", "Side Channel Only")
                           : QCoreApplication::translate("TWaveControl", "Right Channel Only");
  SelectChannelsCommand(ar, 2, enabled, &text);
}

void TWaveSelectionCommands::SelectRegionCommand(const TActionRegistry* ar, int kind)
{
  // Without a document, markers and then ranges stay null, which disables the command before
  // either is used.
  const TMarkerSequence* markers = Document() ? Document()->GetMarkerSequence() : nullptr;
  const std::vector<TFrameRange>* ranges = !markers    ? nullptr
                                           : kind == 0 ? &markers->Loops()
                                           : kind == 1 ? &markers->Exclusions()
                                                       : &markers->Regions();
  // Enabled as soon as the file has a range of this kind, wherever it lies. Whether one is at the
  // cursor is found out only when the command runs; if not, the selection stays as it is.
  if (!ExecutesCommand(ar, ranges && !ranges->empty()))
    return;
  frame_t start = -1;
  frame_t end = -1;
  const frame_t cursor = Document()->GetCursor();
  const bool found = kind == 0   ? markers->GetLoopAt(cursor, &start, &end, 1)
                     : kind == 1 ? markers->GetExclusionAt(cursor, &start, &end, 1)
                                 : markers->GetRegionAt(cursor, &start, &end, 1);
  if (found)
    Document()->SetSelection(start, end, Document()->GetSelectedChannels(), true, true);
}

void TWaveSelectionCommands::_ActSelectWaveLoopRegion(const TActionRegistry* ar)
{
  SelectRegionCommand(ar, 0);
}

void TWaveSelectionCommands::_ActSelectWaveMuteRegion(const TActionRegistry* ar)
{
  SelectRegionCommand(ar, 1);
}

void TWaveSelectionCommands::_ActSelectWaveGenericRegion(const TActionRegistry* ar)
{
  SelectRegionCommand(ar, 2);
}

void TWaveSelectionCommands::_ActSelectionStartAtPlayback(const TActionRegistry* ar)
{
  // The empty check stands apart from the enabled condition: with an empty file open the command
  // still counts as enabled, but running it does nothing.
  if (!ExecutesCommand(ar, Document() != nullptr) || IsEmpty(Document()))
    return;
  TWaveProcessRules::SelectFromPositionToEnd(*Document(), Document()->GetPlaybackPosition());
}

void TWaveSelectionCommands::_ActSelectionEndAtPlayback(const TActionRegistry* ar)
{
  // Split in the same way as for the start command, so both are enabled and disabled together.
  if (!ExecutesCommand(ar, Document() != nullptr) || IsEmpty(Document()))
    return;
  TWaveProcessRules::SelectFromStartToPosition(*Document(), Document()->GetPlaybackPosition());
}
