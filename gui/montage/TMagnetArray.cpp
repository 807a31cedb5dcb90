/*
 * Keeps the list of magnets of the track area and searches it for one that a dragged point can
 * snap to. Four fixed entries at the front are updated in place by Refresh, while the others are
 * appended by Add and dropped by Refresh according to kind and owner. FindMagnet filters the list
 * for a single point by kind, distance and track; FindMagnet4 runs it for several points of one
 * dragged thing and compares the hits. A hit points into m_magnets, so it must not be used after a
 * later Add or Refresh, which can move or remove the entries.
 */
#include "gui/montage/TMagnetArray.h"

#include "gui/montage/TTrackArea.h"
#include "gui/montage/TTrackLayout.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// The eleven low bits, one for each kind, up to kCuePoint (1024). A new kind needs its bit added
// here, or nothing will snap to it.
constexpr int kAllKinds = 0x7ff;
// A cursor further off than this is placed at this column.
constexpr qint64 kColumnReach = 20000;

int Column(const TTrackArea& area, frame_t position)
{
  // Clamped while still 64 bits wide: far out in a long montage the column could overflow an int.
  return int(std::clamp<qint64>(area.FrameToX(position), -kColumnReach, kColumnReach));
}

} // namespace

// The order of the kinds fixes the slots 0 to 3 that Refresh addresses by number.
TMagnetArray::TMagnetArray(TTrackArea& area) : m_area(area)
{
  for (int kind : {int(kMontageStart), int(kCursor), int(kLeftSelectionEdge), int(kRightSelectionEdge)})
    m_magnets.push_back({0, QRect(), kind, nullptr, -1});
}

void TMagnetArray::Refresh(int kinds, bool onlyOwner, const void* owner)
{
  const TMontage* montage = m_area.GetMontage();
  const TFrameRange shown = m_area.VisibleFrameRange();
  const int top = m_area.GetLayout() ? m_area.GetLayout()->top : 0;
  // Two pixels wide, since both corner points belong to the QRect; its left side is the column
  // that searches measure from.
  const auto line = [&](int x, int from) { return QRect(QPoint(x, from), QPoint(x + 1, m_area.height())); };
  const auto inView = [&](frame_t position) { return position >= shown.first && position <= shown.last; };
  if (kinds & kCursor) {
    TMontageMagnet& cursor = m_magnets[1];
    const frame_t position = montage ? montage->GetCursor() : -1;
    // Outside the view, or without a montage, the magnet is marked absent by -1 and its entry
    // stays in the list.
    cursor.position = inView(position) ? position : -1;
    cursor.rect = line(Column(m_area, position), top);
  }
  if (kinds & kMontageStart) {
    TMontageMagnet& start = m_magnets[0];
    // Present only while the area's left border shows frame 0, that is, when it is scrolled to the
    // very start.
    start.position = m_area.XToFrame(0) == 0 ? 0 : -1;
    start.rect = line(0, 0);
  }
  // Either kind refreshes both edges, as they come from the same selection.
  if (kinds & (kLeftSelectionEdge | kRightSelectionEdge)) {
    TMontageMagnet& left = m_magnets[2];
    TMontageMagnet& right = m_magnets[3];
    // Without a selection the old lines stay in the rectangles; the negative position alone keeps
    // them out of a search.
    left.position = right.position = -1;
    if (montage && montage->HasSelection()) {
      const TFrameRange selection = montage->GetSelection();
      left.position = inView(selection.first) ? selection.first : -1;
      // The last frame belongs to the selection, so its right edge is one further: frames 100 to
      // 199 have edges at 100 and 200.
      right.position = inView(selection.last + 1) ? selection.last + 1 : -1;
      left.rect = line(Column(m_area, selection.first), top);
      right.rect = line(Column(m_area, selection.last + 1), top);
    }
  }
  // Starts behind the fixed entries, which must never be erased because they are found by index.
  m_magnets.erase(std::remove_if(m_magnets.begin() + kFixedMagnets, m_magnets.end(),
                                 [&](const TMontageMagnet& magnet) {
                                   return (magnet.kind & kinds) && (!onlyOwner || magnet.owner == owner);
                                 }),
                  m_magnets.end());
  // Clears the bits of all the given kinds, even when only one owner's magnets were dropped.
  m_filledKinds &= ~kinds;
}

void TMagnetArray::Add(int kind, frame_t position, const QRect& rect, const void* owner, int track)
{
  // Neither sorted nor checked for duplicates: a caller that fills a kind again has to drop the
  // old ones through Refresh first. The order of adding matters, as a search stops at
  // kMaxCandidates.
  m_magnets.push_back({position, rect, kind, owner, track});
}

// Selection edges do not snap to each other, nor the cursor to itself, and right edges ignore the
// montage's start. A kind that is not listed, such as a time tick, gets 0 and so finds nothing.
int TMagnetArray::SnapTargetsOf(int draggedKind)
{
  switch (draggedKind) {
  case kRightSelectionEdge:
    return kAllKinds & ~(kRightSelectionEdge | kLeftSelectionEdge | kMontageStart);
  case kLeftSelectionEdge:
    return kAllKinds & ~(kRightSelectionEdge | kLeftSelectionEdge);
  case kCursor:
    return kAllKinds & ~kCursor;
  case kEndCuePoint:
  case kLeftClipEdge:
  case kMontageMarker:
  case kCuePoint:
    return kAllKinds;
  case kRightClipEdge:
    return kAllKinds & ~kMontageStart;
  default:
    return 0;
  }
}

// Expects a single kind; a combination of several bits matches no case and gives a null string.
QString TMagnetArray::KindText(int kind)
{
  switch (kind) {
  case kTimeTick:
    //: -> Time ruler mark
    return QCoreApplication::translate("TMagnetArray", "Time");
  case kMarker:
    return QCoreApplication::translate("TMagnetArray", "Source Marker");
  case kRightSelectionEdge:
    return QCoreApplication::translate("TMagnetArray", "Right Selection Edge");
  case kLeftSelectionEdge:
    return QCoreApplication::translate("TMagnetArray", "Left Selection Edge");
  case kCursor:
    return QCoreApplication::translate("TMagnetArray", "Cursor");
  case kEndCuePoint:
    return QCoreApplication::translate("TMagnetArray", "End cue point");
  case kLeftClipEdge:
    return QCoreApplication::translate("TMagnetArray", "Left Clip Edge");
  case kRightClipEdge:
    return QCoreApplication::translate("TMagnetArray", "Right Clip Edge");
  case kMontageStart:
    return QCoreApplication::translate("TMagnetArray", "Start of Audio Montage");
  case kMontageMarker:
    return QCoreApplication::translate("TMagnetArray", "Marker");
  case kCuePoint:
    return QCoreApplication::translate("TMagnetArray", "Cue point");
  default:
    return QString();
  }
}

// Lists the owners that are off, so an unknown owner counts as active. Entries outlast Refresh,
// and each switching off needs a later call with true.
void TMagnetArray::SetOwnerActive(const void* owner, bool active)
{
  if (active)
    m_inactiveOwners.remove(owner);
  else
    m_inactiveOwners.insert(owner);
}

// Does not look at the montage's snapping option, which only FindMagnet4 checks. A negative track
// asks for no particular row.
TMagnetHit TMagnetArray::FindMagnet(int draggedKind, int x, const void* excluded, int track, int mask,
                                    int point) const
{
  const TMontage* montage = m_area.GetMontage();
  if (!montage)
    return {};
  // A kind must pass all three masks: the user's chosen targets, what the dragged kind may snap
  // to, and the caller's own limit.
  const int allowed = montage->GetOptions().magnetTargets & SnapTargetsOf(draggedKind) & mask;
  std::vector<const TMontageMagnet*> candidates;
  for (const TMontageMagnet& magnet : m_magnets) {
    if (magnet.position < 0 || !(magnet.kind & allowed) || std::abs(x - magnet.rect.left()) > kReach ||
        (excluded && magnet.owner == excluded) || !m_area.AcceptMagnet(point, magnet, excluded, draggedKind))
      continue;
    candidates.push_back(&magnet);
    // The cap counts in array order, so the four fixed magnets are considered before the added
    // ones can use it up.
    if (int(candidates.size()) == kMaxCandidates)
      break;
  }
  // The track row's magnets come first: a selection edge counts on any
  // track that takes part in the selection.
  const TTrackLayout* layout = m_area.GetLayout();
  const auto rowInSelection = [&](int row) {
    // Magnets without a row carry -1, and a row may be out of date with the layout, so both are
    // turned away before indexing.
    if (!layout || row < 0 || row >= int(layout->rows.size()))
      return false;
    const TAudioTrack* t = montage->GetTrack(layout->rows[size_t(row)].track);
    return t && t->IsInTimeSelection();
  };
  const bool draggingEdge = draggedKind == kLeftSelectionEdge || draggedKind == kRightSelectionEdge;
  bool onTrack = false;
  if (track >= 0 || draggingEdge) {
    std::vector<const TMontageMagnet*> kept;
    for (const TMontageMagnet* magnet : candidates) {
      const bool edge = magnet->kind == kLeftSelectionEdge || magnet->kind == kRightSelectionEdge;
      // With a track given, its own magnets stay, plus the selection edges if that row is in the
      // selection. Without one, a dragged selection edge keeps the magnets whose own row is in the
      // selection.
      if (track >= 0 ? magnet->track == track || (edge && rowInSelection(track))
                     : rowInSelection(magnet->track))
        kept.push_back(magnet);
    }
    // The track is a preference and not a condition: if nothing on it is near, all candidates stay
    // and onTrack remains false.
    if (!kept.empty()) {
      candidates = std::move(kept);
      onTrack = true;
    }
  }
  // The nearest group wins; within it the highest kind, the first of equals.
  int best = kReach + 1;
  std::vector<const TMontageMagnet*> group;
  for (const TMontageMagnet* magnet : candidates) {
    const int distance = std::abs(x - magnet->rect.left());
    if (distance <= best) {
      group.assign(1, magnet);
      best = distance;
    } else {
      group.push_back(magnet);
    }
  }
  if (group.empty())
    return {};
  const TMontageMagnet* chosen = group.front();
  for (const TMontageMagnet* magnet : group)
    if (magnet->kind > chosen->kind)
      chosen = magnet;
  return {chosen, best, onTrack, 0};
}

TMagnetHit TMagnetArray::FindMagnet4(const std::array<TMagnetProbe, 4>& points, const void* excluded,
                                     int track, int mask) const
{
  const TMontage* montage = m_area.GetMontage();
  if (!montage || !montage->GetOptions().snapping)
    return {};
  TMagnetHit best;
  for (int i = 0; i < 4; ++i) {
    if (points[size_t(i)].kind == 0)
      continue;
    TMagnetHit hit = FindMagnet(points[size_t(i)].kind, points[size_t(i)].x, excluded, track, mask, i);
    // FindMagnet leaves the point at 0 in its result, so the index is filled in here.
    hit.point = i;
    if (!hit.magnet)
      continue;
    // Being on the track counts first, then the distance, then the kind: a hit 3 pixels away on
    // the track beats one 1 pixel away off it. On a full tie the later point wins, because of the
    // >=.
    const bool wins =
        !best.magnet || (hit.onTrack != best.onTrack     ? hit.onTrack
                         : hit.distance != best.distance ? hit.distance < best.distance
                                                         : hit.magnet->kind >= best.magnet->kind);
    if (wins)
      best = hit;
  }
  return best;
}
