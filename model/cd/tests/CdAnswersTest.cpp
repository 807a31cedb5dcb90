/*
 * Checks the CD track record that a marker holds: made on demand, written and read with the
 * marker, copied, reset, and the marker's name taken from its clip. Each test first installs its
 * own answer object for g_cdTrackInfo through a scoped hook, which stays in place until the test
 * ends.
 */
#include "model/cd/CdAnswers.h"
#include "foundation/base/TProvidedService.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "model/audio/TMarker.h"

#include <gtest/gtest.h>

namespace {

TEST(MarkerCdTrackInfo, AMarkerMakesReadsAndCopiesItsCdRecord)
{
  TCdTrackInfoAnswer answer;
  TScopedService hook(g_cdTrackInfo, &answer);
  TMarker marker(QStringLiteral("Track"), QString(), 44100, kMarkerGeneric);
  TCdTrackInfo* info = EnsureMarkerCdTrackInfo(marker, false);
  ASSERT_TRUE(info);
  EXPECT_TRUE(info->copyProtected);
  EXPECT_EQ(info->cdText.clipId, marker.GetUniqueId()) << "the marker owns the CD-Text";
  EXPECT_NE(marker.GetUniqueId(), 0);
  info->isrc = QStringLiteral("DEA120000001");
  info->cdText.texts[kCdTextTitle] = QStringLiteral("Song");
  // The pointers are compared, not the contents: asking again without a reset has to return the
  // very same record, including the ISRC and title just set.
  EXPECT_EQ(MarkerCdTrackInfo(marker.EnsureCdTrackInfo()), info) << "kept without reset";
  EXPECT_TRUE(MarkerCdTrackInfo(marker.EnsureCdTrackInfo(false))->isrc == QStringLiteral("DEA120000001"));

  TTaggedOutputStream out(TTaggedStream::kBinaryMode, QStringLiteral("Test"));
  marker.Write(out, "E", 0);
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  // The marker starts without a name and at position 0, so what it holds afterwards comes from the
  // stream.
  TMarker read(QString(), QString(), 0, kMarkerGeneric);
  ASSERT_TRUE(read.Read(in, "E", 0));
  const TCdTrackInfo* back = MarkerCdTrackInfo(read.GetCdTrackInfo());
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, *info);
  // CD-Text records compare equal whatever their owner, so the comparison above can't show that
  // the owner is the marker just read. It is checked separately here.
  EXPECT_EQ(EnsureMarkerCdTrackInfo(read, false)->cdText.clipId, read.GetUniqueId());

  const TMarker copy(read);
  ASSERT_TRUE(MarkerCdTrackInfo(const_cast<TMarker&>(copy).GetCdTrackInfo()));
  EXPECT_NE(MarkerCdTrackInfo(const_cast<TMarker&>(copy).GetCdTrackInfo()), back) << "a deep copy";

  // The reset comes last because it empties the record that the comparisons above rely on.
  EXPECT_TRUE(MarkerCdTrackInfo(marker.EnsureCdTrackInfo(true))->isrc.isEmpty()) << "reset";
}

} // namespace

#include "model/cd/tests/CdMontageFixture.h"
#include "model/montage/MontageMarkers.h"

namespace {

TEST(MarkerCdTrackInfo, ANamelessMarkerOfAClipTakesTheClipsName)
{
  TCdTrackInfoAnswer answer;
  TScopedService hook(g_cdTrackInfo, &answer);
  CdMontage m;
  TClip* clip = m.Place(1000, 50000, "Intro");
  TMarker marker(QString(), QString(), 1000, kMarkerGeneric);
  // The marker has no name of its own yet; this ties it to the start of the clip, whose name it
  // takes below.
  UpdateClipMarkerReference(m.montage, marker, *clip, kAnchorClipStart, true);
  ASSERT_TRUE(EnsureMarkerCdTrackInfo(marker, false, &m.montage));
  EXPECT_EQ(marker.GetName(), QStringLiteral("Intro"));
  marker.SetName(QStringLiteral("Own"));
  // Even with the record reset, a name that is already set is not replaced by the clip's.
  ASSERT_TRUE(EnsureMarkerCdTrackInfo(marker, true, &m.montage));
  EXPECT_EQ(marker.GetName(), QStringLiteral("Own")) << "a name of its own stays";
}

} // namespace
