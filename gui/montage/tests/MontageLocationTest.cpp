/*
 * Sends montage locations through a tagged binary stream and checks what comes back. Reading
 * resolves the stored id to an open montage and checks the track against it, so the fixture's
 * montage has to stay alive while ReadBack runs.
 */
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "gui/montage/TMontageLocation.h"
#include "gui/montage/tests/MontageFixtures.h"

#include <gtest/gtest.h>

namespace {

TMontageLocation ReadBack(const TMontageLocation& location)
{
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, QStringLiteral("Test"));
  location.Write(out, "mlc");
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  TMontageLocation read;
  read.Read(in, "mlc");
  return read;
}

} // namespace

TEST(MontageLocation, ALocationReadsBackOnlyWhileItsMontageIsOpenAndHasTheTrack)
{
  TMontageFixture f;
  f.AddTracks(2);
  TMontageLocation location;
  location.montageId = f.montage.GetIdBytes();
  location.track = 1;
  // Too large for 32 bits, so a frame number cut short on the way would show.
  location.frame = 123456789012LL;
  location.option = true;
  const TMontageLocation read = ReadBack(location);
  EXPECT_EQ(read.Montage(), &f.montage);
  EXPECT_EQ(read.track, 1);
  EXPECT_EQ(read.frame, 123456789012LL);
  EXPECT_TRUE(read.option);
  // A track the montage does not have, or a montage that is not open.
  location.track = 2;
  EXPECT_EQ(ReadBack(location).Montage(), nullptr);
  // Track 0 exists, so the unknown id is now the one reason for the location to be refused.
  location.track = 0;
  location.montageId = QByteArray(16, '\x5a');
  EXPECT_EQ(ReadBack(location).Montage(), nullptr);
  // The id itself comes back empty, not merely unresolved.
  EXPECT_TRUE(ReadBack(location).montageId.isEmpty());
  // A new location points nowhere at track 0, frame 0.
  const TMontageLocation none;
  EXPECT_EQ(none.Montage(), nullptr);
  EXPECT_EQ(none.track, 0);
  EXPECT_EQ(none.frame, 0);
  EXPECT_FALSE(none.option);
}
