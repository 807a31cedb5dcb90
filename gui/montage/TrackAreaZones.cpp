// What lies under the pointer in the track area: the mouse zone with its
// pointer shape and the clip action a left press would start.
#include "gui/appkit/TMouseObserver.h"
#include "gui/montage/HintLine.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/montage/TTrackLayout.h"
#include "gui/widgets/TAppPixmaps.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

#include <algorithm>

namespace {

// Columns are computed in 64 bits and clamped to this before they become int, as a far position at
// a close zoom can exceed the range of int.
constexpr int kColumnReach = 20000;
// How far a selection edge, a marker and its label reach.
constexpr int kSelectionEdgeReach = 7;
// The reach is half open: a marker at column 100 is hit from 94 to 105.
constexpr int kMarkerReach = 6;
constexpr int kMarkerLabelReach = 38;
// A body zone turns into splitting within this many pixels of the cursor.
constexpr int kSplitReach = 4;

// Either flag stops a clip's sides from being dragged. The lock cursor at the end of ClipZone
// depends on kLocked alone.
bool IsLocked(const TClip& clip)
{
  return clip.HasFlag(TClip::kLocked) || clip.HasFlag(TClip::kTimeLocked);
}

// Takes a pointer to the member, so the pixmaps are looked into after the null test. Without them
// the plain Qt shape stands in.
QCursor AppCursor(QCursor TAppPixmaps::*cursor, Qt::CursorShape fallback)
{
  const TAppPixmaps* pixmaps = SharedAppPixmaps();
  return pixmaps ? pixmaps->*cursor : QCursor(fallback);
}

QCursor CursorOfAction(EClipZoneAction action, int rows)
{
  // The number of rows matters for moving clips alone: with a single row they can go just
  // sideways, and the pointer says so. Actions without a case, such as those on envelopes, get the
  // arrow.
  switch (action) {
  case EClipZoneAction::kMoveClips:
    return rows >= 2 ? AppCursor(&TAppPixmaps::arrowDragCrossCursor, Qt::SizeAllCursor)
                     : QCursor(Qt::SizeHorCursor);
  case EClipZoneAction::kCopyClips:
    return AppCursor(&TAppPixmaps::copyClipCursor, Qt::DragCopyCursor);
  case EClipZoneAction::kSlideAudio:
    return AppCursor(&TAppPixmaps::slideClipCursor, Qt::SizeHorCursor);
  case EClipZoneAction::kSelectTime:
    return QCursor(Qt::IBeamCursor);
  case EClipZoneAction::kResizeStartAudioStays:
    return AppCursor(&TAppPixmaps::moveLeftClipEdgeRFCursor, Qt::SizeHorCursor);
  case EClipZoneAction::kResizeStartAudioFollows:
    return AppCursor(&TAppPixmaps::moveLeftClipEdgeLFCursor, Qt::SizeHorCursor);
  case EClipZoneAction::kResizeEndAudioStays:
    return AppCursor(&TAppPixmaps::moveRightClipEdgeLFCursor, Qt::SizeHorCursor);
  case EClipZoneAction::kResizeEndAudioFollows:
    return AppCursor(&TAppPixmaps::moveRightClipEdgeRFCursor, Qt::SizeHorCursor);
  case EClipZoneAction::kNameField:
    return QCursor(Qt::IBeamCursor);
  case EClipZoneAction::kSplitAtCursor:
    return AppCursor(&TAppPixmaps::scissorCursor, Qt::SplitHCursor);
  case EClipZoneAction::kRubberEnvelopePoints:
    return AppCursor(&TAppPixmaps::rubberEnvCursor, Qt::CrossCursor);
  case EClipZoneAction::kDragCursor:
    return QCursor(Qt::SizeHorCursor);
  case EClipZoneAction::kMoveClipsAudioStays:
    return AppCursor(&TAppPixmaps::moveClipExCursor, Qt::SizeAllCursor);
  case EClipZoneAction::kMoveCrossfade:
    return AppCursor(&TAppPixmaps::moveXFadeCursor, Qt::SizeHorCursor);
  case EClipZoneAction::kResizeCrossfade:
    return AppCursor(&TAppPixmaps::resizeXFadeCursor, Qt::SizeHorCursor);
  default:
    return QCursor(Qt::ArrowCursor);
  }
}

} // namespace

// The result may be negative or lie beyond the width. ZoneAction clamps it once more to the
// widget, while HitTestClips compares with it as it is.
int TTrackArea::CursorColumn() const
{
  return int(std::clamp<qint64>(FrameToX(m_montage->GetCursor()), -kColumnReach, kColumnReach));
}

// Finds the clip under the point, puts its view in hit and returns a zone code, to which
// kClipZoneOnCursor may be added as an extra bit. That bit can be set with no clip hit, so test
// hit and not the code to learn whether a clip is there.
int TTrackArea::HitTestClips(QPoint point, bool underneath, const TClip* excluded, Qt::KeyboardModifiers keys,
                             TClipView** hit)
{
  *hit = nullptr;
  int code = kClipZoneNone;
  const int row = m_layout->RowAt(point.y());
  const TAudioTrack* track = row >= 0 ? m_montage->GetTrack(m_layout->rows[size_t(row)].track) : nullptr;
  // On a folded track no clip is hit, whatever its views' frames say.
  if (row >= 0 && !(track && track->IsFolded())) {
    // Selected clips lie over the others (the unselected first when the
    // clip beneath is asked for).
    for (bool selectedPass : {!underneath, underneath}) {
      for (const auto& view : m_clipViews) {
        // The excluded clip lets a caller ask again for what else lies at the point; ClipZone
        // finds the other clip of an overlap in this way.
        if (view->row != row || view->clip == excluded || view->clip->IsSelected() != selectedPass ||
            !view->frame.contains(point))
          continue;
        // The lanes count from the body's top left, so the point is moved there first.
        const int found = view->lanes.HitTestClipArea(point - view->body.topLeft(), true);
        // An edge of a later clip wins over the body of an earlier one.
        const bool edge = found == kClipZoneStartUpper || found == kClipZoneStartLower ||
                          found == kClipZoneEndUpper || found == kClipZoneEndLower;
        // The first clip found holds its place against later bodies, but a later edge replaces it,
        // even when it was an edge itself. Where clip A's body meets the start of a later clip B,
        // the point belongs to B and its side can be grasped.
        if (found != kClipZoneNone && (code == kClipZoneNone || edge)) {
          code = found;
          *hit = view.get();
        }
      }
      // The second pass runs if the first found nothing, so in the usual order an edge of an
      // unselected clip does not win over the body of a selected one.
      if (*hit)
        break;
    }
  }
  // Clips of other types have fewer zones. Type 2 keeps its two sides, with the lower halves
  // folded into the upper codes, and types 1 and 3 are one single zone. ClipZone counts on this
  // and tests just the upper codes for them.
  if (*hit) {
    const int type = (*hit)->clip->GetClipType();
    if (type == 2)
      code = code == kClipZoneStartUpper || code == kClipZoneStartLower ? kClipZoneStartUpper
             : code == kClipZoneEndUpper || code == kClipZoneEndLower   ? kClipZoneEndUpper
                                                                        : kClipZoneBelowAxis;
    else if (type == 1 || type == 3)
      code = kClipZoneBelowAxis;
  }
  // With Shift held the cursor can be grasped from one column before it to three after: at column
  // 100, from 99 to 103.
  const int cursor = CursorColumn();
  if ((keys & Qt::ShiftModifier) && point.x() >= cursor - 1 && point.x() <= cursor + 3)
    code |= kClipZoneOnCursor;
  return code;
}

// Turns a zone code into the action a press starts. The four body zones follow the montage's
// options, while sides, name and envelopes have fixed actions.
EClipZoneAction TTrackArea::ZoneAction(int code, QPoint point) const
{
  // The bit is taken off in any case so that the switch below sees a plain code. Dragging the
  // cursor wins over the body zones, but a side, the name or an envelope under the cursor keeps
  // its own action. The range test relies on the order of the zone codes.
  if (code & kClipZoneOnCursor) {
    code &= ~kClipZoneOnCursor;
    if (code == 0 || (code >= kClipZoneUpperChannel && code <= kClipZoneBelowAxis))
      return EClipZoneAction::kDragCursor;
  }
  const TMontageOptions& options = m_montage->GetOptions();
  const int cursor = std::clamp(CursorColumn(), 0, std::max(0, width() - 1));
  const bool nearCursor = std::abs(point.x() - cursor) <= kSplitReach;
  // Gives the action chosen in the options, or splitting when the cursor is near and the zone's
  // bit is set. The bit is 1 shifted by the zone's index in zoneActions: index 3, the bottom
  // strip, has bit 8.
  const auto body = [&](int action, int splitBit) {
    return nearCursor && (options.zoneOptions & splitBit) ? EClipZoneAction::kSplitAtCursor
                                                          : EClipZoneAction(action);
  };
  switch (code) {
  case kClipZoneNameBand:
    return body(options.zoneActions[0], 1);
  case kClipZoneBottomStrip:
    return body(options.zoneActions[3], 8);
  case kClipZoneUpperChannel:
  case kClipZoneAboveAxis:
    return body(options.zoneActions[1], 2);
  case kClipZoneLowerChannel:
  case kClipZoneBelowAxis:
    return body(options.zoneActions[2], 4);
  case kClipZoneStartUpper:
  case kClipZoneStartLower:
    return EClipZoneAction::kResizeStartAudioStays;
  case kClipZoneEndUpper:
  case kClipZoneEndLower:
    return EClipZoneAction::kResizeEndAudioStays;
  case kClipZoneNameText:
    return EClipZoneAction::kNameField;
  case kClipZoneEnvelopePoint:
    return EClipZoneAction::kEnvelopePoint;
  case kClipZoneEnvelopeSegment:
    return EClipZoneAction::kEnvelopeSegment;
  default:
    return EClipZoneAction::kNone;
  }
}

TMouseZone TTrackArea::MarkerBandZone(QPoint point, TMouseZone zone) const
{
  zone.kind = EMouseZoneKind::kMarkerBand;
  zone.cursor = QCursor(Qt::ArrowCursor);
  const TMarkerSequence* markers = m_montage->GetMarkerSequence();
  if (!markers)
    return zone;
  // Goes from the last marker to the first, so where two overlap the later one is hit. Leaving the
  // loop at the first position before the view relies on the sequence being ordered by position.
  for (int i = markers->Count() - 1; i >= 0; --i) {
    const frame_t position = markers->At(i)->GetPosition();
    if (position > LastVisibleFrame())
      continue;
    if (position < m_firstFrame)
      break;
    // Only the markers the band shows are hit.
    if (!markers->IsTypeVisible(markers->At(i)->GetType()))
      continue;
    const int m = int(std::clamp<qint64>(FrameToX(position), -kColumnReach, kColumnReach));
    // The zone carries the marker's index, not a pointer, so it holds as long as the sequence is
    // not changed.
    if (point.x() >= m - kMarkerReach && point.x() < m + kMarkerReach)
      return {EMouseZoneKind::kMarker,
              EClipZoneAction::kNone,
              nullptr,
              nullptr,
              i,
              -1,
              AppCursor(&TAppPixmaps::dragMarkerCursor, Qt::SizeHorCursor),
              zone.time};
    if (point.x() > m + kMarkerReach && point.x() < m + kMarkerLabelReach)
      return {EMouseZoneKind::kMarkerLabel,
              EClipZoneAction::kNone,
              nullptr,
              nullptr,
              i,
              -1,
              QCursor(Qt::PointingHandCursor),
              zone.time};
  }
  return zone;
}

// Reports what the time selection offers at this point and leaves the choice to the callers:
// GetMouseZone takes a slide before it looks for clips, while an edge has to compete with the
// clip's own zones.
TTrackArea::TSelectionEdgeHit TTrackArea::SelectionEdgeZone(QPoint point, const TMouseZone& zone,
                                                            const TAudioTrack* track,
                                                            Qt::KeyboardModifiers keys) const
{
  TSelectionEdgeHit hit;
  if (!track || !track->IsInTimeSelection() || !m_montage->HasSelection())
    return hit;
  const TFrameRange selection = m_montage->GetSelection();
  if (selection.last < m_firstFrame || selection.first > LastVisibleFrame())
    return hit;
  const bool ctrl = keys & Qt::ControlModifier, shift = keys & Qt::ShiftModifier;
  const int s =
      int(std::clamp<qint64>(FrameToX(std::max(selection.first, m_firstFrame)), -kColumnReach, kColumnReach));
  const int e = int(std::clamp<qint64>(
      m_zoom.SampleToLastPixel(std::min(selection.last, LastVisibleFrame()) - m_firstFrame), -kColumnReach,
      kColumnReach));
  // Set before the edges are tested, so it is filled in for each outcome; ClipZone copies it when
  // the action is selecting time.
  hit.inSelectionColumns = point.x() >= s && point.x() <= e;
  // Shift turns the edges off, which leaves Ctrl with Shift free for sliding the selection.
  // Without it an edge at column 100 is caught from 93 to 106.
  const auto near = [&](int column) {
    return !shift && point.x() >= column - kSelectionEdgeReach && point.x() < column + kSelectionEdgeReach;
  };
  if (near(s) || near(e)) {
    TMouseZone edgeZone = zone;
    // In a selection so narrow that both edges are in reach, the start wins.
    edgeZone.kind = near(s) ? EMouseZoneKind::kSelectionStart : EMouseZoneKind::kSelectionEnd;
    edgeZone.cursor = QCursor(Qt::SizeHorCursor);
    hit.edge = edgeZone;
  } else if (ctrl && shift && hit.inSelectionColumns) {
    TMouseZone slide = zone;
    slide.kind = EMouseZoneKind::kSlideSelection;
    slide.cursor = QCursor(Qt::SplitHCursor);
    hit.slide = slide;
  }
  return hit;
}

// Tests run from the outside in: marker band, ruler, zoom tool, folded track, sliding selection,
// clips, selection edges, empty place. The first match returns, so a new zone's position in this
// order decides what it overrides.
TMouseZone TTrackArea::GetMouseZone(QPoint point, bool underneath, Qt::KeyboardModifiers keys)
{
  // The hit tests read the views' frames, so a pending layout is carried out before them.
  if (m_needsLayout)
    RebuildClipViews();
  const bool ctrl = keys & Qt::ControlModifier, shift = keys & Qt::ShiftModifier;
  TMouseZone zone;
  zone.time = std::max<frame_t>(0, XToFrame(point.x()));
  // The marker band and the ruler above the rows.
  if (point.y() < m_markerBandHeight)
    return MarkerBandZone(point, zone);
  if (point.y() < m_layout->top) {
    zone.kind = EMouseZoneKind::kTimeRuler;
    zone.cursor = QCursor(Qt::SizeAllCursor);
    return zone;
  }
  zone.row = m_layout->RowAt(point.y());
  // Stands before the test for a valid row, so the zoom tool also works below the last row.
  if (m_zoomTool) {
    zone.kind = EMouseZoneKind::kZoom;
    zone.cursor = AppCursor(&TAppPixmaps::crossZoomCursor, Qt::CrossCursor);
    return zone;
  }
  if (zone.row < 0 || point.x() < 0 || point.x() >= width())
    return zone;
  const int trackIndex =
      std::clamp(m_layout->rows[size_t(zone.row)].track, 0, std::max(0, m_montage->GetTrackCount() - 1));
  const TAudioTrack* track = m_montage->GetTrack(trackIndex);
  if (track && track->IsFolded()) {
    zone.kind = EMouseZoneKind::kFoldedTrack;
    return zone;
  }
  // The edges of the time selection on a row that takes part in it.
  const TSelectionEdgeHit selection = SelectionEdgeZone(point, zone, track, keys);
  if (selection.slide)
    return *selection.slide;
  TClipView* hit = nullptr;
  const int code = HitTestClips(point, underneath, nullptr, keys, &hit);
  if (hit)
    return ClipZone(point, zone, *hit, code, underneath, keys, selection);
  // Reached where no clip was hit. Over a clip the same edge is handed to ClipZone, which weighs
  // it against the clip's action.
  if (selection.edge)
    return *selection.edge;
  // Without Ctrl the place is for selecting, Shift or not. Ctrl alone zooms, and Ctrl with Shift
  // leaves the zone at its initial kind.
  if (!ctrl) {
    zone.kind = EMouseZoneKind::kEmptyPlace;
    zone.cursor = QCursor(Qt::IBeamCursor);
  } else if (!shift) {
    zone.kind = EMouseZoneKind::kZoom;
    zone.cursor = AppCursor(&TAppPixmaps::crossZoomCursor, Qt::CrossCursor);
  }
  return zone;
}

// Settles what a press on a clip does: first the plain action from the zone, then the modifier
// keys, then the selection's edges, and the pointer shape last. The early returns set their own
// pointer, so the lock cursor at the end does not apply to them.
TMouseZone TTrackArea::ClipZone(QPoint point, TMouseZone zone, TClipView& hit, int code, bool underneath,
                                Qt::KeyboardModifiers keys, const TSelectionEdgeHit& selection)
{
  const bool ctrl = keys & Qt::ControlModifier, shift = keys & Qt::ShiftModifier,
             alt = keys & Qt::AltModifier;
  zone.kind = EMouseZoneKind::kClip;
  zone.clip = &hit;
  zone.onClip = true;
  // Asks for a second clip at the same point. Its zone code is not used; what counts is that both
  // clips are of type 0, which makes the second the partner for the crossfade actions below.
  if (!underneath) {
    TClipView* second = nullptr;
    HitTestClips(point, false, hit.clip, keys, &second);
    if (second && second->clip->GetClipType() == 0 && hit.clip->GetClipType() == 0)
      zone.partner = second;
  }
  const TClip& clip = *hit.clip;
  // Other clip types do not go through ZoneAction, so the options for the body zones have no
  // effect on them. The cursor comes first, then a lock that blocks the sides, and the rest of the
  // clip moves it.
  if (clip.GetClipType() != 0) {
    const int plain = code & ~kClipZoneOnCursor;
    zone.action = code & kClipZoneOnCursor ? EClipZoneAction::kDragCursor
                  : IsLocked(clip) && (plain == kClipZoneEndUpper || plain == kClipZoneStartUpper)
                      ? EClipZoneAction::kNone
                  : plain == kClipZoneEndUpper   ? EClipZoneAction::kResizeEndAudioStays
                  : plain == kClipZoneStartUpper ? EClipZoneAction::kResizeStartAudioStays
                                                 : EClipZoneAction::kMoveClips;
  } else {
    zone.action = ZoneAction(code, point);
  }
  // Alt leaves these actions alone, so sides and envelopes stay within reach while it is held.
  const auto keeps = [&](EClipZoneAction a) {
    return a == EClipZoneAction::kResizeStartAudioStays || a == EClipZoneAction::kResizeEndAudioStays ||
           a == EClipZoneAction::kEnvelopePoint || a == EClipZoneAction::kEnvelopeSegment;
  };
  if (alt && !ctrl && !shift) {
    if (!keeps(zone.action)) {
      zone.action = EClipZoneAction::kRubberEnvelopePoints;
      zone.cursor = CursorOfAction(zone.action, int(m_layout->rows.size()));
      return zone;
    }
  } else if (ctrl != shift && zone.partner && zone.action != EClipZoneAction::kEnvelopePoint) {
    // Exactly one of Ctrl and Shift is held here: Ctrl moves the crossfade, Shift resizes it. With
    // both, or without a partner, the plain action stands.
    zone.action = ctrl ? EClipZoneAction::kMoveCrossfade : EClipZoneAction::kResizeCrossfade;
    zone.cursor = CursorOfAction(zone.action, int(m_layout->rows.size()));
    return zone;
  }
  if (zone.action == EClipZoneAction::kSelectTime) {
    if (selection.edge)
      return *selection.edge;
    // Zooming has nothing to do with the clip, so the pointer to it is cleared; onClip stays true
    // and still tells that one lies there.
    if (ctrl) {
      zone.kind = EMouseZoneKind::kZoom;
      zone.clip = nullptr;
      zone.action = EClipZoneAction::kNone;
      zone.cursor = AppCursor(&TAppPixmaps::crossZoomCursor, Qt::CrossCursor);
      return zone;
    }
    zone.inSelection = selection.inSelectionColumns;
  }
  // The four resize actions must stay next to each other in the enum for this range test to hold.
  const bool resizing = zone.action >= EClipZoneAction::kResizeStartAudioStays &&
                        zone.action <= EClipZoneAction::kResizeEndAudioFollows;
  // Where a clip's side and an edge of the time selection coincide, the selection's edge wins.
  // Against actions such as moving the clip it does not.
  if (resizing && selection.edge)
    return *selection.edge;
  if (zone.action == EClipZoneAction::kEnvelopePoint)
    zone.kind = EMouseZoneKind::kEnvelopePoint;
  else if (zone.action == EClipZoneAction::kEnvelopeSegment)
    zone.kind = EMouseZoneKind::kEnvelopeSegment;
  if (zone.action == EClipZoneAction::kDragCursor)
    zone.clip = nullptr;
  // A locked clip's side shows the plain arrow instead of a resize shape. With kLocked set the
  // next step replaces even that by the lock cursor, so the arrow remains for clips that are
  // merely time locked.
  zone.cursor = resizing && IsLocked(clip) ? QCursor(Qt::ArrowCursor)
                                           : CursorOfAction(zone.action, int(m_layout->rows.size()));
  if (clip.HasFlag(TClip::kLocked) && zone.action != EClipZoneAction::kSelectTime)
    zone.cursor = AppCursor(&TAppPixmaps::lockCursor, Qt::ForbiddenCursor);
  return zone;
}
