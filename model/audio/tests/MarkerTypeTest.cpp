/*
 * Checks the functions that map a marker type to its name, partner, range kind and bit mask, then
 * the marker and region objects that carry such a type. The object tests cover ids, display
 * prefixes, saving and deep copies, with a small fake record as the attached data. The last test
 * writes a region to a clipboard block and reads it back from the XML.
 */
#include "model/audio/EMarkerType.h"
#include "model/audio/TAudioRegion.h"
#include "model/audio/TMarker.h"
#include "model/audio/tests/TestAudioCorePreferences.h"

#include "foundation/core/TFileName.h"
#include "foundation/core/TTaggedInputStream.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

TEST(MarkerType, TableOfNamesPartnersAndKinds)
{
  struct Case
  {
    qint32 type;
    const char* name;
    // -1 stands for no partner or no kind. Paired types name each other and share a kind, as 2 and
    // 3 do; type 4 has kind 2 but no partner.
    qint32 partner, kind;
    bool closing;
  };
  const Case cases[] = {
      {0, "Generic", -1, -1, false},         {1, "Temporary", -1, -1, false},
      {2, "CD Track Start", 3, 2, false},    {3, "CD Track End", 2, 2, true},
      {4, "CD Track Splice", -1, 2, false},  {5, "CD Track Index", -1, -1, false},
      {6, "Loop Start", 7, 1, false},        {7, "Loop End", 6, 1, true},
      {8, "Exclusion Start", 9, 3, false},   {9, "Exclusion End", 8, 3, true},
      {10, "Playback Start", -1, -1, false}, {11, "Region Start", 12, 0, false},
      {12, "Region End", 11, 0, true},       {13, "Error Start", 14, 4, false},
      {14, "Error End", 13, 4, true},        {15, "Correction Start", 16, 5, false},
      {16, "Correction End", 15, 5, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MarkerTypeName(c.type), c.name);
    EXPECT_EQ(PartnerMarkerType(c.type), c.partner) << c.type;
    EXPECT_EQ(MarkerTypeToRangeKind(c.type), c.kind) << c.type;
    EXPECT_EQ(IsClosingMarkerType(c.type), c.closing) << c.type;
  }
  // -1 and 17 lie just outside the valid types 0 to 16.
  for (qint32 outside : {-1, 17, 1000}) {
    EXPECT_EQ(PartnerMarkerType(outside), -1);
    EXPECT_EQ(MarkerTypeToRangeKind(outside), -1);
    EXPECT_TRUE(MarkerTypeName(outside).isEmpty());
  }
  EXPECT_EQ(MarkerTypeIconName(4), "TrackFrontierMarker 16");
  EXPECT_EQ(RangeKindIconName(3), "MuteEdgeMarkers 16");
  EXPECT_EQ(GetOfferedMarkerTypes(true), 0x1FFFF);

  qint32 starts = 0;
  for (qint32 t = 0; t < kMarkerTypeCount; ++t)
    starts |= IsRegionStartMarkerType(t) ? MarkerTypeBit(t) : 0;
  // Type 4 counts as a start although it has no partner, and type 10 does not in spite of its
  // name.
  EXPECT_EQ(starts, (1 << 2) | (1 << 4) | (1 << 6) | (1 << 8) | (1 << 11) | (1 << 13) | (1 << 15));
  // The mask joins the types of one range kind: loop start and end are bits 6 and 7, 0x40 + 0x80 =
  // 0xC0. The index has no kind and gets its own bit 5 alone.
  EXPECT_EQ(VisibleTypeGroupMask(kMarkerLoopEnd), 0xC0);
  EXPECT_EQ(VisibleTypeGroupMask(kMarkerCdTrackSplice), 0x1C);
  EXPECT_EQ(VisibleTypeGroupMask(kMarkerCdTrackIndex), 0x20);

  EXPECT_FALSE(CanShareMarkerPosition(kMarkerGeneric, kMarkerGeneric));
  EXPECT_FALSE(CanShareMarkerPosition(kMarkerLoopEnd, kMarkerLoopStart));
  EXPECT_FALSE(CanShareMarkerPosition(kMarkerCdTrackIndex, kMarkerCdTrackStart));
  EXPECT_TRUE(CanShareMarkerPosition(kMarkerLoopEnd, kMarkerRegionStart));
  EXPECT_TRUE(CanShareMarkerPosition(kMarkerCdTrackEnd, kMarkerGeneric));
}

namespace {
class TFakeCdInfo : public TAttachedData
{
public:
  std::unique_ptr<TAttachedData> Clone() const override { return std::make_unique<TFakeCdInfo>(*this); }
  void Write(TTaggedOutputStream&, const char*) const override {}
  bool Read(TTaggedInputStream&, const char*) override { return true; }
};

} // namespace

TEST(Marker, IdsCopiesAndPrefixes)
{
  TMarker a(QStringLiteral("A"), QString(), 10, kMarkerCdTrackStart);
  a.SetCdTrackInfo(std::make_unique<TFakeCdInfo>());
  const TMarker b(a);
  EXPECT_EQ(b.GetUniqueId(), a.GetUniqueId());
  ASSERT_NE(b.GetCdTrackInfo(), nullptr);
  EXPECT_NE(b.GetCdTrackInfo(), a.GetCdTrackInfo());

  EXPECT_EQ(a.DisplayName(), "[A");
  // An anchor flag replaces the bracket that the type would give, and clip end wins when both
  // flags are set.
  a.SetFlags(kMarkerAnchorClipEnd | kMarkerAnchorClipSource);
  EXPECT_EQ(a.DisplayPrefix(), "]");
  a.SetFlags(kMarkerAnchorClipSource);
  EXPECT_EQ(a.DisplayPrefix(), "~");
  EXPECT_EQ(TMarker(QStringLiteral("B")).DisplayName(), "B");

  // Ids are unique across threads.
  std::vector<std::vector<qint32>> ids(4);
  std::vector<std::thread> threads;
  for (auto& list : ids)
    threads.emplace_back([&list] {
      for (int i = 0; i < 500; ++i)
        list.push_back(TMarker().GetUniqueId());
    });
  for (auto& t : threads)
    t.join();
  // The set drops duplicates, so one repeated id would leave fewer than 4 * 500 = 2000 entries.
  std::set<qint32> all;
  for (const auto& list : ids)
    all.insert(list.begin(), list.end());
  EXPECT_EQ(all.size(), 2000u);
}

TEST(Marker, Persistence)
{
  EXPECT_TRUE(TMarker(QString(), QString(), 0, kMarkerGeneric).IsPersistent());
  EXPECT_FALSE(TMarker(QString(), QString(), 0, kMarkerTemporary).IsPersistent());
  EXPECT_FALSE(TMarker(QString(), QString(), 0, kMarkerGeneric, kMarkerNeverSaved).IsPersistent());
  EXPECT_FALSE(TMarker(QString(), QString(), 0, kMarkerErrorStart).IsPersistent());
  TRestoredAudioCorePreferences restored;
  AudioCorePreferences().SetSavesErrorMarkers(true);
  EXPECT_TRUE(TMarker(QString(), QString(), 0, kMarkerCorrectionEnd).IsPersistent());
}

TEST(AudioRegion, CopiesAreDeepAndSelfAssignmentKeepsTheRecord)
{
  TAudioRegion region(QStringLiteral("r"), TFrameRange(5, 9));
  EXPECT_EQ(region.type, kMarkerRegionStart);
  EXPECT_EQ(region.channels, -1);
  // The end frame belongs to the range: 9 - 5 + 1 = 5.
  EXPECT_EQ(region.Length(), 5);
  region.attachedData = std::make_unique<TFakeCdInfo>();
  TAudioRegion copy(region);
  EXPECT_NE(copy.attachedData.get(), region.attachedData.get());
  ASSERT_NE(copy.attachedData, nullptr);
  // Source and target are one object here; an assignment that freed the target's record before
  // cloning the source's would lose it.
  TAudioRegion& self = region;
  region = self;
  EXPECT_NE(region.attachedData, nullptr);
  const TAudioRegion empty;
  EXPECT_EQ(empty.end, -1);
  EXPECT_EQ(empty.Length(), 0);
}

TEST(AudioRegion, ClipboardBlock)
{
  TAudioRegion region(QStringLiteral("Chorus"), TFrameRange(100, 199), true, kMarkerRegionStart, 3);
  const QByteArray block = WriteAudioRangeBlock(region, TFileName(QStringLiteral("/tmp/Müsic.wav")));
  TTaggedInputStream in(TTaggedStream::kXmlMode, block);
  ASSERT_TRUE(in.IsValid());
  EXPECT_EQ(in.GetHeaderText(), "AudioRange");
  // The path is stored as UTF-8 bytes and has to be decoded as such; the ü would expose any other
  // encoding.
  const TString<char> fileName = in.GetValue(TString<char>(), "FileName");
  EXPECT_EQ(QString::fromUtf8(fileName.c_str()), "/tmp/Müsic.wav");
  EXPECT_EQ(in.GetValue(QString(), "Name"), "Chorus");
  // The defaults passed in differ from the expected values, so a missing entry cannot pass for a
  // stored one.
  EXPECT_EQ(in.GetValue(qlonglong(-1), "SelStart"), 100);
  EXPECT_EQ(in.GetValue(qlonglong(-1), "SelSize"), 100);
  EXPECT_EQ(in.GetValue(qlonglong(-1), "Channels"), 3);
  EXPECT_TRUE(in.GetValue(false, "IsFullRange"));
}
