// The track area's mouse gestures: which action a press starts, the
// auto-scroll while one drags, and the name dialogs they open.
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TMouseObserver.h"
#include "gui/montage/ClipMenu.h"
#include "gui/montage/ClipMoveActions.h"
#include "gui/montage/ClipResizeActions.h"
#include "gui/montage/EnvelopeActions.h"
#include "gui/montage/SimpleMontageActions.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TMontageViewBus.h"
#include "gui/montage/TMontageZoomingAction.h"
#include "gui/montage/TMoveMarkerAction.h"
#include "gui/montage/TTimeSelectionAction.h"
#include "gui/montage/TTrackArea.h"
#include "gui/montage/TTrackLayout.h"
#include "gui/waveview/IWaveViewWindow.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/montage/ClipPropertyOperations.h"
#include "model/montage/MarkerOperations.h"
#include "model/montage/TMontage.h"
#include "model/montage/TrackOperations.h"

#include <QCoreApplication>
#include <QCursor>
#include <QInputDialog>
#include <QScrollBar>

#include <algorithm>

namespace {

// How far outside the area the pointer still scrolls, and how often.
constexpr int kAutoScrollMargin = 80;
constexpr int kAutoScrollMs = 50;

QString MontageText(const char* text)
{
  return QCoreApplication::translate("AudioMontage", text);
}

} // namespace

// Offsets below zero, for frames left of the first visible one, go through FrameToX instead of the
// zoom's last-pixel lookup.
qint64 TTrackArea::FrameToLastX(frame_t frame) const
{
  const frame_t offset = frame - m_firstFrame;
  return offset >= 0 ? m_zoom.SampleToLastPixel(offset) : FrameToX(frame);
}

// Returns true for a chance event even when no action came of it, so QWidget::event does not see
// it. The action is set and the event accepted just when the press starts a gesture.
bool TTrackArea::event(QEvent* event)
{
  if (event->type() == TMouseActionChanceEvent::EventType()) {
    auto* chance = static_cast<TMouseActionChanceEvent*>(event);
    if (TMouseAction* action = CreateMouseAction(*chance)) {
      chance->SetAction(action);
      chance->accept();
    }
    return true;
  }
  return QWidget::event(event);
}

// Picks the action for a press, or returns null when nothing is to be dragged: the press was
// ignored, or a menu has already dealt with it. The button numbers match Qt::MouseButton: 1 left,
// 2 right, 4 middle. The order of the tests matters, since each early return takes the press away
// from the ones below.
TMouseAction* TTrackArea::CreateMouseAction(const TMouseActionChanceEvent& chance)
{
  if (!m_montage || !m_layout)
    return nullptr;
  const QPoint point = chance.Point();
  // A right press only disarms the zoom tool.
  if (chance.Button() == 2 && m_zoomTool) {
    SetZoomToolArmed(false);
    return nullptr;
  }
  // Tested before the zone is looked up, so the middle button slides the display wherever the
  // pointer is. The -1 stands for no marker.
  if (chance.Button() == 4)
    return new TSlideDisplayAction(this, point, -1);
  const TMouseZone zone = GetMouseZone(point, false, chance.Modifiers());
  if (chance.Button() == 2 && zone.kind == EMouseZoneKind::kTimeRuler) {
    if (TActionRegistry* registry = WaveViewWindow().GetActionRegistry())
      registry->ExecPopupMenu(this, "PopupMenuMontageTimeRuler", QCursor::pos());
    return nullptr;
  }
  if (chance.Button() == 2) {
    // A right press on a clip's name field is the name field's; on an
    // envelope it opens the fade or envelope menu.
    if (zone.clip && zone.action == EClipZoneAction::kNameField)
      return new TNameFieldAction(this, point, *zone.clip->clip, true);
    // A negative envelope index means that no envelope was hit; the clip's own menu opens then.
    // Right presses outside a clip fall through to the null return.
    if (zone.clip) {
      if (const TEnvelopeHit hit = HitTestEnvelopes(*this, *zone.clip, point); hit.envelope >= 0)
        OpenEnvelopeMenu(*this, *zone.clip->clip, hit);
      else
        OpenClipMenu(*this, *zone.clip->clip);
    }
    return nullptr;
  }
  if (chance.Button() != 1)
    return nullptr;
  switch (zone.kind) {
  case EMouseZoneKind::kMarkerBand:
    return new TSlideDisplayAction(this, point, -1);
  case EMouseZoneKind::kMarkerLabel:
    return new TSlideDisplayAction(this, point, zone.marker);
  case EMouseZoneKind::kMarker:
    return new TMoveMarkerAction(this, point, zone.marker);
  case EMouseZoneKind::kTimeRuler:
    return new TMontageZoomingAction(this, point);
  case EMouseZoneKind::kEmptyPlace:
    // Without Ctrl the clips are deselected before the time selection starts; with Ctrl they stay
    // selected while a time range is drawn.
    if (!(chance.Modifiers() & Qt::ControlModifier))
      m_montage->Selection().DeselectAllClips();
    return new TTimeSelectionAction(this, point, TTimeSelectionAction::kSelect, nullptr);
  case EMouseZoneKind::kSelectionStart:
    return new TTimeSelectionAction(this, point, TTimeSelectionAction::kAdjustStart, nullptr);
  case EMouseZoneKind::kSelectionEnd:
    return new TTimeSelectionAction(this, point, TTimeSelectionAction::kAdjustEnd, nullptr);
  case EMouseZoneKind::kSlideSelection:
    return new TTimeSelectionAction(this, point, TTimeSelectionAction::kSlide, nullptr);
  case EMouseZoneKind::kZoom:
    return new TRubberZoomAction(this, point);
  case EMouseZoneKind::kFoldedTrack:
    // The zone holds a row, the action wants a track. With first = 5, row 0 is track 5, so the row
    // must be looked up in the layout and not passed on as it is.
    return new TUnfoldTrackAction(this, point, m_layout->rows[size_t(zone.row)].track);
  case EMouseZoneKind::kClip:
  case EMouseZoneKind::kEnvelopePoint:
  case EMouseZoneKind::kEnvelopeSegment:
    return CreateClipAction(zone, chance);
  default:
    return nullptr;
  }
}

// Turns the held keys into toggle and extend. Either one needs its key alone among Ctrl, Shift and
// Alt: Ctrl toggles, Shift extends, but Ctrl+Shift or Ctrl+Alt gives neither. Other modifiers are
// masked out first, so they don't spoil the comparison.
TClipPressSelection ClipPressSelection(Qt::KeyboardModifiers keys, bool ignoreModifiers, bool noGroup)
{
  if (ignoreModifiers || noGroup)
    return {};
  const Qt::KeyboardModifiers held = keys & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  return {held == Qt::ControlModifier, held == Qt::ShiftModifier};
}

// The signal goes out after SelectClip, so its receivers find the new selection in place. With
// noGroup the keys are ignored as well, because ClipPressSelection then returns neither flag.
void TTrackArea::SelectClipOnPress(TClip& clip, Qt::KeyboardModifiers keys, bool ignoreModifiers,
                                   bool noGroup)
{
  const TClipPressSelection how = ClipPressSelection(keys, ignoreModifiers, noGroup);
  m_montage->Selection().SelectClip(&clip, noGroup, how.toggle, how.extend);
  emit MontageViewBusOf(*m_montage).SignalClipGestureInProgress(clip.GetTrackIndex(), clip.GetClipStart());
}

// Chooses the gesture for a press on a clip. Dragging the cursor comes first because it needs no
// clip; past the null check, envelopes are tested before the clip's own zones, except on crossfade
// handles, which keep the press for themselves.
TMouseAction* TTrackArea::CreateClipAction(const TMouseZone& zone, const TMouseActionChanceEvent& chance)
{
  const QPoint point = chance.Point();
  if (zone.action == EClipZoneAction::kDragCursor)
    return new TMontageCursorMouseAction(this, point);
  if (!zone.clip)
    return nullptr;
  TClip& clip = *zone.clip->clip;
  // An envelope's points and lines lie over the clip's body and take the
  // press before it (with Alt too: the edit then reaches every selected clip).
  if (zone.action != EClipZoneAction::kMoveCrossfade && zone.action != EClipZoneAction::kResizeCrossfade)
    if (const TEnvelopeHit hit = HitTestEnvelopes(*this, *zone.clip, point); hit.envelope >= 0)
      return new TEnvelopeAction(this, point, clip, hit);
  if (zone.action == EClipZoneAction::kRubberEnvelopePoints)
    return new TEnvelopeRubberAction(this, point, clip);
  // Run before the action is constructed, so a move, copy or slide starts with the pressed clip's
  // selection already settled. The resize, name field, split and rubber band cases don't call it,
  // and so leave the selection alone here.
  const auto select = [&] { SelectClipOnPress(clip, chance.Modifiers(), false, false); };
  switch (zone.action) {
  case EClipZoneAction::kMoveClips:
  case EClipZoneAction::kMoveClipsAudioStays:
    select();
    return new TMoveClipAction(this, point, clip, zone.action == EClipZoneAction::kMoveClipsAudioStays);
  case EClipZoneAction::kCopyClips:
    select();
    return new TCopyClipAction(this, point, clip);
  case EClipZoneAction::kSlideAudio:
    select();
    return new TSlideSourceAction(this, point, clip);
  case EClipZoneAction::kResizeStartAudioStays:
    return new TResizeClipAction(this, point, clip, kResizeStartTrim, nullptr);
  case EClipZoneAction::kResizeStartAudioFollows:
    return new TResizeClipAction(this, point, clip, kResizeStartFollow, nullptr);
  case EClipZoneAction::kResizeEndAudioStays:
    return new TResizeClipAction(this, point, clip, kResizeEndTrim, nullptr);
  case EClipZoneAction::kResizeEndAudioFollows:
    return new TResizeClipAction(this, point, clip, kResizeEndFollow, nullptr);
  // Both crossfade cases need the second clip of the pair; without a partner the press starts
  // nothing.
  case EClipZoneAction::kMoveCrossfade:
    if (!zone.partner)
      return nullptr;
    return new TResizeClipAction(this, point, clip, kResizeCrossfade, zone.partner->clip);
  case EClipZoneAction::kResizeCrossfade:
    if (!zone.partner)
      return nullptr;
    return new TResizeXFadeAction(this, point, clip, *zone.partner->clip);
  case EClipZoneAction::kNameField:
    return new TNameFieldAction(this, point, clip, false);
  case EClipZoneAction::kSplitAtCursor:
    return new TCutClipAction(this, point, clip);
  case EClipZoneAction::kRubberClips:
    return new TClipRubberAction(this, point);
  case EClipZoneAction::kSelectTime:
    select();
    // Inside the time selection a drag copies the selected part of the clip.
    if (zone.inSelection)
      return new TCopyClipAction(this, point, clip);
    // Passes the pressed clip along, where a selection started on an empty place passes null.
    return new TTimeSelectionAction(this, point, TTimeSelectionAction::kSelect, &clip);
  // A press on any other part of the clip still selects it but starts no drag.
  default:
    select();
    return nullptr;
  }
}

void TTrackArea::SetZoomToolArmed(bool armed)
{
  // Stops here when nothing changes, so the action is not refreshed needlessly. Below, the flag is
  // set before UpdateAction, which lets the refreshed action find the new state.
  if (armed == m_zoomTool)
    return;
  m_zoomTool = armed;
  if (TActionRegistry* registry = WaveViewWindow().GetActionRegistry())
    registry->UpdateAction("ActMontageToolZoom");
}

void TTrackArea::StartAutoScroll()
{
  // The timer is made on first use and kept for later drags; as its parent, the area deletes it.
  if (!m_autoScroll) {
    m_autoScroll = new QTimer(this);
    m_autoScroll->setInterval(kAutoScrollMs);
    connect(m_autoScroll, &QTimer::timeout, this, &TTrackArea::AutoScrollStep);
  }
  // QTimer::start on a running timer begins its interval anew, so repeated calls during a drag
  // would keep putting off the next step.
  if (!m_autoScroll->isActive())
    m_autoScroll->start();
}

void TTrackArea::StopAutoScroll()
{
  if (m_autoScroll)
    m_autoScroll->stop();
}

// One timer step. It asks for the global pointer position, because a pointer held still outside
// the area sends no move events.
void TTrackArea::AutoScrollStep()
{
  const int x = mapFromGlobal(QCursor::pos()).x();
  // The further outside the pointer is, the faster the view scrolls. At width 800, x = 810 gives
  // step 11, which at 100 samples per pixel is 1100 frames; x = -20 gives -20. Inside the area, or
  // beyond the margin of 80 pixels, the step stays 0 and nothing scrolls.
  int step = 0;
  if (x < 0 && x >= -kAutoScrollMargin)
    step = x;
  else if (x >= width() && x < width() + kAutoScrollMargin)
    step = x - width() + 1;
  if (step == 0 || !m_zoom.IsSet())
    return;
  const frame_t before = m_firstFrame;
  // Whether the view moved changes nothing here.
  (void)ScrollTo(m_firstFrame + frame_t(step * m_zoom.m_samplesPerPixel));
  // Comparing the first frame before and after leaves m_mouse undisturbed when the view did not
  // move.
  if (m_firstFrame != before)
    m_mouse->PossiblyAutoScroll(this);
}

namespace {

// A name asked for near the pointer, kept on the screen.
bool AskName(QWidget* parent, const QString& title, QString& name)
{
  // The name is both the suggestion and the result. On cancel, or when the text is unchanged, the
  // function returns false and leaves it untouched.
  QInputDialog dialog(parent);
  dialog.setWindowTitle(title);
  dialog.setLabelText(title);
  dialog.setTextValue(name);
  // Places the 300 by 150 dialog around the pointer: centred across, 80 pixels below its top.
  dialog.setGeometry(QRect(QCursor::pos() + QPoint(-150, -80), QSize(300, 150)));
  if (RunModalDialog(dialog) != QDialog::Accepted || dialog.textValue() == name)
    return false;
  name = dialog.textValue();
  return true;
}

} // namespace

void TTrackArea::RenameClip(TClip& clip)
{
  QString name = clip.GetName();
  // A refusal is shown; a step that changes nothing needs no message.
  if (AskName(this, MontageText("Clip Name"), name))
    DoneElseShown(TOp_RenameClip::Submit(*m_montage, clip, name));
}

void TTrackArea::RenameTrack(int track)
{
  // Ends quietly when there is no such track, before a dialog opens.
  const TAudioTrack* record = m_montage->GetTrack(track);
  if (!record)
    return;
  QString name = record->GetName();
  // A refusal is shown; a step that changes nothing needs no message.
  if (AskName(this, MontageText("Track Name"), name))
    DoneElseShown(TOp_RenameTrack::Submit(*m_montage, track, name));
}

void TTrackArea::RenameMarker(int index)
{
  TMarkerSequence* markers = m_montage->GetMarkerSequence();
  // Valid indexes run from 0 to Count() - 1; anything else ends before the dialog opens, as does a
  // montage without a marker sequence.
  if (!markers || index < 0 || index >= markers->Count())
    return;
  const TMarker* marker = markers->At(index);
  QString name = marker->GetName();
  QInputDialog dialog(this);
  dialog.setWindowTitle(MontageText("Audio Montage"));
  dialog.setLabelText(MontageText("Marker name"));
  // The operation is later given the marker's unique id instead of its index, so it does not
  // depend on the marker's place in the sequence.
  dialog.setTextValue(name);
  // A refusal is shown; a step that changes nothing needs no message.
  if (RunModalDialog(dialog) == QDialog::Accepted && dialog.textValue() != name)
    DoneElseShown(TOp_RenameMarker::Submit(*m_montage, marker->GetUniqueId(), dialog.textValue()));
}
