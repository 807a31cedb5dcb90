#pragma once

// Envelopes: a curve over time for the volume, the pan or an effect level of
// a clip or an audio file. The points are edited; the curve table derived
// from them (Recompute, after every change) is what playback reads.
//
// Point values run 0 ... 2 with 1 as neutral. Function codes address
// channels: a code in the low 16 bits the first channel, in the high 16
// bits the second, the same value in both halves both channels.

#include "model/audio/AudioTypes.h"
#include "model/audio/EFadeShape.h"

#include <QString>

#include <vector>

class TTaggedOutputStream;
class TTaggedInputStream;

enum EEnvelopeFunction : qint32
{
  kEnvelopeNone = 0,
  kEnvelopeVolume = 2,             // first channel
  kEnvelopeVolumeSecond = 0x20000, // second channel
  kEnvelopeVolumeBoth = 0x20002,
  kEnvelopeFirstEffectLevel = 3, // 3 + slot index, up to 12
  kEnvelopeLastEffectLevel = 12,
  kEnvelopeEffectLevelBoth = 0x30003, // + slot index * 0x10001
  kEnvelopePan = 0x10001,
};
using EEnvelopeSubFunction = int;
using EEnvelopePart = int;

// Only a low half h (or only a high half) becomes h in both halves.
qint32 EnvelopeFunctionForBothChannels(qint32 code);
// The low half is 2, or the code lies in 0x20000 ... 0x2FFFF.
bool IsVolumeFunction(qint32 code);
// "Volume", "Pan", "Effect Level 1" ...; empty for other codes.
QString EnvelopeFunctionName(qint32 code);

enum EEnvelopePointFlags : qint32
{
  kPointEditFlag = 0x1, // kept as read and written back
  kPointFixed = 0x6,    // start, end or fade junction
  kPointSelected = 0x8, // transient
  kPointTimeFixedUnlessControl = 0x10,
  kPointValueFixedUnlessControl = 0x20,
  kPointTimeFixed = 0x40,
  kPointValueFixed = 0x80,
  kPointSmoothing = 0x4000,
  kPointFadeIn = 0x8000,
  kPointSustain = 0x10000,
  kPointFadeOut = 0x20000,
};

enum EEnvelopeFlags : qint32
{
  kEnvelopeShown = 0x1,
  kEnvelopeCurveOnly = 0x2,
  kEnvelopeFadeInLocked = 0x4,
  kEnvelopeFadeOutLocked = 0x8,
  kEnvelopeSustainLocked = 0x10,
};

struct TEnvelopePoint
{
  double position = 0; // frames (relative to the clip start for clips)
  float value = 1.0f;
  qint32 flags = 0;

  bool IsFixed() const { return (flags & kPointFixed) == kPointFixed; }
  bool IsSelected() const { return flags & kPointSelected; }
  // Equal except for the selection.
  bool operator==(const TEnvelopePoint& other) const
  {
    return position == other.position && value == other.value &&
           (flags & ~kPointSelected) == (other.flags & ~kPointSelected);
  }
};

// One entry of the curve table.
struct TCurvePoint
{
  qint64 position;
  float value;
};

class TEnvelope
{
public:
  static constexpr int kStepsPerSegment = 20;

  TEnvelope() = default;

  void Clear();
  bool Equals(const TEnvelope& other) const;
  // Not a volume envelope, two points, both at 1.
  bool IsNeutral() const;
  bool IsSingleChannel() const;

  qint32 GetFunction() const { return m_function; }
  void SetFunction(qint32 code) { m_function = code; }
  qint32 GetSubFunction() const { return m_subFunction; }
  void SetSubFunction(qint32 sub) { m_subFunction = sub; }
  qint32 GetFlags() const { return m_flags; }
  void SetFlags(qint32 flags) { m_flags = flags; }
  const std::vector<TEnvelopePoint>& Points() const { return m_points; }
  std::vector<TEnvelopePoint>& Points() { return m_points; }
  int PointCount() const { return static_cast<int>(m_points.size()); }
  const std::vector<TCurvePoint>& Curve() const { return m_curve; }
  void ClearCurve() { m_curve.clear(); }

  // Two points of value 1 at 0 and at `length`.
  void InitFlatPoints(double length);
  // Values 0, 1, 1, 0 at 0, fadeIn, length - fadeOut, length.
  void InitVolumePoints(double length, double fadeIn = 0, double fadeOut = 0);

  // which 0: the fade-in junction (searched forwards), 1: the fade-out
  // junction (searched backwards); -1 / null when there is none.
  int GetFadePointIndex(int which) const;
  const TEnvelopePoint* GetFadePoint(int which) const;
  // Moves the fade-in junction to `length` from the start (the fade-out
  // junction to `length` from the end), rescaling the fade's inner points in
  // time; never past the other junction. False when nothing changed.
  bool SetFadeInLength(double length);
  bool SetFadeOutLength(double length);
  // The shape field (curve code << 20 and options) of the fade sections: in
  // the first point for the fade-in, in the fade-out junction for the fade-out.
  void SetFadeInShape(qint32 shapeBits);
  void SetFadeOutShape(qint32 shapeBits);
  qint32 GetFadeInShape() const;
  qint32 GetFadeOutShape() const;

  // Scales every position by (length - 1) / last position (a last position
  // of 0 counts as 1), puts the last point on length - 1 and keeps the order.
  void StretchToLength(double length);

  bool SelectAllPoints(bool select);
  int CountSelectedPoints(bool excludeFixed = false) const;
  // Deletes the selected ordinary points; fixed, junction and end points stay.
  bool DeleteSelectedPoints();
  bool ResetSelectedValues();
  // A negative value takes the curve's value there (clamped 0 ... 2); flags
  // below 0 inherit the flags of the segment's start (without the selection
  // and the fixed bits). False when a point lies there already.
  bool InsertPoint(double frame, qint32 flags, float value);
  void RemovePoint(int index);
  // Shifts the selected points in time (kept between their neighbours and
  // within 0 ... limit) and changes their values by adding or multiplying,
  // clamped to 0 ... 2.
  bool MoveSelectedPoints(double limit, double timeDelta, bool multiplicative, double factorOrDelta);
  // Raises or scales the body (every point but those of the fades); the
  // fades' inner points are rescaled so that the fades keep their shape.
  bool ChangeLevel(bool multiplicative, double amount);
  // Moves one point: a fade junction takes its fade along (the fade's inner
  // points are rescaled in time and value, so the fade keeps its shape);
  // other points move as MoveSelectedPoints moves them. False when the point
  // could not move (at a limit) and its value did not change.
  bool MoveFadePoint(double limit, int index, double timeDelta, bool multiplicative, bool controlHeld,
                     double factorOrDelta);
  // Volume envelopes: removes the sustain points, sets both junctions to 1
  // and scales each fade by the inverse of its junction's former value.
  // False when there is nothing to do or the envelope is not a volume one.
  bool NormalizeSustain();
  // Adapts to a new length, cutting or extending at the end, or with keepEnd
  // at the start; with keepFades the fade at that side keeps its length.
  void Resize(double newLength, bool keepEnd, bool keepFades);
  // For a volume envelope the fade or sustain section starting at the point,
  // otherwise all points (what a copy of a section takes).
  std::vector<TEnvelopePoint> CopySection(int pointIndex) const;
  // Replaces the inner points of the section starting at `junctionIndex` by
  // those of the template's section of the same kind (fade-in, sustain or
  // fade-out), fitted into this section's time span; the inner values follow
  // the ratio of the two sections' junction values, and the section takes
  // the template's shape and smoothing. False when either has no such
  // section.
  bool SetFadeShape(int junctionIndex, const TEnvelope& templateEnvelope);
  // Every value v other than 1 becomes 2 - v.
  void FlipValues();
  // Mirrors the positions (last position - position).
  void ReverseTime();

  // Sections run from one fixed point to the next (the ends count too).
  bool ToggleSmoothing(int pointIndex, int* count = nullptr);
  void SetSectionSmoothing(int pointIndex, bool on);
  bool IsFadeInSection(int pointIndex) const;
  bool IsFadeOutSection(int pointIndex) const;
  bool IsSustainSection(int pointIndex) const;
  bool IsPointEditable(int pointIndex) const;
  bool CanMovePointInTime(int pointIndex, bool controlHeld = false) const;

  // Rebuilds the curve table from the points: one entry per point on
  // straight sections, a cubic B-spline in 20 steps a segment on smoothed
  // sections, and 20 steps of the fade shape on shaped fade segments; every
  // entry lies after the one before.
  void Recompute();
  // The value of the curve table at a position (1 when it is empty).
  double ValueAt(double position) const;

  // Stored form: a section with "pts" (a section of "Siz" points, each with
  // "pos" (64-bit frames, rounded), "val" and "fla" under its index), "fn",
  // "sfn" and "fla".
  void WriteState(TTaggedOutputStream& stream, const char* section, int index = 0) const;
  // Missing values: "fn" 0, "sfn" the current value, "fla" 1. The selection
  // is cleared; the curve table is rebuilt unless keepCurve. False when the
  // section is missing.
  bool RestoreState(TTaggedInputStream& stream, bool keepCurve, const char* section, int index = 0);

private:
  // First and last point index of the section that holds the point.
  void SectionOf(int pointIndex, int* first, int* last) const;
  bool IsBoundary(int index) const;
  // The flags of the first point of the point's section.
  qint32 SectionStartFlags(int pointIndex) const;
  void KeepOrder();

  std::vector<TEnvelopePoint> m_points;
  std::vector<TCurvePoint> m_curve;
  qint32 m_function = kEnvelopeNone;
  qint32 m_subFunction = 0;
  qint32 m_flags = kEnvelopeShown;
};
