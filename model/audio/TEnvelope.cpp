/*
 * Keeps a list of envelope points and, derived from it, a table of curve entries from which
 * ValueAt interpolates. Methods that change positions, values or shapes finish with Recompute,
 * which rebuilds the table section by section through TCurveBuilder; without that call ValueAt
 * would go on answering from the old curve. A section runs between two boundaries, which are the
 * first point, the last point and the fixed points, and the flags of its first point tell whether
 * it is a fade-in, sustain or fade-out. The walkers rely on points in rising position order.
 */
#include "model/audio/TEnvelope.h"

#include "foundation/core/TTaggedSectionScope.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

// The lower and upper 16 bits each carry a function code. When just one half is set it is copied
// to the other: 0x00000003 and 0x00030000 both become 0x00030003. With both or neither set the
// code comes back unchanged.
qint32 EnvelopeFunctionForBothChannels(qint32 code)
{
  const qint32 low = code & 0xFFFF;
  const qint32 high = (code >> 16) & 0xFFFF;
  if (low && !high)
    return low | (low << 16);
  if (high && !low)
    return high | (high << 16);
  return code;
}

bool IsVolumeFunction(qint32 code)
{
  // The range test is true when the upper half is 2, whatever the lower half holds.
  return (code & 0xFFFF) == kEnvelopeVolume || (code >= 0x20000 && code <= 0x2FFFF);
}

QString EnvelopeFunctionName(qint32 code)
{
  // The lower half decides the name, and the upper half steps in when the lower is zero. Pan is
  // compared with the whole code, before the halves are looked at.
  const qint32 low = code & 0xFFFF ? code & 0xFFFF : (code >> 16) & 0xFFFF;
  if (code == kEnvelopePan)
    return QCoreApplication::translate("Audio", "Pan");
  if (low == kEnvelopeVolume)
    return QCoreApplication::translate("Audio", "Volume");
  if (low >= kEnvelopeFirstEffectLevel && low <= kEnvelopeLastEffectLevel)
    return QCoreApplication::translate("Audio", "Effect Level %1").arg(low - kEnvelopeFirstEffectLevel + 1);
  return QString();
}

namespace {
// Stored positions are whole frames; a double holds every one up to 2^53.
constexpr qlonglong kMaxStoredPosition = qlonglong(1) << 53;

float ClampValue(double v)
{
  return static_cast<float>(std::clamp(v, 0.0, 2.0));
}
} // namespace

// The function is reset along with the points, while m_subFunction and m_flags keep their values.
void TEnvelope::Clear()
{
  m_points.clear();
  m_curve.clear();
  m_function = kEnvelopeNone;
}

// The curve table, m_subFunction and m_flags take no part in the comparison.
bool TEnvelope::Equals(const TEnvelope& other) const
{
  return m_function == other.m_function && m_points == other.m_points;
}

// Only the exact two-point form counts. A flat envelope with a third point is not neutral, nor is
// a volume envelope, even when flat at 1.
bool TEnvelope::IsNeutral() const
{
  return !IsVolumeFunction(m_function) && m_points.size() == 2 && m_points[0].value == 1.0f &&
         m_points[1].value == 1.0f;
}

// True when exactly one 16-bit half is set: 0x00030000 qualifies, 0x00030003 and 0 do not.
bool TEnvelope::IsSingleChannel() const
{
  return ((m_function & 0xFFFF) != 0) != (((m_function >> 16) & 0xFFFF) != 0);
}

void TEnvelope::InitFlatPoints(double length)
{
  m_points = {{0.0, 1.0f, 0}, {length, 1.0f, 0}};
  Recompute();
}

void TEnvelope::InitVolumePoints(double length, double fadeIn, double fadeOut)
{
  // Length 1000 with fades of 100 and 200 gives positions 0, 100, 800 and 1000 with values 0, 1, 1
  // and 0. The fades have to fit into the length together for the positions to rise.
  m_points = {{0.0, 0.0f, kPointFadeIn},
              {fadeIn, 1.0f, kPointFixed | kPointSustain},
              {length - fadeOut, 1.0f, kPointFixed | kPointFadeOut},
              {length, 0.0f, kPointFadeOut}};
  Recompute();
}

int TEnvelope::GetFadePointIndex(int which) const
{
  // The fade-in junction is the first fixed point that starts a sustain, the fade-out junction the
  // last fixed point that starts a fade-out. The search for the latter runs from the back, and the
  // closing point made by InitVolumePoints is passed over because it is not fixed.
  if (which == 0) {
    for (int i = 0; i < PointCount(); ++i) {
      if (m_points[i].IsFixed() && (m_points[i].flags & kPointSustain))
        return i;
    }
  } else if (which == 1) {
    for (int i = PointCount() - 1; i >= 0; --i) {
      if (m_points[i].IsFixed() && (m_points[i].flags & kPointFadeOut))
        return i;
    }
  }
  return -1;
}

// The pointer leads into m_points, so it holds only until points are inserted or erased.
const TEnvelopePoint* TEnvelope::GetFadePoint(int which) const
{
  const int i = GetFadePointIndex(which);
  return i >= 0 ? &m_points[i] : nullptr;
}

bool TEnvelope::SetFadeInLength(double length)
{
  const int junction = GetFadePointIndex(0);
  // A junction at index 0 has no fade in front of it that could be resized.
  if (junction <= 0)
    return false;
  const int other = GetFadePointIndex(1);
  const double start = m_points.front().position;
  // The fade may grow up to the fade-out junction, or to the last point when there is no such
  // junction behind it.
  const double limit = other > junction ? m_points[other].position : m_points.back().position;
  const double target = std::clamp(start + length, start, limit);
  const double old = m_points[junction].position - start;
  if (m_points[junction].position == target)
    return false;
  for (int i = 1; i < junction; ++i) {
    // Inner points keep their relative place: with the start at 0, a point at 50 in a fade of 100
    // moves to 100 when the fade becomes 200. A fade of no length has no proportions, so its inner
    // points go to the start.
    const double t = old > 0 ? (m_points[i].position - start) / old : 0.0;
    m_points[i].position = start + t * (target - start);
  }
  m_points[junction].position = target;
  Recompute();
  return true;
}

bool TEnvelope::SetFadeOutLength(double length)
{
  const int junction = GetFadePointIndex(1);
  const int last = PointCount() - 1;
  if (junction < 0 || junction >= last)
    return false;
  const int other = GetFadePointIndex(0);
  const double end = m_points.back().position;
  const double limit = other >= 0 && other < junction ? m_points[other].position : m_points.front().position;
  const double target = std::clamp(end - length, limit, end);
  const double old = end - m_points[junction].position;
  if (m_points[junction].position == target)
    return false;
  for (int i = junction + 1; i < last; ++i) {
    // Distances are measured back from the end. With the end at 1000 and the junction moving from
    // 800 to 900, a point at 900 has t = 0.5 and lands on 950.
    const double t = old > 0 ? (end - m_points[i].position) / old : 0.0;
    m_points[i].position = end - t * (end - target);
  }
  m_points[junction].position = target;
  Recompute();
  return true;
}

void TEnvelope::SetFadeInShape(qint32 shapeBits)
{
  if (m_points.empty())
    return;
  qint32& flags = m_points.front().flags;
  // Only the shape field is replaced; the section kind, selection and other bits of the point
  // survive.
  flags = (flags & ~kEnvelopeShapeFieldMask) | (shapeBits & kEnvelopeShapeFieldMask);
  Recompute();
}

void TEnvelope::SetFadeOutShape(qint32 shapeBits)
{
  // The fade-out shape is kept in the junction that starts the fade, not in the last point.
  const int junction = GetFadePointIndex(1);
  if (junction < 0)
    return;
  qint32& flags = m_points[junction].flags;
  flags = (flags & ~kEnvelopeShapeFieldMask) | (shapeBits & kEnvelopeShapeFieldMask);
  Recompute();
}

qint32 TEnvelope::GetFadeInShape() const
{
  return m_points.empty() ? 0 : m_points.front().flags & kEnvelopeShapeFieldMask;
}

qint32 TEnvelope::GetFadeOutShape() const
{
  const int junction = GetFadePointIndex(1);
  return junction < 0 ? 0 : m_points[junction].flags & kEnvelopeShapeFieldMask;
}

// Going from back to front lets one pass carry a lowered position through all earlier points: 30,
// 50, 20 becomes 20, 20, 20. The last point never moves.
void TEnvelope::KeepOrder()
{
  // A point that would lie after its successor moves back onto it.
  for (int i = PointCount() - 2; i >= 0; --i)
    m_points[i].position = std::min(m_points[i].position, m_points[i + 1].position);
}

void TEnvelope::StretchToLength(double length)
{
  if (m_points.empty())
    return;
  double last = m_points.back().position;
  // An envelope whose last point is at 0 would otherwise divide by zero.
  if (last == 0)
    last = 1;
  // The length counts frames, so the last point belongs on length - 1: a last position of 100 and
  // a length of 201 give a factor of 2.
  const double factor = (length - 1) / last;
  if (factor == 1.0)
    return;
  for (TEnvelopePoint& p : m_points)
    p.position *= factor;
  // Set exactly, because the multiplication may miss it by a rounding error. KeepOrder then pulls
  // back a neighbour that rounding left beyond it.
  m_points.back().position = length - 1;
  KeepOrder();
  Recompute();
}

// Selection has no influence on the curve, so no Recompute is needed here.
bool TEnvelope::SelectAllPoints(bool select)
{
  bool changed = false;
  for (TEnvelopePoint& p : m_points) {
    if (p.IsSelected() != select) {
      p.flags = select ? p.flags | kPointSelected : p.flags & ~kPointSelected;
      changed = true;
    }
  }
  return changed;
}

int TEnvelope::CountSelectedPoints(bool excludeFixed) const
{
  int n = 0;
  for (int i = 0; i < PointCount(); ++i) {
    // With excludeFixed the count equals the number of points DeleteSelectedPoints would remove,
    // since both spare the boundaries.
    if (m_points[i].IsSelected() && !(excludeFixed && IsBoundary(i)))
      ++n;
  }
  return n;
}

bool TEnvelope::IsBoundary(int index) const
{
  return index == 0 || index == PointCount() - 1 || m_points[index].IsFixed();
}

bool TEnvelope::DeleteSelectedPoints()
{
  std::vector<TEnvelopePoint> kept;
  for (int i = 0; i < PointCount(); ++i) {
    if (!m_points[i].IsSelected() || IsBoundary(i))
      kept.push_back(m_points[i]);
  }
  if (kept.size() == m_points.size())
    return false;
  m_points = std::move(kept);
  Recompute();
  return true;
}

bool TEnvelope::ResetSelectedValues()
{
  bool changed = false;
  for (TEnvelopePoint& p : m_points) {
    if (p.IsSelected() && p.value != 1.0f) {
      p.value = 1.0f;
      changed = true;
    }
  }
  if (changed)
    Recompute();
  return changed;
}

bool TEnvelope::InsertPoint(double frame, qint32 flags, float value)
{
  // Finds the first point at or after the frame; inserting in front of it keeps the order.
  auto it = std::lower_bound(m_points.begin(), m_points.end(), frame,
                             [](const TEnvelopePoint& p, double f) { return p.position < f; });
  if (it != m_points.end() && it->position == frame)
    return false;
  // A negative value asks for the level the curve has at this frame. It is read before the
  // insertion, while the table still matches the points.
  if (value < 0)
    value = ClampValue(ValueAt(frame));
  if (flags < 0) {
    // The segment's own bits: section membership, smoothing and shape, but
    // not the selection, the fixed bits or the shape of a fade start.
    const qint32 inherited = it == m_points.begin() ? 0 : (it - 1)->flags;
    flags = inherited & (kPointSmoothing | kPointFadeIn | kPointSustain | kPointFadeOut);
  }
  m_points.insert(it, TEnvelopePoint{frame, value, flags});
  Recompute();
  return true;
}

void TEnvelope::RemovePoint(int index)
{
  if (index < 0 || index >= PointCount())
    return;
  // Unlike DeleteSelectedPoints, this also removes a boundary when asked to.
  m_points.erase(m_points.begin() + index);
  Recompute();
}

bool TEnvelope::MoveSelectedPoints(double limit, double timeDelta, bool multiplicative, double factorOrDelta)
{
  bool changed = false;
  const int n = PointCount();
  // Walk against the direction of the move, so that each point is kept
  // behind a neighbour that has already moved.
  for (int k = 0; k < n; ++k) {
    // With interior points at 100 and 200, both selected, and the end at 1000, a move by +150
    // takes 200 to 350 first and then 100 to 250. In the opposite order the first point would be
    // stopped at 200.
    const int i = timeDelta > 0 ? n - 1 - k : k;
    TEnvelopePoint& p = m_points[i];
    if (!p.IsSelected())
      continue;
    const double lo = i > 0 ? m_points[i - 1].position : 0.0;
    const double hi = i + 1 < n ? m_points[i + 1].position : limit;
    // The control key counts as held here, so points fixed in time unless it is held can move. The
    // first and last points never change position, yet they do take the value change.
    const double position = timeDelta != 0 && CanMovePointInTime(i, true)
                                ? std::clamp(p.position + timeDelta, std::max(lo, 0.0), std::min(hi, limit))
                                : p.position;
    const float value = ClampValue(multiplicative ? p.value * factorOrDelta : p.value + factorOrDelta);
    if (position != p.position || value != p.value) {
      p.position = position;
      p.value = value;
      changed = true;
    }
  }
  if (changed)
    Recompute();
  return changed;
}

bool TEnvelope::ChangeLevel(bool multiplicative, double amount)
{
  if (m_points.empty())
    return false;
  const int fadeIn = GetFadePointIndex(0);
  const int fadeOut = GetFadePointIndex(1);
  // The body reaches from junction to junction, both included; where a junction is missing it
  // extends to that end of the list.
  const int bodyFirst = fadeIn >= 0 ? fadeIn : 0;
  const int bodyLast = fadeOut >= 0 ? fadeOut : PointCount() - 1;
  auto change = [&](double v) { return ClampValue(multiplicative ? v * amount : v + amount); };
  bool changed = false;
  // The fades are scaled by their junction's change, so they keep their shape.
  auto rescaleFade = [&](int from, int to, float oldJunction, float newJunction) {
    // No ratio can be formed from a junction at zero, so the fade stays as it is.
    if (oldJunction == 0.0f)
      return;
    const double ratio = newJunction / oldJunction;
    for (int i = from; i <= to; ++i)
      m_points[i].value = ClampValue(m_points[i].value * ratio);
  };
  // The old junction values have to be taken before the loop overwrites them, as the fades are
  // scaled by new over old. Adding 0.5 to a junction at 1.0 gives a ratio of 1.5, which lifts a
  // fade point from 0.5 to 0.75.
  const float oldIn = fadeIn >= 0 ? m_points[fadeIn].value : 0.0f;
  const float oldOut = fadeOut >= 0 ? m_points[fadeOut].value : 0.0f;
  for (int i = bodyFirst; i <= bodyLast && i < PointCount(); ++i) {
    const float v = change(m_points[i].value);
    changed |= v != m_points[i].value;
    m_points[i].value = v;
  }
  if (fadeIn > 0)
    rescaleFade(0, fadeIn - 1, oldIn, m_points[fadeIn].value);
  if (fadeOut >= 0 && fadeOut + 1 < PointCount())
    rescaleFade(fadeOut + 1, PointCount() - 1, oldOut, m_points[fadeOut].value);
  // The body alone decides this: while neither junction changes, the ratios are 1 and the fades
  // keep their values too.
  if (changed)
    Recompute();
  return changed;
}

bool TEnvelope::MoveFadePoint(double limit, int index, double timeDelta, bool multiplicative,
                              bool controlHeld, double factorOrDelta)
{
  if (index < 0 || index >= PointCount())
    return false;
  const int fadeIn = GetFadePointIndex(0);
  const int fadeOut = GetFadePointIndex(1);
  TEnvelopePoint& p = m_points[index];
  const float oldValue = p.value;
  const float value = ClampValue(multiplicative ? p.value * factorOrDelta : p.value + factorOrDelta);
  bool changed = false;
  // A junction drags its whole fade along in time and level, whereas another point moves alone
  // between its neighbours.
  if ((index == fadeIn || index == fadeOut) && IsPointEditable(index)) {
    if (timeDelta != 0) {
      const double start = m_points.front().position;
      const double end = m_points.back().position;
      const double target = std::clamp(p.position + timeDelta, 0.0, limit);
      // The clamped target is turned into a fade length, because the setters take lengths. They
      // neither insert nor erase points, so the reference p stays valid.
      changed |= index == fadeIn ? SetFadeInLength(target - start) : SetFadeOutLength(end - target);
    }
    if (value != oldValue) {
      // The fade's points follow their junction's value.
      const int from = index == fadeIn ? 1 : index + 1;
      // The ranges leave out the envelope's first and last points, which therefore keep their
      // values, unlike in ChangeLevel.
      const int to = index == fadeIn ? index - 1 : PointCount() - 2;
      // A junction rising from zero offers no ratio; with 1.0 the inner points stay where they
      // are.
      const double ratio = oldValue != 0.0f ? value / oldValue : 1.0;
      for (int i = from; i <= to; ++i)
        m_points[i].value = ClampValue(m_points[i].value * ratio);
      m_points[index].value = value;
      changed = true;
    }
  } else if (IsPointEditable(index)) {
    if (timeDelta != 0 && CanMovePointInTime(index, controlHeld)) {
      const double lo = index > 0 ? m_points[index - 1].position : 0.0;
      const double hi = index + 1 < PointCount() ? m_points[index + 1].position : limit;
      const double position = std::clamp(p.position + timeDelta, std::max(lo, 0.0), std::min(hi, limit));
      changed |= position != p.position;
      p.position = position;
    }
    changed |= value != p.value;
    p.value = value;
  }
  if (changed)
    Recompute();
  return changed;
}

// Brings a volume envelope's sustain to a flat 1.0: inner fade points are divided by their
// junction's level, both junctions are set to 1 and the points between them are dropped. With a
// junction at 0.5, a fade point at 0.25 becomes 0.5. The first and last points of the envelope are
// left alone.
bool TEnvelope::NormalizeSustain()
{
  const int fadeIn = GetFadePointIndex(0);
  const int fadeOut = GetFadePointIndex(1);
  if (!IsVolumeFunction(m_function) || fadeIn < 0 || fadeOut < fadeIn)
    return false;
  const float in = m_points[fadeIn].value;
  const float out = m_points[fadeOut].value;
  // Neighbouring junctions that are both at 1 already have the wanted form, so nothing is reported
  // as changed.
  if (in == 1.0f && out == 1.0f && fadeOut - fadeIn <= 1)
    return false;
  for (int i = 1; i < fadeIn; ++i)
    m_points[i].value = ClampValue(in != 0.0f ? m_points[i].value / in : m_points[i].value);
  for (int i = fadeOut + 1; i + 1 < PointCount(); ++i)
    m_points[i].value = ClampValue(out != 0.0f ? m_points[i].value / out : m_points[i].value);
  m_points[fadeIn].value = 1.0f;
  m_points[fadeOut].value = 1.0f;
  m_points.erase(m_points.begin() + fadeIn + 1, m_points.begin() + fadeOut);
  Recompute();
  return true;
}

void TEnvelope::Resize(double newLength, bool keepEnd, bool keepFades)
{
  if (m_points.empty())
    return;
  const double oldLength = m_points.back().position;
  const double delta = newLength - oldLength;
  if (delta == 0)
    return;
  if (!keepEnd) {
    // The end moves; with keepFades the fade-out moves along with it.
    const int fadeOut = GetFadePointIndex(1);
    // Points from this index on shift by delta. Going from 1000 to 800 with keepFades moves a
    // fade-out at 800 to 600, and a sustain point at 700 is then drawn back to 600 by KeepOrder.
    const int from = keepFades && fadeOut > 0 ? fadeOut : PointCount() - 1;
    for (int i = from; i < PointCount(); ++i)
      m_points[i].position += delta;
    // Points cut off by a shorter envelope go; the end stays last.
    const double end = m_points.back().position;
    // Running backwards keeps the remaining indices valid after an erase. The first point and the
    // shifted tail are spared.
    for (int i = PointCount() - 2; i >= 0; --i) {
      if (m_points[i].position > end && i < from && i > 0)
        m_points.erase(m_points.begin() + i);
    }
  } else {
    // The start moves; with keepFades the fade-in keeps its place at the start.
    const int fadeIn = GetFadePointIndex(0);
    // Points from here on shift by delta and so keep their distance to the end: from 1000 to 1200,
    // a point at 300 goes to 500. The first point stays in place in either case.
    const int first = keepFades && fadeIn >= 0 ? fadeIn + 1 : 1;
    for (int i = first; i < PointCount(); ++i)
      m_points[i].position += delta;
    // Points pushed before frame 0 are removed, except the last. The index advances only when
    // nothing was erased, because the next point has then moved into its slot.
    for (int i = first; i + 1 < PointCount();) {
      if (m_points[i].position < 0)
        m_points.erase(m_points.begin() + i);
      else
        ++i;
    }
  }
  for (TEnvelopePoint& p : m_points)
    p.position = std::max(p.position, 0.0);
  KeepOrder();
  Recompute();
}

std::vector<TEnvelopePoint> TEnvelope::CopySection(int pointIndex) const
{
  // Envelopes that are not volume envelopes are copied whole, whatever the index.
  if (!IsVolumeFunction(m_function) || m_points.empty())
    return m_points;
  int a, b;
  SectionOf(pointIndex, &a, &b);
  // Both boundary points are part of the copy, hence the + 1.
  return std::vector<TEnvelopePoint>(m_points.begin() + a, m_points.begin() + b + 1);
}

bool TEnvelope::SetFadeShape(int junctionIndex, const TEnvelope& templateEnvelope)
{
  if (m_points.size() < 2 || junctionIndex < 0 || junctionIndex >= PointCount() - 1)
    return false;
  int a, b;
  SectionOf(junctionIndex, &a, &b);
  const qint32 kindMask = kPointFadeIn | kPointSustain | kPointFadeOut;
  const qint32 kind = m_points[a].flags & kindMask;
  // The template's section of the same kind.
  const TEnvelope& t = templateEnvelope;
  int ta = -1, tb = -1;
  for (int i = 0; i + 1 < t.PointCount(); ++i) {
    int first, last;
    t.SectionOf(i, &first, &last);
    // A section without kind bits matches only the template's opening section, and only if that
    // has none either.
    if ((t.m_points[first].flags & kindMask) == kind && (kind || first == 0)) {
      ta = first;
      tb = last;
      break;
    }
  }
  // Without a matching section the envelope stays untouched.
  if (ta < 0)
    return false;
  const TEnvelopePoint& t0 = t.m_points[ta];
  const TEnvelopePoint& t1 = t.m_points[tb];
  const double span = t1.position - t0.position;
  const double from = m_points[a].position;
  const double to = m_points[b].position;
  // The inner values are measured against the section's level: its junction
  // (the fade-in's end, the fade-out's start, the sustain's start).
  const bool fadeIn = kind & kPointFadeIn;
  const float ownLevel = fadeIn ? m_points[b].value : m_points[a].value;
  const float templateLevel = fadeIn ? t1.value : t0.value;
  // With an own level of 0.8 against a template level of 1.0, a template point at 0.5 is copied as
  // 0.4.
  const double ratio = templateLevel != 0.0f ? ownLevel / templateLevel : 1.0;
  std::vector<TEnvelopePoint> inner;
  for (int i = ta + 1; i < tb; ++i) {
    TEnvelopePoint p = t.m_points[i];
    // Places are carried over by proportion: a point at 25 in a template section from 0 to 100
    // lands on 50 in a section from 0 to 200.
    const double rel = span > 0 ? (p.position - t0.position) / span : 0.0;
    p.position = from + rel * (to - from);
    p.value = ClampValue(p.value * ratio);
    // A fixed inner point would count as a boundary and split the section in two.
    p.flags &= ~(kPointSelected | kPointFixed);
    inner.push_back(p);
  }
  const qint32 copied = kEnvelopeShapeFieldMask | kPointSmoothing;
  m_points[a].flags = (m_points[a].flags & ~copied) | (t0.flags & copied);
  // The boundaries a and b stay; only the points strictly between them are exchanged for the
  // copies.
  m_points.erase(m_points.begin() + a + 1, m_points.begin() + b);
  m_points.insert(m_points.begin() + a + 1, inner.begin(), inner.end());
  Recompute();
  return true;
}

void TEnvelope::FlipValues()
{
  bool changed = false;
  for (TEnvelopePoint& p : m_points) {
    if (p.value != 1.0f) {
      // Mirrors the value about 1.0, so 0.25 becomes 1.75, and the range 0 to 2 maps onto itself.
      p.value = 2.0f - p.value;
      changed = true;
    }
  }
  if (changed)
    Recompute();
}

void TEnvelope::ReverseTime()
{
  if (m_points.size() < 2)
    return;
  // Taken before the list is reversed, when the highest position is still at the back. Positions
  // 0, 30, 100 become 0, 70, 100, rising again because the list was turned first.
  const double last = m_points.back().position;
  std::reverse(m_points.begin(), m_points.end());
  for (TEnvelopePoint& p : m_points)
    p.position = last - p.position;
  Recompute();
}

void TEnvelope::SectionOf(int pointIndex, int* first, int* last) const
{
  // An index out of range is taken as the nearest point. With boundaries at 0, 3 and 5 of six
  // points, index 2 gives 0 to 3, while 3, 4 and 5 give 3 to 5. A single point gives 0 to 0;
  // callers deal with an empty list themselves.
  int a = std::clamp(pointIndex, 0, std::max(PointCount() - 1, 0));
  if (a == PointCount() - 1 && a > 0)
    --a; // the last point belongs to the section that ends there
  while (a > 0 && !IsBoundary(a))
    --a;
  int b = a + 1;
  while (b < PointCount() - 1 && !IsBoundary(b))
    ++b;
  *first = a;
  *last = std::min(b, PointCount() - 1);
}

void TEnvelope::SetSectionSmoothing(int pointIndex, bool on)
{
  if (m_points.size() < 2)
    return;
  int a, b;
  SectionOf(pointIndex, &a, &b);
  for (int i = a; i <= b; ++i)
    m_points[i].flags = on ? m_points[i].flags | kPointSmoothing : m_points[i].flags & ~kPointSmoothing;
  Recompute();
}

// Answers the new state of the section. The count includes both boundary points, so a section from
// 3 to 5 reports 3.
bool TEnvelope::ToggleSmoothing(int pointIndex, int* count)
{
  if (m_points.size() < 2) {
    if (count)
      *count = 0;
    return false;
  }
  int a, b;
  SectionOf(pointIndex, &a, &b);
  // The section starts smoothed when its first point is.
  const bool on = !(m_points[a].flags & kPointSmoothing);
  SetSectionSmoothing(pointIndex, on);
  if (count)
    *count = b - a + 1;
  return on;
}

qint32 TEnvelope::SectionStartFlags(int pointIndex) const
{
  // No flags for an empty envelope, so the three section queries built on this answer false.
  if (m_points.empty())
    return 0;
  int a, b;
  SectionOf(pointIndex, &a, &b);
  return m_points[a].flags;
}

bool TEnvelope::IsFadeInSection(int pointIndex) const
{
  return SectionStartFlags(pointIndex) & kPointFadeIn;
}

bool TEnvelope::IsFadeOutSection(int pointIndex) const
{
  return SectionStartFlags(pointIndex) & kPointFadeOut;
}

bool TEnvelope::IsSustainSection(int pointIndex) const
{
  return SectionStartFlags(pointIndex) & kPointSustain;
}

bool TEnvelope::IsPointEditable(int pointIndex) const
{
  if (pointIndex < 0 || pointIndex >= PointCount())
    return false;
  // A lock acts on a section kind held in m_flags; a point without any kind bit is never locked.
  auto locked = [this](qint32 pointFlags) {
    return ((pointFlags & kPointFadeIn) && (m_flags & kEnvelopeFadeInLocked)) ||
           ((pointFlags & kPointFadeOut) && (m_flags & kEnvelopeFadeOutLocked)) ||
           ((pointFlags & kPointSustain) && (m_flags & kEnvelopeSustainLocked));
  };
  const TEnvelopePoint& p = m_points[pointIndex];
  if (p.IsFixed() && pointIndex > 0) {
    // A junction belongs to the section before it and the one it starts:
    // editable while either is unlocked.
    const qint32 before = m_points[pointIndex - 1].flags;
    // With the fade-in locked and the sustain free, the junction between them can still be edited.
    return !locked(before & ~kPointFixed) || !locked(p.flags);
  }
  return !locked(p.flags);
}

bool TEnvelope::CanMovePointInTime(int pointIndex, bool controlHeld) const
{
  if (!IsPointEditable(pointIndex) || pointIndex == 0 || pointIndex == PointCount() - 1)
    return false;
  const qint32 flags = m_points[pointIndex].flags;
  // kPointTimeFixed holds whether or not control is pressed; the other flag gives way to the key.
  return !(flags & kPointTimeFixed) && !((flags & kPointTimeFixedUnlessControl) && !controlHeld);
}

namespace {

// Builds a curve table whose positions rise strictly. An entry that would
// not advance is dropped, except that a point of the envelope replaces a
// sampled entry, or the very first entry, at its position: so that smoothed
// and shaped sections end exactly on their points, and a fade of no length
// starts on its junction's value.
class TCurveBuilder
{
public:
  explicit TCurveBuilder(std::vector<TCurvePoint>& curve) : m_curve(curve) {}

  void Add(double position, double value, bool isPoint)
  {
    const qint64 p = std::llround(position);
    const float v = static_cast<float>(value);
    if (!m_curve.empty() && p <= m_curve.back().position) {
      // For a fade of no length at the start, points at 0 with values 0 and 1 leave one entry with
      // value 1. Further along the table, a second point on the same frame is dropped and the
      // first keeps its value.
      if (isPoint && p == m_curve.back().position && (!m_lastIsPoint || m_curve.size() == 1)) {
        m_curve.back().value = v;
        m_lastIsPoint = true;
      }
      return;
    }
    m_curve.push_back({p, v});
    m_lastIsPoint = isPoint;
  }

private:
  std::vector<TCurvePoint>& m_curve;
  bool m_lastIsPoint = false;
};

// A uniform cubic B-spline over the points, with the end points taken three
// times so that the curve starts and ends on them.
void AddSmoothedSection(TCurveBuilder& curve, const TEnvelopePoint* points, int count)
{
  // With two extra copies at each end, count points give count + 4 entries and count + 1 spline
  // segments: three points make four segments.
  std::vector<const TEnvelopePoint*> q;
  q.push_back(points);
  q.push_back(points);
  for (int i = 0; i < count; ++i)
    q.push_back(points + i);
  q.push_back(points + count - 1);
  q.push_back(points + count - 1);
  for (size_t j = 0; j + 3 < q.size(); ++j) {
    for (int s = 0; s < TEnvelope::kStepsPerSegment; ++s) {
      const double t = double(s) / TEnvelope::kStepsPerSegment;
      const double t2 = t * t, t3 = t2 * t;
      // The four weights add up to 1, so equal values stay level. At t = 0 they are 1/6, 4/6, 1/6
      // and 0, and as the first three entries are the same point, the curve starts exactly there.
      const double w0 = (1 - t) * (1 - t) * (1 - t) / 6.0;
      const double w1 = (3 * t3 - 6 * t2 + 4) / 6.0;
      const double w2 = (-3 * t3 + 3 * t2 + 3 * t + 1) / 6.0;
      const double w3 = t3 / 6.0;
      const double x =
          w0 * q[j]->position + w1 * q[j + 1]->position + w2 * q[j + 2]->position + w3 * q[j + 3]->position;
      const double y = w0 * q[j]->value + w1 * q[j + 1]->value + w2 * q[j + 2]->value + w3 * q[j + 3]->value;
      curve.Add(x, std::clamp(y, 0.0, 2.0), false);
    }
  }
  // t never reaches 1 in the loop, so the final point is added by itself and may replace a sample
  // rounded onto its frame.
  curve.Add(points[count - 1].position, points[count - 1].value, true);
}

} // namespace

void TEnvelope::Recompute()
{
  m_curve.clear();
  TCurveBuilder curve(m_curve);
  const int n = PointCount();
  if (n == 0)
    return;
  if (n == 1) {
    curve.Add(m_points[0].position, m_points[0].value, true);
    return;
  }
  // Neighbouring sections share a boundary, which is offered twice; the builder's position check
  // keeps it to one entry.
  int a = 0;
  while (a < n - 1) {
    int b = a + 1;
    while (b < n - 1 && !IsBoundary(b))
      ++b;
    const TEnvelopePoint& start = m_points[a];
    // The fade-out shape sits in the fade-out junction, the fade-in shape in
    // the first point.
    const qint32 shape = start.flags & kEnvelopeShapeFieldMask;
    const bool fadeOut = start.flags & kPointFadeOut;
    // Smoothing takes precedence over a shape but needs at least one inner point. A section of
    // just two points falls through to the branches below.
    if ((start.flags & kPointSmoothing) && b - a >= 2) {
      AddSmoothedSection(curve, &m_points[a], b - a + 1);
    } else if (shape && (start.flags & (kPointFadeIn | kPointFadeOut))) {
      for (int i = a; i < b; ++i) {
        const TEnvelopePoint& p0 = m_points[i];
        const TEnvelopePoint& p1 = m_points[i + 1];
        for (int s = 0; s < kStepsPerSegment; ++s) {
          const double t = double(s) / kStepsPerSegment;
          // A fade-out runs the shape backwards from its end.
          const double v = fadeOut ? p1.value + (p0.value - p1.value) * EnvelopeCurveValue(shape, 1.0 - t)
                                   : p0.value + (p1.value - p0.value) * EnvelopeCurveValue(shape, t);
          // Step 0 lies on the position of p0 and is marked as a point, which lets it take the
          // place of a sample on the same frame.
          curve.Add(p0.position + (p1.position - p0.position) * t, v, s == 0);
        }
      }
      curve.Add(m_points[b].position, m_points[b].value, true);
    } else {
      // Straight segments need no samples, since ValueAt interpolates linearly between entries.
      for (int i = a; i <= b; ++i)
        curve.Add(m_points[i].position, m_points[i].value, true);
    }
    a = b;
  }
}

double TEnvelope::ValueAt(double position) const
{
  // Without a curve the level is a neutral 1.0; before the first and after the last entry the end
  // values hold.
  if (m_curve.empty())
    return 1.0;
  if (position <= m_curve.front().position)
    return m_curve.front().value;
  if (position >= m_curve.back().position)
    return m_curve.back().value;
  // The two tests above leave a position strictly inside the table, so there is an entry on either
  // side. Their positions differ because the builder lets them only rise, which keeps the division
  // below valid. Between (100, 0) and (200, 1), position 125 gives 0.25.
  auto it = std::upper_bound(m_curve.begin(), m_curve.end(), position,
                             [](double p, const TCurvePoint& c) { return p < c.position; });
  const TCurvePoint& hi = *it;
  const TCurvePoint& lo = *(it - 1);
  const double t = (position - lo.position) / double(hi.position - lo.position);
  return lo.value + (hi.value - lo.value) * t;
}

void TEnvelope::WriteState(TTaggedOutputStream& stream, const char* section, int index) const
{
  TTaggedSectionScope scope(stream, section, index);
  {
    // The inner scope closes before the envelope's own values are written, which separates the
    // points' "fla" entries from the envelope's "fla".
    TTaggedSectionScope points(stream, "pts");
    stream.SetValue(PointCount(), "Siz");
    for (int i = 0; i < PointCount(); ++i) {
      // Positions are stored as whole frames, so a fractional part left by stretching is rounded
      // away.
      stream.SetValue(static_cast<qlonglong>(std::llround(m_points[i].position)), "pos", i);
      stream.SetValue(m_points[i].value, "val", i);
      stream.SetValue(static_cast<int>(m_points[i].flags), "fla", i);
    }
  }
  stream.SetValue(static_cast<int>(m_function), "fn");
  stream.SetValue(static_cast<int>(m_subFunction), "sfn");
  stream.SetValue(static_cast<int>(m_flags), "fla");
}

bool TEnvelope::RestoreState(TTaggedInputStream& stream, bool keepCurve, const char* section, int index)
{
  TTaggedSectionScope scope(stream, section, index);
  // Answers before any member has been changed.
  if (!scope.Exists())
    return false;
  std::vector<TEnvelopePoint> points;
  {
    TTaggedSectionScope list(stream, "pts");
    if (list.Exists()) {
      // A stored count is trusted only as far as its points are there.
      const int count = stream.GetValue(0, "Siz");
      for (int i = 0; i < count && stream.ExistKey("pos", i); ++i) {
        TEnvelopePoint p;
        // Beyond 2^53 a double no longer holds every whole number: a stored
        // position past it (from a damaged file) is taken as that bound, so
        // that the point writes back as the position it reads.
        p.position = static_cast<double>(
            std::clamp(stream.GetValue(qlonglong(0), "pos", i), -kMaxStoredPosition, kMaxStoredPosition));
        // A clamp lets NaN through: such a value is no level at all.
        const float value = stream.GetValue(1.0f, "val", i);
        p.value = std::isnan(value) ? 1.0f : std::clamp(value, 0.0f, 2.0f);
        // Selection is not restored: points come back unselected even if they were written as
        // selected.
        p.flags = stream.GetValue(0, "fla", i) & ~kPointSelected;
        points.push_back(p);
      }
    }
  }
  // Points out of order in a damaged file would break the curve walkers.
  std::stable_sort(points.begin(), points.end(),
                   [](const TEnvelopePoint& a, const TEnvelopePoint& b) { return a.position < b.position; });
  // Replaced only after sorting. If the "pts" section is missing the list becomes empty, and
  // rebuilding the curve from it makes ValueAt answer 1.0.
  m_points = std::move(points);
  m_function = stream.GetValue(0, "fn");
  m_subFunction = stream.GetValue(static_cast<int>(m_subFunction), "sfn");
  m_flags = stream.GetValue(static_cast<int>(kEnvelopeShown), "fla");
  // With keepCurve the previous table remains, and ValueAt reads from it until something calls
  // Recompute.
  if (!keepCurve)
    Recompute();
  return true;
}
