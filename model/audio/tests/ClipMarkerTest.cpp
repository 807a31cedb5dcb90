/*
 * Checks how a marker's position is turned into an offset from a clip and back, and which markers
 * follow when a clip is copied or split. A fake clip with fixed bounds keeps the expected offsets
 * easy to work out by hand. A marker has to be bound before its offset is updated, because the
 * offset is measured from the clip.
 */
#include "model/audio/ClipMarker.h"
#include "model/audio/TMarkerSequence.h"

#include <gtest/gtest.h>

namespace {
class TFakeClip : public IMarkerClip
{
public:
  qint32 GetClipId() const override { return 7; }
  frame_t GetClipStart() const override { return 1000; }
  frame_t GetClipEnd() const override { return 1999; }
  frame_t GetClipSourceStart() const override { return 300; }
  QString GetClipDisplayName() const override { return QStringLiteral("clip"); }
};
} // namespace

TEST(ClipMarker, OffsetsFollowTheAnchor)
{
  auto clip = std::make_shared<TFakeClip>();
  struct Case
  {
    qint32 flags;
    int kind;
    // The clip end of 1999 is inclusive, so the end anchor measures from 2000: 1500 - 2000 = -500.
    // The source anchor gives 1500 - 1000 + 300 = 800. With both bits set, the end anchor wins.
    frame_t offset;
  };
  // A marker at 1500.
  for (const Case& c : {Case{0, 1, 500}, Case{kMarkerAnchorClipEnd, 2, -500},
                        Case{kMarkerAnchorClipEnd | kMarkerAnchorClipSource, 2, -500},
                        Case{kMarkerAnchorClipSource, 3, 1500 + 300 - 1000}}) {
    TMarker marker(QString(), QString(), 1500, kMarkerGeneric, c.flags);
    EXPECT_EQ(ClipMarker::AnchorKind(marker), c.kind);
    marker.BindClip(clip);
    ClipMarker::UpdateOffset(marker, 0);
    EXPECT_EQ(marker.GetClipOffset(), c.offset) << c.flags;
    EXPECT_EQ(ClipMarker::ResolvePosition(marker, 0), 1500) << c.flags;
  }

  TMarker unbound(QString(), QString(), 42);
  ClipMarker::UpdateOffset(unbound, 0);
  EXPECT_EQ(unbound.GetClipOffset(), 0);
  EXPECT_EQ(ClipMarker::ResolvePosition(unbound, 0), 42);

  TMarker early(QString(), QString(), 0);
  early.BindClip(clip);
  early.SetClipOffset(-5000);
  // 1000 - 5000 would be -4000; the resolved position is held at 0.
  EXPECT_EQ(ClipMarker::ResolvePosition(early, 0), 0);

  // The binding is weak: a gone clip leaves an unbound marker.
  TMarker orphan(QString(), QString(), 5);
  {
    auto temporary = std::make_shared<TFakeClip>();
    orphan.BindClip(temporary);
  }
  EXPECT_EQ(ClipMarker::ResolvePosition(orphan, 0), 5);
}

TEST(ClipMarker, CopyClipMarkers)
{
  TFakeClip clip;
  TMarkerSequence source;
  auto bound = std::make_unique<TMarker>(QString(), QString(), 20);
  bound->SetClipId(7);
  source.Append(std::move(bound));
  source.Append(std::make_unique<TMarker>(QString(), QString(), 10));
  TMarkerSequence target;
  target.Append(std::make_unique<TMarker>(QString(), QString(), 30));
  // Clip id 7 matches the fake clip. Copying the unbound marker at 10 as well would make three
  // entries in the target.
  CopyClipMarkers(target, source, clip);
  ASSERT_EQ(target.Count(), 2);
  EXPECT_EQ(target.At(0)->GetPosition(), 20);
}

TEST(ClipMarker, CopyToPartOfASplitClip)
{
  TMarkerSequence source;
  source.Append(std::make_unique<TMarker>(QString(), QString(), 1200));
  source.Append(std::make_unique<TMarker>(QString(), QString(), 1500, kMarkerGeneric, kMarkerAnchorClipEnd));
  source.Append(std::make_unique<TMarker>(QString(), QString(), 1800));
  auto part = std::make_shared<TFakeClip>();
  TMarkerSequence after;
  // Part 0 takes what lies behind the split at 1500. The marker exactly on the split is anchored
  // to the clip end and goes with the front part, which is copied below as part 1.
  CopyClipMarkersToPart(after, source, 0, 1500, part);
  ASSERT_EQ(after.Count(), 1);
  EXPECT_EQ(after.At(0)->GetPosition(), 1800);
  EXPECT_EQ(after.At(0)->GetClipId(), 7);
  EXPECT_EQ(after.At(0)->GetClipOffset(), 800);
  // A copy gets its own id, so the two markers can be told apart.
  EXPECT_NE(after.At(0)->GetUniqueId(), source.At(2)->GetUniqueId());
  TMarkerSequence before;
  CopyClipMarkersToPart(before, source, 1, 1500, part);
  ASSERT_EQ(before.Count(), 2);
  EXPECT_EQ(before.At(1)->GetClipOffset(), 1500 - 1999 - 1); // anchored to the clip end
  EXPECT_EQ(ClipMarker::ResolvePosition(*before.At(1), 0), 1500);
}
