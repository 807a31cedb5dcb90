/*
 * Follows level curves from their control points to the samples they scale: function codes, lookup
 * in a set, point edits, fades, resizing, storage and playback readers. A curve is derived from
 * the points, so the helper that fills in points directly recomputes it before the envelope is
 * used. Most edits are checked through the resulting point positions and levels, where 1 is unity
 * and 2 the upper limit. The storage tests write a tagged stream, in some cases overwrite a stored
 * value in place, and read the bytes back into a fresh object.
 */
#include "model/audio/TAudioClipEnvelopeConfig.h"
#include "model/audio/TEnvelope.h"
#include "model/audio/TEnvelopeReader.h"
#include "model/audio/TEnvelopeSet.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {
// Builds an envelope from literal points. Points() gives direct access to the list, so Recompute()
// has to come after the assignment for the curve to match.
TEnvelope Envelope(qint32 code, std::vector<TEnvelopePoint> points)
{
  TEnvelope e;
  e.SetFunction(code);
  e.Points() = std::move(points);
  e.Recompute();
  return e;
}

std::vector<double> Positions(const TEnvelope& e)
{
  std::vector<double> out;
  for (const auto& p : e.Points())
    out.push_back(p.position);
  return out;
}

// Requires each curve position to lie beyond the one before it, with no duplicates. The loop
// starts at 1, so an empty or single-point curve passes.
void ExpectStrictlyRising(const TEnvelope& e)
{
  for (size_t i = 1; i < e.Curve().size(); ++i)
    ASSERT_LT(e.Curve()[i - 1].position, e.Curve()[i].position) << i;
}
} // namespace

TEST(EnvelopeFunction, CodesAndNames)
{
  struct Case
  {
    // Each 16-bit half of a code carries a function number for one channel. The expected value
    // repeats the number in both halves: 2 and 0x20000 both become 0x20002, while 0 stays 0.
    qint32 code, both;
    bool volume;
  };
  for (const Case& c : {Case{2, 0x20002, true}, Case{0x20000, 0x20002, true}, Case{0x20002, 0x20002, true},
                        Case{0x30003, 0x30003, false}, Case{0x10001, 0x10001, false}, Case{3, 0x30003, false},
                        Case{0, 0, false}}) {
    EXPECT_EQ(EnvelopeFunctionForBothChannels(c.code), c.both) << std::hex << c.code;
    EXPECT_EQ(IsVolumeFunction(c.code), c.volume) << std::hex << c.code;
  }
  EXPECT_EQ(EnvelopeFunctionName(2), "Volume");
  EXPECT_EQ(EnvelopeFunctionName(0x10001), "Pan");
  EXPECT_EQ(EnvelopeFunctionName(4), "Effect Level 2");
  EXPECT_EQ(EnvelopeFunctionName(0x30003), "Effect Level 1");

  TEnvelope e;
  e.SetFunction(0x20000);
  // Only the upper half is set, so the envelope acts on one channel; 0x20002 below fills both
  // halves.
  EXPECT_TRUE(e.IsSingleChannel());
  e.SetFunction(0x20002);
  EXPECT_FALSE(e.IsSingleChannel());
}

TEST(EnvelopeSet, FindingEnvelopes)
{
  TEnvelopeSet set;
  for (qint32 code : {0x10001, 0x20000, 2, 0x30003, 4})
    set.push_back(Envelope(code, {{0, 1, 0}, {10, 1, 0}}));
  // The flag chooses the channel: true finds code 2 in slot 2, false finds 0x20000 in slot 1. An
  // envelope for both channels, as in the next set, answers to either value.
  EXPECT_EQ(FindVolumeEnvelope(set, true), &set[2]);
  EXPECT_EQ(FindVolumeEnvelope(set, false), &set[1]);
  EXPECT_EQ(FindPanEnvelope(set), &set[0]);
  TEnvelopeSet both{Envelope(0x20002, {})};
  EXPECT_EQ(FindVolumeEnvelope(both, true), &both[0]);
  EXPECT_EQ(FindVolumeEnvelope(both, false), &both[0]);
  TEnvelopeSet none;
  EXPECT_EQ(FindVolumeEnvelope(none, true), nullptr);

  TEnvelope* first = nullptr;
  TEnvelope* second = nullptr;
  // A code for both channels is looked up half by half, and the result counts the halves that were
  // found. The lower half comes back in first, the upper one in second.
  EXPECT_EQ(FindEnvelopeByFunction(set, 0x20002, &first, &second), 2);
  EXPECT_EQ(first, &set[2]);
  EXPECT_EQ(second, &set[1]);
  EXPECT_EQ(FindEnvelopeByFunction(set, 0x30003, &first, &second), 2);
  // One envelope with code 0x30003 serves both halves, so the count is 2 although the pointers are
  // equal.
  EXPECT_EQ(first, second);
  EXPECT_EQ(FindEnvelopeByFunction(set, 0x50005, &first, &second), 0);
  // The result is a slot, not a code: code 4 was added as the fifth envelope and so sits in slot
  // 4.
  EXPECT_EQ(FindEnvelopeIndexOfFunction(set, 4), 4);
  EXPECT_EQ(FindEnvelopeIndexOfFunction(set, 5), -1);

  EXPECT_EQ(IndexOfEnvelope(set, &set[3]), 3);
  TEnvelope stranger;
  EXPECT_EQ(IndexOfEnvelope(set, &stranger), -1);
  RemoveEffectLevelEnvelopes(set, 1); // keeps slot 0 (codes 3 and 0x30003), drops slot 1
  EXPECT_EQ(set.size(), 4u);
  EXPECT_EQ(FindEnvelopeIndexOfFunction(set, 4), -1);

  // Neutral envelopes are all but the volume ones here.
  TEnvelopeSet neutral = set;
  neutral[0].SetSubFunction(4);
  // Four envelopes are left here, with every level at 1. The pan and effect level ones go, the two
  // volume ones stay.
  EXPECT_EQ(RemoveNeutralEnvelopes(neutral), 2);
  ResetSubFunctions(neutral);
  EXPECT_EQ(neutral[0].GetSubFunction(), 0);

  TEnvelopeSet empty;
  EnsureDefaultEnvelope(empty, 0x30003, 1000);
  ASSERT_EQ(empty.size(), 1u);
  EXPECT_EQ(empty[0].GetFlags(), 1);
  EXPECT_EQ(Positions(empty[0]), (std::vector<double>{0, 1000}));
  // The set already holds an envelope, so nothing is added, even though the function asked for is
  // a different one.
  EnsureDefaultEnvelope(empty, 2, 5);
  EXPECT_EQ(empty.size(), 1u);
}

TEST(Envelope, InitialShapes)
{
  TEnvelope flat;
  flat.InitFlatPoints(1000);
  EXPECT_EQ(Positions(flat), (std::vector<double>{0, 1000}));
  EXPECT_TRUE(flat.IsNeutral());

  TEnvelope volume;
  volume.SetFunction(2);
  // Length 3 with fades of one frame puts the junctions at 1 and 3 - 1 = 2, between the ends at 0
  // and 3.
  volume.InitVolumePoints(3, 1, 1);
  EXPECT_EQ(Positions(volume), (std::vector<double>{0, 1, 2, 3}));
  EXPECT_FALSE(volume.IsNeutral());
  // A point's flags describe the section that begins at it, so the first junction carries the
  // sustain bit and the second the fade-out bit. The fixed bits mark the two junctions.
  const std::vector<qint32> flags{kPointFadeIn, kPointFixed | kPointSustain, kPointFixed | kPointFadeOut,
                                  kPointFadeOut};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(volume.Points()[i].flags, flags[i]) << i;
  // Index 0 asks for the fade-in junction and 1 for the fade-out junction.
  EXPECT_EQ(volume.GetFadePointIndex(0), 1);
  EXPECT_EQ(volume.GetFadePointIndex(1), 2);
  EXPECT_TRUE(volume.IsFadeInSection(0));
  EXPECT_TRUE(volume.IsSustainSection(1));
  EXPECT_TRUE(volume.IsFadeOutSection(2));
  EXPECT_TRUE(volume.IsFadeOutSection(3));

  TEnvelope noFades;
  noFades.InitVolumePoints(100);
  // Fades of zero length keep their junctions, which then coincide with the ends. The four-point
  // layout stays the same with or without fades.
  EXPECT_EQ(Positions(noFades), (std::vector<double>{0, 0, 100, 100}));
  EXPECT_EQ(noFades.ValueAt(50), 1.0);
}

TEST(Envelope, RecomputeStraightSmoothedAndShaped)
{
  TEnvelope straight = Envelope(2, {{0, 0.5f, 0}, {100, 1.5f, 0}, {200, 1.0f, 0}});
  // Straight segments need no steps in between, so the curve has one entry per point.
  ASSERT_EQ(straight.Curve().size(), 3u);
  EXPECT_DOUBLE_EQ(straight.ValueAt(50), 1.0);

  TEnvelope smooth = Envelope(2, {{0, 1, kPointSmoothing},
                                  {100, 2, kPointSmoothing},
                                  {200, 0, kPointSmoothing},
                                  {300, 1, kPointSmoothing}});
  ExpectStrictlyRising(smooth);
  EXPECT_GT(smooth.Curve().size(), 3u * TEnvelope::kStepsPerSegment);
  EXPECT_EQ(smooth.Curve().front().position, 0);
  EXPECT_EQ(smooth.Curve().back().position, 300);
  EXPECT_FLOAT_EQ(smooth.Curve().front().value, 1.0f);
  EXPECT_FLOAT_EQ(smooth.Curve().back().value, 1.0f);
  // A smooth curve through the peak at 2 and the dip at 0 could overshoot them; its levels must
  // still stay within 0 to 2.
  for (const TCurvePoint& c : smooth.Curve())
    ASSERT_TRUE(c.value >= 0.0f && c.value <= 2.0f);

  // A square fade-in of 100 frames: halfway it is at a quarter.
  TEnvelope fade;
  fade.SetFunction(2);
  fade.InitVolumePoints(400, 100, 100);
  fade.SetFadeInShape(FadeShapeToEnvelopeBits(kFadeExponential));
  EXPECT_EQ(fade.GetFadeInShape(), 0x400000);
  ExpectStrictlyRising(fade);
  EXPECT_NEAR(fade.ValueAt(50), 0.25, 1e-6);
  // Frame 200 lies in the sustain between 100 and 300, which the fade shape must not touch.
  EXPECT_NEAR(fade.ValueAt(200), 1.0, 1e-6);
  // The fade-out runs the shape backwards: 25 frames before the end a square
  // fade-out is at (1/4)^2.
  fade.SetFadeOutShape(FadeShapeToEnvelopeBits(kFadeExponential));
  EXPECT_NEAR(fade.ValueAt(375), 0.0625, 1e-6);
  EXPECT_NEAR(fade.ValueAt(300), 1.0, 1e-6);
}

TEST(Envelope, StretchAndMoves)
{
  TEnvelope e = Envelope(2, {{0, 1, 0}, {50, 1, 0}, {100, 1, 0}});
  // The length counts frames, so the last point goes to 201 - 1 = 200. That is a factor of 2,
  // which takes the middle point from 50 to 100.
  e.StretchToLength(201);
  EXPECT_EQ(Positions(e), (std::vector<double>{0, 100, 200}));
  const auto before = Positions(e);
  e.StretchToLength(201); // factor 1: nothing
  EXPECT_EQ(Positions(e), before);
  TEnvelope zero = Envelope(2, {{0, 1, 0}});
  // A single point at 0 gives no factor to scale by; it is still placed on the last frame, 11 - 1
  // = 10.
  zero.StretchToLength(11);
  EXPECT_EQ(Positions(zero), (std::vector<double>{10}));

  TEnvelope m = Envelope(2, {{0, 1, 0}, {10, 1, kPointSelected}, {20, 1.5f, kPointSelected}, {30, 1, 0}});
  // With false the last argument is added to the level: 1 + 0.8 = 1.8, and 1.5 + 0.8 = 2.3 is held
  // at 2. The shift by 100 frames stops at 30, where the last point sits.
  EXPECT_TRUE(m.MoveSelectedPoints(30, 100, false, 0.8));
  EXPECT_EQ(Positions(m), (std::vector<double>{0, 30, 30, 30}));
  EXPECT_FLOAT_EQ(m.Points()[1].value, 1.8f);
  EXPECT_FLOAT_EQ(m.Points()[2].value, 2.0f); // clamped
  // With true the last argument is a factor, so 0.0 silences both points. A factor of 5 then
  // changes nothing, and the call reports that with false.
  EXPECT_TRUE(m.MoveSelectedPoints(30, 0, true, 0.0));
  EXPECT_FLOAT_EQ(m.Points()[1].value, 0.0f);
  EXPECT_FALSE(m.MoveSelectedPoints(30, 0, true, 5.0)); // both are at 0 now
  EXPECT_EQ(m.CountSelectedPoints(), 2);
  m.Points()[3].flags |= kPointSelected;
  EXPECT_EQ(m.CountSelectedPoints(true), 2); // the last point is an end
}

TEST(Envelope, PointEdits)
{
  TEnvelope e;
  e.SetFunction(2);
  e.InitVolumePoints(400, 100, 100);
  // Flags of -1 mean inherit them from the section, and a negative level means read it from the
  // curve.
  EXPECT_TRUE(e.InsertPoint(200, -1, -1.0f));
  // Frame 200 already has a point, so the second insertion is refused and the count stays at five.
  EXPECT_FALSE(e.InsertPoint(200, 0, 1.0f));
  ASSERT_EQ(e.PointCount(), 5);
  EXPECT_EQ(e.Points()[2].flags, kPointSustain); // inherited, without the fixed bits
  EXPECT_FLOAT_EQ(e.Points()[2].value, 1.0f);    // taken from the curve

  EXPECT_TRUE(e.SelectAllPoints(true));
  // The result says whether a selection changed, not whether points are selected.
  EXPECT_FALSE(e.SelectAllPoints(true));
  EXPECT_TRUE(e.DeleteSelectedPoints());
  // Only the ends and the junctions remain.
  EXPECT_EQ(Positions(e), (std::vector<double>{0, 100, 300, 400}));
  EXPECT_FALSE(e.DeleteSelectedPoints());

  // Raising the level keeps the fade shapes: fade points scale with their
  // junction.
  ASSERT_TRUE(e.InsertPoint(50, -1, 0.5f));
  // The level change is a factor here: the fade point goes from 0.5 to 0.75, the junctions from 1
  // to 1.5, and the end at 0 stays at 0.
  EXPECT_TRUE(e.ChangeLevel(true, 1.5));
  EXPECT_FLOAT_EQ(e.Points()[1].value, 0.75f);
  EXPECT_FLOAT_EQ(e.Points()[2].value, 1.5f);
  EXPECT_FLOAT_EQ(e.Points()[3].value, 1.5f);
  EXPECT_FLOAT_EQ(e.Points()[0].value, 0.0f);

  e.FlipValues();
  // Levels are mirrored around unity, so 1.5 becomes 2 - 1.5 = 0.5.
  EXPECT_FLOAT_EQ(e.Points()[2].value, 0.5f);
  e.ReverseTime();
  // Each position p becomes 400 - p and the order is turned round: the fade point at 50 is now at
  // 350.
  EXPECT_EQ(Positions(e), (std::vector<double>{0, 100, 300, 350, 400}));

  TEnvelope s = Envelope(2, {{0, 1, 0}, {10, 1, 0}, {20, 1, 0}});
  int count = 0;
  // The result is the new smoothing state, not success. The second call switches smoothing off
  // again, so false is the expected answer there.
  EXPECT_TRUE(s.ToggleSmoothing(1, &count));
  EXPECT_EQ(count, 3);
  EXPECT_TRUE(s.Points()[2].flags & kPointSmoothing);
  EXPECT_FALSE(s.ToggleSmoothing(0));
  EXPECT_FALSE(s.Points()[1].flags & kPointSmoothing);
}

TEST(Envelope, FadeLengthsAndLocks)
{
  TEnvelope e;
  e.SetFunction(2);
  e.InitVolumePoints(1000, 100, 100);
  e.InsertPoint(50, -1, 0.5f);
  // Doubling the fade from 100 to 200 frames scales the points inside it too, so the one at 50
  // moves to 100.
  EXPECT_TRUE(e.SetFadeInLength(200));
  EXPECT_EQ(Positions(e), (std::vector<double>{0, 100, 200, 900, 1000}));
  EXPECT_TRUE(e.SetFadeOutLength(300));
  // The fade-out is measured back from the end: 1000 - 300 = 700.
  EXPECT_EQ(e.GetFadePoint(1)->position, 700);
  EXPECT_TRUE(e.SetFadeInLength(5000)); // not past the other junction
  EXPECT_EQ(e.GetFadePoint(0)->position, 700);

  TEnvelope locked;
  locked.SetFunction(2);
  locked.InitVolumePoints(1000, 100, 100);
  locked.InsertPoint(50, -1, 0.5f);
  locked.SetFlags(kEnvelopeShown | kEnvelopeFadeInLocked);
  // The points are at 0, 50, 100, 900 and 1000, so index 1 is the inserted fade point and index 2
  // the fade-in junction.
  EXPECT_FALSE(locked.IsPointEditable(1)); // inside the locked fade-in
  EXPECT_TRUE(locked.IsPointEditable(2));  // the junction: the sustain side is free
  EXPECT_TRUE(locked.CanMovePointInTime(2));
  EXPECT_FALSE(locked.CanMovePointInTime(0)); // an end
  // This bit pins the junction in time; passing true as the second argument below lifts the pin.
  locked.Points()[2].flags |= kPointTimeFixedUnlessControl;
  EXPECT_FALSE(locked.CanMovePointInTime(2));
  EXPECT_TRUE(locked.CanMovePointInTime(2, true));
}

TEST(Envelope, EqualityIgnoresSelection)
{
  TEnvelope a = Envelope(2, {{0, 1, 0}, {10, 0.5f, 0}});
  TEnvelope b = a;
  b.SelectAllPoints(true);
  // Selection is a matter of editing and not of content, so two envelopes that differ in it alone
  // compare equal. A changed level does count.
  EXPECT_TRUE(a.Equals(b));
  b.Points()[1].value = 0.25f;
  EXPECT_FALSE(a.Equals(b));
  EXPECT_TRUE(EnvelopeSetsEqual({a}, {a}));
  // Sets of different size are unequal even when the shared entries match.
  EXPECT_FALSE(EnvelopeSetsEqual({a}, {a, a}));
}

TEST(Envelope, StoredFormRoundTripAndDefaults)
{
  for (auto mode : {TTaggedStream::kBinaryMode, TTaggedStream::kXmlMode}) {
    // The fraction in 10.6 and the selected bit are there to be lost: positions are stored as
    // whole frames, rounded to 11, and the selection is not restored.
    TEnvelope e = Envelope(0x30003, {{0, 1, kPointSelected | 0x1}, {10.6, 0.5f, 0x4000}});
    e.SetSubFunction(3);
    e.SetFlags(0x5);
    TTaggedOutputStream out(mode, "Env");
    e.WriteState(out, "env");
    {
      // A section without envelope values shows which defaults apply when it exists but holds
      // nothing usable.
      TTaggedSectionScope bare(out, "bare");
      out.SetValue(1, "unused");
    }
    TTaggedInputStream in(mode, out.GetAsByteArray());
    TEnvelope read;
    // A value other than the stored 3 shows that the sub-function really comes from the stream. In
    // the bare section further down, the same 9 must survive because nothing is stored for it.
    read.SetSubFunction(9);
    ASSERT_TRUE(read.RestoreState(in, false, "env"));
    EXPECT_EQ(read.GetFunction(), 0x30003);
    EXPECT_EQ(read.GetSubFunction(), 3);
    EXPECT_EQ(read.GetFlags(), 0x5);
    ASSERT_EQ(read.PointCount(), 2);
    EXPECT_EQ(read.Points()[0].flags, 0x1); // selection cleared, 0x1 kept
    EXPECT_EQ(read.Points()[1].position, 11);
    // The test never computes this curve, so it has to come from the restore itself.
    EXPECT_FALSE(read.Curve().empty());

    TEnvelope defaults;
    defaults.SetSubFunction(9);
    ASSERT_TRUE(defaults.RestoreState(in, true, "bare"));
    EXPECT_EQ(defaults.GetFunction(), 0);
    EXPECT_EQ(defaults.GetSubFunction(), 9);
    EXPECT_EQ(defaults.GetFlags(), 1);
    // An absent section is a failure, unlike one that exists but is empty of envelope values.
    EXPECT_FALSE(defaults.RestoreState(in, true, "missing"));

    TEnvelopeSet set{e, Envelope(2, {{0, 0, 0}, {5, 1, 0}})};
    TTaggedOutputStream setOut(mode, "Set");
    WriteEnvelopeSet(set, setOut, "env");
    TTaggedInputStream setIn(mode, setOut.GetAsByteArray());
    TEnvelopeSet back;
    ASSERT_TRUE(ReadEnvelopeSet(back, setIn, "env"));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].GetFunction(), 2);
  }
}

TEST(EnvelopeReaders, ReaderAndCursor)
{
  const TEnvelope e = Envelope(2, {{100, 0.5f, 0}, {200, 1.5f, 0}, {300, 1.0f, 0}});
  TEnvelopeReader reader;
  EXPECT_TRUE(reader.Start(0, &e));
  // Ahead of the first point the reader holds that point's level, and behind the last point the
  // last level.
  EXPECT_DOUBLE_EQ(reader.Evaluate(), 0.5); // before the first point
  // Advance takes an absolute frame, not a step. Frame 150 is halfway from 0.5 to 1.5, and frame
  // 250 halfway from 1.5 to 1.0.
  reader.Advance(150);
  EXPECT_DOUBLE_EQ(reader.Evaluate(), 1.0);
  reader.Advance(250);
  EXPECT_DOUBLE_EQ(reader.Evaluate(), 1.25);
  reader.Advance(1000);
  EXPECT_DOUBLE_EQ(reader.Evaluate(), 1.0);
  // Starting again puts the reader in the middle of the curve, although it had already run past
  // the end.
  EXPECT_TRUE(reader.Start(150, &e));
  EXPECT_DOUBLE_EQ(reader.Evaluate(), 1.0);

  TEnvelopeReader none;
  EXPECT_FALSE(none.Start(10, nullptr));
  // Without an envelope Start returns false, yet the reader still gives unity, so a caller can
  // multiply by it.
  EXPECT_DOUBLE_EQ(none.Evaluate(), 1.0);
  TEnvelopeReader pan;
  pan.Start(200, &e, 3, false);
  EXPECT_DOUBLE_EQ(pan.Evaluate(), 0.5); // linear law, second channel: 2 - 1.5

  TEnvelopeCursor cursor;
  // The cursor gives the distance from unity rather than the level: 1.5 at frame 200 reads as 0.5,
  // and 1.0 at frame 150 as 0. Outside the points it reads 0, whereas the reader above holds the
  // end levels.
  cursor.Init(e);
  EXPECT_DOUBLE_EQ(cursor.ValueAt(50), 0.0); // before the first point: neutral
  EXPECT_DOUBLE_EQ(cursor.ValueAt(150), 0.0);
  EXPECT_DOUBLE_EQ(cursor.ValueAt(200), 0.5);
  EXPECT_DOUBLE_EQ(cursor.ValueAt(250), 0.25);
  EXPECT_DOUBLE_EQ(cursor.ValueAt(400), 0.0);
  EXPECT_DOUBLE_EQ(cursor.ValueAt(900), 0.0);
}

TEST(EnvelopeSet, ApplyClipEnvelope)
{
  std::vector<float> a(4, 1.0f), b(4, 1.0f);
  float* channels[] = {a.data(), b.data()};
  // Samples are scaled in place, so the buffers go back to 1 between cases. With ones as input,
  // the output is the gain itself.
  auto reset = [&] {
    std::fill(a.begin(), a.end(), 1.0f);
    std::fill(b.begin(), b.end(), 1.0f);
  };

  TEnvelopeSet none;
  ApplyClipEnvelope(none, 2, channels, 2, 0, 4, 1.0f);
  EXPECT_EQ(a, (std::vector<float>(4, 1.0f)));
  // With no envelope in the set the plain gain still applies.
  ApplyClipEnvelope(none, 2, channels, 2, 0, 4, 0.5f);
  EXPECT_EQ(b, (std::vector<float>(4, 0.5f)));

  reset();
  TEnvelopeSet constant{Envelope(2, {{0, 0.5f, 0}, {1000, 0.5f, 0}})};
  // Envelope and gain multiply: 0.5 * 0.5 = 0.25.
  ApplyClipEnvelope(constant, 2, channels, 2, 0, 4, 0.5f);
  EXPECT_EQ(a, (std::vector<float>(4, 0.25f)));

  reset();
  // The ramp climbs from 0 to 2 over four frames, 0.5 per frame. The point at frame 4 lies just
  // behind the block, so 2 is not reached.
  TEnvelopeSet ramp{Envelope(2, {{0, 0, 0}, {4, 2, 0}})};
  ApplyClipEnvelope(ramp, 2, channels, 2, 0, 4, 1.0f);
  EXPECT_EQ(a, (std::vector<float>{0.0f, 0.5f, 1.0f, 1.5f}));

  // A clip that starts two frames into the block.
  reset();
  // Frame i of the block is frame i - 2 of the clip. The first two samples lie ahead of the clip
  // and are left as they were; the third gets level 0.
  ApplyClipEnvelope(ramp, 2, channels, 2, -2, 4, 1.0f);
  EXPECT_EQ(a, (std::vector<float>{1.0f, 1.0f, 0.0f, 0.5f}));

  // Law 3: the linear crossfade of the two channels.
  reset();
  TEnvelopeSet pan{Envelope(0x10001, {{0, 0, 0}, {4, 2, 0}})};
  // The first channel gets the level and the second 2 minus the level, 0.5 and 1.5 at frame 1, so
  // the two gains add up to 2 at each frame.
  ApplyClipEnvelope(pan, 0x10001, channels, 2, 0, 4, 1.0f, 3);
  EXPECT_EQ(a, (std::vector<float>{0.0f, 0.5f, 1.0f, 1.5f}));
  EXPECT_EQ(b, (std::vector<float>{2.0f, 1.5f, 1.0f, 0.5f}));
}

TEST(Envelope, FadeJunctionMovesAndSustainNormalizing)
{
  TEnvelope e;
  e.SetFunction(2);
  e.InitVolumePoints(1000, 100, 100);
  e.InsertPoint(50, -1, 0.25f);
  e.Points()[2].value = 0.5f; // the fade-in junction
  // The junction moves from 100 to 200 and its level doubles from 0.5 to 1. The fade point follows
  // in both directions: from 50 to 100, and from 0.25 to 0.5.
  ASSERT_TRUE(e.MoveFadePoint(1000, 2, 100, true, false, 2.0));
  EXPECT_EQ(Positions(e), (std::vector<double>{0, 100, 200, 900, 1000}));
  EXPECT_FLOAT_EQ(e.Points()[2].value, 1.0f);
  EXPECT_FLOAT_EQ(e.Points()[1].value, 0.5f); // the fade kept its shape
  // At a limit nothing moves.
  EXPECT_FALSE(e.MoveFadePoint(1000, 0, 10, false, false, 0.0));
  // The envelope has five points, so index 9 is out of range and is refused.
  EXPECT_FALSE(e.MoveFadePoint(1000, 9, 10, false, false, 0.0));

  TEnvelope v;
  v.SetFunction(2);
  v.InitVolumePoints(1000, 100, 100);
  EXPECT_FALSE(v.NormalizeSustain()); // junctions at 1 and adjacent
  v.InsertPoint(50, -1, 0.25f);
  v.InsertPoint(500, -1, 1.5f);
  v.Points()[2].value = 0.5f;
  // The sustain becomes flat at unity: the point at 500 is dropped and the junctions are set to 1.
  // The fade-in is scaled by 1 / 0.5 = 2, which takes its inner point from 0.25 to 0.5.
  ASSERT_TRUE(v.NormalizeSustain());
  EXPECT_EQ(Positions(v), (std::vector<double>{0, 50, 100, 900, 1000}));
  EXPECT_FLOAT_EQ(v.Points()[1].value, 0.5f);
  EXPECT_FLOAT_EQ(v.Points()[2].value, 1.0f);
  TEnvelope pan = Envelope(0x10001, {{0, 1, 0}, {10, 0.5f, 0}});
  EXPECT_FALSE(pan.NormalizeSustain());
}

TEST(Envelope, ResizeAtEitherEnd)
{
  // Each case needs a fresh envelope with points at 0, 100, 900 and 1000, because Resize changes
  // it in place.
  auto make = [] {
    TEnvelope e;
    e.SetFunction(2);
    e.InitVolumePoints(1000, 100, 100);
    return e;
  };
  TEnvelope longer = make();
  // The second argument picks the end that moves, true for the start. The third keeps the length
  // of the fade at that end: the fade-out still takes 100 frames, so its junction goes to 1400.
  longer.Resize(1500, false, true);
  EXPECT_EQ(Positions(longer), (std::vector<double>{0, 100, 1400, 1500}));
  TEnvelope stretchedEnd = make();
  // Without keeping the fade length the junction stays at 900, and the fade-out grows to 600
  // frames.
  stretchedEnd.Resize(1500, false, false);
  EXPECT_EQ(Positions(stretchedEnd), (std::vector<double>{0, 100, 900, 1500}));
  TEnvelope shorter = make();
  shorter.Resize(500, false, true);
  EXPECT_EQ(Positions(shorter), (std::vector<double>{0, 100, 400, 500}));
  TEnvelope fromStart = make();
  // Cutting 500 frames from the start shifts the fade-out junction from 900 to 400, while the
  // fade-in keeps its 100 frames.
  fromStart.Resize(500, true, true);
  EXPECT_EQ(Positions(fromStart), (std::vector<double>{0, 100, 400, 500}));
  TEnvelope cutStart = make();
  // Here the 50 frames cut from the start come out of the fade-in, which shrinks to 50, and the
  // other points move 50 frames earlier.
  cutStart.Resize(950, true, false);
  EXPECT_EQ(Positions(cutStart), (std::vector<double>{0, 50, 850, 950}));
  for (const TEnvelope* e : {&longer, &shorter, &fromStart, &cutStart})
    ExpectStrictlyRising(*e);
}

TEST(ClipEnvelopePreset, EqualityAssignmentAndStoredForm)
{
  TAudioClipEnvelopeConfig preset;
  EXPECT_EQ(preset.Kind(), "AudioClipEnvelope");
  EXPECT_EQ(preset.Folder(), "Presets/Audio Clip Envelopes");
  EXPECT_EQ(preset.fadeTime, 20.0f);
  EXPECT_EQ(preset.kind, -1);
  EXPECT_EQ(preset.envelope.GetFlags(), 1);
  EXPECT_EQ(TAudioClipEnvelopeConfig(QStringLiteral("Presets/Audio Clip Fade-ins")).Folder(),
            "Presets/Audio Clip Fade-ins");

  preset.envelope = Envelope(2, {{0, 0, kPointSelected}, {100, 1, 0}});
  preset.fadeTime = 35.5f;
  preset.kind = TAudioClipEnvelopeConfig::kFadeIn;
  preset.SetTitle(QStringLiteral("Soft"));

  TAudioClipEnvelopeConfig copy(QStringLiteral("elsewhere"));
  // Assignment takes over the envelope, times and title but not the folder, so a copy stays where
  // it was created.
  copy = preset;
  EXPECT_EQ(copy.Compare(preset), 0);
  EXPECT_EQ(copy.Folder(), "elsewhere");
  EXPECT_EQ(copy.GetTitle(), "Soft");
  copy.kind = TAudioClipEnvelopeConfig::kFadeOut;
  EXPECT_EQ(copy.Compare(preset), 1);
  // Neither the assignment nor the new kind counts as a change to save; the kind is not part of
  // the stored form.
  EXPECT_FALSE(copy.IsChangedForSaving());

  TAudioClipEnvelopeConfig read;
  ASSERT_TRUE(read.FromBytes(preset.ToBytes()));
  EXPECT_EQ(read.fadeTime, 35.5f);
  EXPECT_EQ(read.kind, -1); // not stored
  EXPECT_EQ(read.GetTitle(), "Soft");
  ASSERT_EQ(read.envelope.PointCount(), 2);
  EXPECT_EQ(read.envelope.Points()[0].flags, 0); // selection cleared
  EXPECT_TRUE(read.envelope.Curve().empty());    // curve left to the user

  // A stored preset without "tim" keeps the current fade time.
  TTaggedOutputStream bare(TTaggedStream::kBinaryMode, "AudioClipEnvelope");
  // The stream carries just the envelope, under the same root name that Kind() returns. A stream
  // with another root name is rejected at the end of this test.
  preset.envelope.WriteState(bare, "env");
  TAudioClipEnvelopeConfig keeps;
  keeps.fadeTime = 5.0f;
  ASSERT_TRUE(keeps.FromBytes(bare.GetAsByteArray()));
  EXPECT_EQ(keeps.fadeTime, 5.0f);
  TTaggedOutputStream foreign(TTaggedStream::kBinaryMode, "Gain");
  EXPECT_FALSE(keeps.FromBytes(foreign.GetAsByteArray()));
}

TEST(Envelope, FadeTemplatesAndSectionCopies)
{
  // A template fade-in of 10 frames with a knee at 2 frames, 0.5 high.
  TEnvelope preset;
  preset.SetFunction(2);
  preset.InitVolumePoints(100, 10, 10);
  preset.InsertPoint(2, -1, 0.5f);
  preset.SetFadeInShape(0x100000);

  TEnvelope clip;
  clip.SetFunction(2);
  clip.InitVolumePoints(1000, 200, 100);
  clip.Points()[1].value = 0.8f; // a quieter body
  clip.InsertPoint(100, -1, 0.3f);
  // The knee keeps its place relative to the fade: 2 of 10 frames becomes 40 of 200. The clip
  // keeps its own fade length and body level, and its former fade point at 100 is replaced.
  ASSERT_TRUE(clip.SetFadeShape(0, preset));
  EXPECT_EQ(Positions(clip), (std::vector<double>{0, 40, 200, 900, 1000}));
  EXPECT_FLOAT_EQ(clip.Points()[1].value, 0.4f); // 0.5 of the template's 1, of 0.8
  EXPECT_EQ(clip.GetFadeInShape(), 0x100000);
  EXPECT_EQ(clip.Points()[1].flags, kPointFadeIn);

  TEnvelope pan = Envelope(0x10001, {{0, 1, 0}, {10, 1, 0}});
  EXPECT_FALSE(clip.SetFadeShape(0, pan)); // no fade-in there
  EXPECT_FALSE(clip.SetFadeShape(4, preset));

  const auto fadeIn = clip.CopySection(0);
  // A section is copied with the points at both of its ends: 0, the knee at 40 and the junction at
  // 200.
  ASSERT_EQ(fadeIn.size(), 3u);
  EXPECT_EQ(fadeIn.back().position, 200);
  EXPECT_EQ(clip.CopySection(2).size(), 2u); // the sustain: its two junctions
  EXPECT_EQ(pan.CopySection(1).size(), 2u);  // not volume: every point
}

// Stored counts come from files other programs or other runs wrote: a count
// far beyond the entries there are reads the entries, and no more.
TEST(StoredCounts, ACountBeyondTheStoredEntriesReadsTheEntriesThereAre)
{
  constexpr int kHuge = std::numeric_limits<int>::max();
  const TEnvelope envelope = Envelope(2, {{0, 0, 0}, {5, 1, 0}});
  {
    TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Env");
    envelope.WriteState(out, "env");
    // Moves back into the sections just written, so that the next SetValue replaces the real
    // count. Had a move failed, the value would land elsewhere and the test would prove nothing,
    // hence the ASSERTs.
    ASSERT_TRUE(out.MoveDown("env"));
    ASSERT_TRUE(out.MoveDown("pts"));
    out.SetValue(kHuge, "Siz");
    TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
    TEnvelope read;
    ASSERT_TRUE(read.RestoreState(in, false, "env"));
    EXPECT_EQ(read.PointCount(), 2);
  }
  {
    // A position no frame can have reads as the largest a point keeps
    // exactly, and writes back as that.
    TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Env");
    envelope.WriteState(out, "env");
    ASSERT_TRUE(out.MoveDown("env"));
    ASSERT_TRUE(out.MoveDown("pts"));
    // The last argument is the point's index, so only the second point gets the extreme position.
    out.SetValue(std::numeric_limits<qlonglong>::max(), "pos", 1);
    TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
    TEnvelope read;
    ASSERT_TRUE(read.RestoreState(in, true, "env"));
    ASSERT_EQ(read.PointCount(), 2);
    // Up to 2^53 a double can hold each whole number. The value can therefore be written as an
    // integer and read again without a change, as the second round below confirms.
    EXPECT_EQ(read.Points()[1].position, double(qlonglong(1) << 53));
    TTaggedOutputStream again(TTaggedStream::kBinaryMode, "Env");
    read.WriteState(again, "env");
    TTaggedInputStream back(TTaggedStream::kBinaryMode, again.GetAsByteArray());
    TEnvelope reread;
    ASSERT_TRUE(reread.RestoreState(back, true, "env"));
    EXPECT_EQ(reread.Points()[1].position, read.Points()[1].position);
  }
  {
    // Levels that are no numbers or far too large read as levels a curve
    // and a painter can use: NaN as unity, the rest held at the range.
    TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Env");
    envelope.WriteState(out, "env");
    ASSERT_TRUE(out.MoveDown("env"));
    ASSERT_TRUE(out.MoveDown("pts"));
    // Comparisons with NaN are false, so a plain range limit need not catch it; it has its own
    // expected result, 1, while 1e30 is held at 2.
    out.SetValue(std::nanf(""), "val", 0);
    out.SetValue(1e30f, "val", 1);
    TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
    TEnvelope read;
    ASSERT_TRUE(read.RestoreState(in, false, "env"));
    ASSERT_EQ(read.PointCount(), 2);
    EXPECT_EQ(read.Points()[0].value, 1.0f);
    EXPECT_EQ(read.Points()[1].value, 2.0f);
  }
  {
    TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Set");
    WriteEnvelopeSet(TEnvelopeSet{envelope}, out, "set");
    ASSERT_TRUE(out.MoveDown("set"));
    // This replaces the number of envelopes in the set, one level above the point count changed in
    // the first case.
    out.SetValue(kHuge, "Siz");
    TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
    TEnvelopeSet read;
    ASSERT_TRUE(ReadEnvelopeSet(read, in, "set"));
    EXPECT_EQ(read.size(), 1u);
  }
  {
    TMarkerSequence markers;
    markers.Append(std::make_unique<TMarker>(QStringLiteral("a"), QString(), 10, kMarkerGeneric, 0));
    TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Markers");
    markers.Write(out, "mk");
    ASSERT_TRUE(out.MoveDown("mk"));
    // Markers have a count of their own under the same key, and reading must stop after the one
    // marker stored.
    out.SetValue(kHuge, "Siz");
    TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
    TMarkerSequence read;
    ASSERT_TRUE(read.Read(in, "mk"));
    EXPECT_EQ(read.Count(), 1);
  }
}
