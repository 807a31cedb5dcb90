/*
 * Holds the places a dragged edge or cursor can snap to and picks the best one near a column.
 * Refresh recomputes the fixed entries from the scene and discards added magnets of the given
 * kinds, after which Add supplies the current ones. FindNearest searches for one dragged edge, and
 * FindMagnet compares the results for two. The returned pointers lead into the magnet vector, so
 * they must not be kept across a Refresh or Add.
 */
#include "gui/waveview/TWaveMagnetArray.h"

#include "gui/waveview/IMagnetScene.h"
#include "model/document/WaveEditorPreferences.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdlib>

namespace {

QRect Coords(int left, int top, int right, int bottom)
{
  // setCoords takes inclusive corners, unlike the exclusive edges of the wave layout, so right and
  // bottom belong to the rectangle.
  QRect rect;
  rect.setCoords(left, top, right, bottom);
  return rect;
}

bool IsSelectionEdge(int kind)
{
  return kind == TAbstractMagnetArray::kLeftSelectionEdge ||
         kind == TAbstractMagnetArray::kRightSelectionEdge;
}

} // namespace

TWaveMagnetArray::TWaveMagnetArray(const IMagnetScene& scene) : m_scene(scene)
{
  m_magnets.reserve(20);
  // The order must match EFixed, because Refresh reaches these entries by index.
  for (int kind : {kFileStart, kCursor, kLeftSelectionEdge, kRightSelectionEdge, kFileEnd})
    m_magnets.push_back(TWaveMagnet{0, QRect(), kind, nullptr, -1});
}

void TWaveMagnetArray::Refresh(int kinds, bool onlyOwner, const void* owner)
{
  const frame_t v0 = m_scene.FirstVisibleSample();
  const frame_t v1 = m_scene.LastVisibleSample();
  const int top = m_scene.ChannelAreaTop();
  const int bottom = m_scene.ChannelAreaBottom();
  auto visible = [&](frame_t pos) { return v0 <= pos && pos <= v1; };
  auto setLine = [&](TWaveMagnet& magnet, frame_t pos, int x) {
    magnet.position = pos;
    magnet.rect = Coords(x, top, x + 1, bottom);
  };
  if (kinds & kCursor) {
    const frame_t c = m_scene.GetCursor();
    TWaveMagnet& m = m_magnets[kCursorEntry];
    // Off screen, a position of -1 is enough to switch the magnet off; its old rectangle stays but
    // is not searched.
    visible(c) ? setLine(m, c, m_scene.SampleToColumn(c)) : void(m.position = -1);
  }
  if (kinds & kFileStart) {
    TWaveMagnet& m = m_magnets[kStartEntry];
    // The start attracts only while the view's first column shows sample 0.
    if (m_scene.ColumnToSample(0) == 0) {
      m.position = 0;
      m.rect = Coords(0, 0, 1, bottom);
    } else {
      m.position = -1;
    }
  }
  if (kinds & kFileEnd) {
    const frame_t n = m_scene.GetLength();
    TWaveMagnet& m = m_magnets[kEndEntry];
    // The end position n lies one past the last sample, so visibility is tested on n - 1.
    visible(n - 1) ? setLine(m, n, m_scene.SampleToLastColumn(n)) : void(m.position = -1);
  }
  if (kinds & (kLeftSelectionEdge | kRightSelectionEdge)) {
    const frame_t a = m_scene.GetSelectionStart();
    const frame_t b = m_scene.GetSelectionEnd();
    TWaveMagnet& left = m_magnets[kLeftEdgeEntry];
    TWaveMagnet& right = m_magnets[kRightEdgeEntry];
    // Both edges are recomputed even if one kind was asked for. The selection end is inclusive, so
    // 100 to 199 puts magnets at 100 and 200; an end below the start means no selection and leaves
    // both inactive.
    left.position = right.position = -1;
    if (b >= a) {
      if (visible(a))
        setLine(left, a, m_scene.SampleToColumn(a));
      if (visible(b))
        setLine(right, b + 1, m_scene.SampleToColumn(b + 1));
    }
  }
  // The search begins behind the fixed entries, which must survive for their indices to hold.
  m_magnets.erase(std::remove_if(m_magnets.begin() + kFixedCount, m_magnets.end(),
                                 [&](const TWaveMagnet& m) {
                                   return (m.kind & kinds) && (!onlyOwner || m.owner == owner);
                                 }),
                  m_magnets.end());
  // The bits are cleared even when only one owner's magnets were removed.
  m_filledKinds &= ~kinds;
}

void TWaveMagnetArray::Add(int kind, frame_t position, const QRect& rect, const void* owner, int channel)
{
  // Nothing is checked for duplicates; a negative position is stored but counts as inactive.
  m_magnets.push_back(TWaveMagnet{position, rect, kind, owner, channel});
}

int TWaveMagnetArray::AttractingKinds(int draggedKind)
{
  // FindNearest combines this mask with the caller's and the user's, so a dragged kind without a
  // case finds no magnet.
  switch (draggedKind) {
  case kMarker:
    return 0x91F;
  case kRightSelectionEdge:
    return 0x803;
  case kLeftSelectionEdge:
    return 0x903;
  case kCursor:
    return 0x90F;
  case kDrop:
    return int(0xFFFFEFFFu);
  default:
    return 0;
  }
}

QString TWaveMagnetArray::KindLabel(int kind)
{
  switch (kind) {
  case kTimeTick:
    return QCoreApplication::translate("QObject", "Time", "-> Time ruler mark");
  case kMarker:
  case kSecondMarker:
    return QCoreApplication::translate("QObject", "Marker");
  case kRightSelectionEdge:
    return QCoreApplication::translate("QObject", "Right Selection Edge");
  case kLeftSelectionEdge:
    return QCoreApplication::translate("QObject", "Left Selection Edge");
  case kCursor:
    return QCoreApplication::translate("QObject", "Cursor");
  case kFileStart:
    return QCoreApplication::translate("QObject", "Start of file");
  case kFileEnd:
    return QCoreApplication::translate("QObject", "End of file");
  default:
    return QString();
  }
}

void TWaveMagnetArray::FindNearest(int /*side*/, TResult& result, int draggedKind, int column,
                                   const void* excludedOwner, int channel, int kindMask) const
{
  result = TResult();
  const TWaveEditorPreferences prefs = WaveEditorPreferences();
  // With magnets switched off the mask is 0 and no candidate passes.
  const int mask =
      (prefs.useWaveUserMagnets ? kindMask & prefs.magnetMask : 0) & AttractingKinds(draggedKind);
  std::vector<const TWaveMagnet*> candidates;
  for (const TWaveMagnet& m : m_magnets) {
    // The reach is inclusive: column 100 considers magnets from 96 to 104.
    if (m.IsActive() && (m.kind & mask) && std::abs(column - m.rect.left()) <= kReach &&
        (!excludedOwner || m.owner != excludedOwner)) {
      candidates.push_back(&m);
      // The cap counts in storage order, not by distance; the fixed entries stand first and are
      // tested before it can be reached.
      if (int(candidates.size()) == kMaxCandidates)
        break;
    }
  }
  if (candidates.empty())
    return;

  auto selected = [&](int k) { return k >= 0 && m_scene.IsChannelInSelection(k); };
  std::vector<const TWaveMagnet*> kept;
  const bool filters = channel >= 0 || IsSelectionEdge(draggedKind);
  if (filters)
    for (const TWaveMagnet* m : candidates) {
      // The conditional covers the whole "or": without a channel, or for a selection edge magnet,
      // the magnet's channel must be selected; otherwise it must equal the given channel.
      const bool keep =
          channel < 0 || IsSelectionEdge(m->kind) ? selected(m->channel) : m->channel == channel;
      // Magnets without a channel, the fixed ones included, are not kept here, so they lose to a
      // kept one even when closer.
      if (keep && m->channel != -1)
        kept.push_back(m);
    }
  // If the filter keeps nothing, all candidates compete and the result is marked as not exact.
  result.exact = !kept.empty();
  const std::vector<const TWaveMagnet*>& going = kept.empty() ? candidates : kept;

  for (const TWaveMagnet* m : going) {
    const int distance = std::abs(column - m->rect.left());
    // At equal distance the larger kind value wins, so 98 and 102 seen from column 100 are decided
    // by kind.
    if (!result.magnet || distance < result.distance ||
        (distance == result.distance && m->kind > result.magnet->kind)) {
      result.magnet = m;
      result.distance = distance;
    }
  }
}

const TWaveMagnet* TWaveMagnetArray::FindMagnet(int kind0, int column0, int kind1, int column1,
                                                const void* excludedOwner, int channel, int kindMask,
                                                int* isSecond) const
{
  TResult first, second;
  if (kind0 != 0)
    FindNearest(0, first, kind0, column0, excludedOwner, channel, kindMask);
  if (kind1 != 0)
    FindNearest(1, second, kind1, column1, excludedOwner, channel, kindMask);
  bool secondWins;
  if (!first.magnet || !second.magnet) {
    secondWins = !first.magnet && second.magnet;
  } else if (first.exact == second.exact) {
    const bool firstWins = first.distance < second.distance ||
                           (first.distance == second.distance && second.magnet->kind < first.magnet->kind);
    // A full tie in distance and kind goes to the second edge.
    secondWins = !firstWins;
  } else {
    // Just one result is exact, and it wins whatever the distances: exact at 4 pixels beats
    // inexact at 1.
    secondWins = second.exact;
  }
  // This is also 0 when neither edge found a magnet and the returned pointer is null.
  if (isSecond)
    *isSecond = secondWins ? 1 : 0;
  return secondWins ? second.magnet : first.magnet;
}
