/*
 * Exercises the kit's simulated recorder through the same calls a real one would get: listing,
 * state, erasing, writing and reading back. A write takes its audio from the shared test source,
 * and the simulation keeps a record of it, with a digest for each track, which the tests compare
 * with digests they work out themselves. The inserted disc, the source and the callback record are
 * shared state, so the fixture resets the source while TKit resets the disc and the record. Within
 * a test the disc keeps what an earlier write left on it.
 */
#include "engine/cd/devo/tests/DevoKitFixture.h"
#include "engine/cd/devo/tests/DevoTestDisc.h"

#include <QStringList>

#include <algorithm>
#include <memory>

using namespace DevoTest;

namespace {

QStringList Products(const std::vector<TDevoDriveDescription>& drives)
{
  QStringList names;
  for (const auto& drive : drives)
    names << QString::fromLatin1(drive.product);
  return names;
}

// Makes the track's bytes again from SourceByte, with sector 0 at the start of its pause, and
// feeds each sector's digest into the next. The pause sectors therefore have to be part of the
// count that is passed in.
uint64_t ExpectedDigest(int track, uint64_t sectors)
{
  uint64_t digest = kDevoDigestSeed;
  std::vector<uint8_t> sector(kDevoSectorBytes);
  for (uint64_t s = 0; s < sectors; ++s) {
    for (int i = 0; i < kDevoSectorBytes; ++i)
      sector[size_t(i)] = SourceByte(track, int(s), i);
    digest = DevoAudioDigest(sector.data(), sector.size(), digest);
  }
  return digest;
}

struct SimulatedDrives : TKitFixture
{
  SimulatedDrives()
  {
    s_source = {};
    Start();
  }

  // The result of the write call is not checked here, because several tests want it to fail; they
  // look at the returned status. Each call opens the recorder anew, so no handle has to be passed
  // about.
  TDevoStatus Write(const TDescription& description, int test = 0)
  {
    TDevoStatus status{};
    EXPECT_TRUE(tk_registerimgapi(word, &status, Begin, Read, End));
    tk_writecd_descr(word, &status, 0, description.disc.get(), test, OpenSimulatedRecorder(), 0, 0);
    return status;
  }
};

} // namespace

TEST(SimulatedDriveListing, OnlyTheDiagnosticsWordListsThem)
{
  for (const uint16_t word : {kDevoAccessWord, kDevoDiagnosticsAccessWord}) {
    // The kit lives for one round of the loop, so it is shut down before the next round starts it
    // with the other word.
    TKit kit;
    kit.Start(word);
    const QStringList products = Products(kit.Scan());
    const QStringList simulated{"Sim-CD-R", "Fake-CD-R", "Fake-DVD-ROM", "Fake-DDP"};
    for (const QString& name : simulated)
      EXPECT_EQ(products.contains(name), word == kDevoDiagnosticsAccessWord)
          << name.toStdString() << " " << word;
    TDevoStatus status{};
    // Leaving the recorder out of the list is not enough; opening it by its known address has to
    // fail as well under the normal word.
    EXPECT_EQ(kit.Open(0, 1, status) != nullptr, word == kDevoDiagnosticsAccessWord);
  }
}

TEST_F(SimulatedDrives, VirtualDevicesAreListedAsRecordersAndNeverOpened)
{
  for (const auto& drive : Scan()) {
    const QString product = QString::fromLatin1(drive.product);
    EXPECT_GE(drive.typeCode, 100) << product.toStdString();
    if (!product.startsWith("Fake-"))
      continue;
    TDevoStatus status{};
    EXPECT_EQ(Open(drive.hostAdapter, drive.target, status), nullptr);
    EXPECT_EQ(status.severity, uint32_t(EDevoSeverity::kFailure));
    EXPECT_TRUE(QString::fromUtf8(status.message).contains(product));
  }
}

TEST_F(SimulatedDrives, CallsCheckTheirWordAndHandle)
{
  TDevoStatus status{};
  const TDevoDriveDescription* list = nullptr;
  // This word is enough for tk_checkdrive, as the call further down shows, but not for a scan.
  EXPECT_FALSE(tk_scancdr(kDevoDriveStateWord, &status, &list));
  EXPECT_EQ(status.errorCode, uint32_t(EDevoError::kBadAccessWord));
  TDevoDriveState state{};
  TDevoCdr* cdr = OpenSimulatedRecorder();
  EXPECT_TRUE(tk_checkdrive(kDevoDriveStateWord, &status, cdr, &state));
  ASSERT_TRUE(tk_exitcdr(word, &status, cdr));
  // After tk_exitcdr the old handle has to be recognised as gone, even with the full access word.
  EXPECT_FALSE(tk_checkdrive(word, &status, cdr, &state));
  EXPECT_EQ(status.errorCode, uint32_t(EDevoError::kNoSuchDrive));
}

TEST_F(SimulatedDrives, RecorderTellsItsIdentificationSpeedsAndDisc)
{
  TDevoCdr* cdr = OpenSimulatedRecorder();
  TDevoStatus status{};
  auto info = std::make_unique<TDevoRecorderInfo>();
  ASSERT_TRUE(tk_recorderinfo_ex(word, &status, cdr, info.get(), 0));
  EXPECT_STREQ(info->product, "Sim-CD-R");
  EXPECT_STREQ(info->vendor, "Sonmira");
  const uint16_t cdrw[] = {1, 2, 4, 0};
  // The speeds are a list closed by 0, so four values are compared to include its end. A family
  // the recorder cannot write has 0 as its first entry.
  EXPECT_TRUE(std::equal(cdrw, cdrw + 4, info->writeSpeeds[int(EDevoFamily::kCdRw)]));
  EXPECT_EQ(info->writeSpeeds[int(EDevoFamily::kDvdR)][0], 0);

  auto disc = std::make_unique<TDevoDiscInfo>();
  ASSERT_TRUE(tk_discinfo(word, &status, cdr, disc.get(), 0));
  EXPECT_EQ(disc->mediumFlags, kSimulatedBlankCdRw);
  EXPECT_EQ(disc->trackCount, 0);

  TDevoDriveState state{};
  // Makes one state check answer that the drive is becoming ready; the check after it finds the
  // drive ready.
  SetSimulatedBecomingReady(1);
  ASSERT_TRUE(tk_checkdrive(word, &status, cdr, &state));
  EXPECT_EQ(state.state, uint32_t(EDevoDriveState::kBecomingReady));
  ASSERT_TRUE(tk_checkdrive(word, &status, cdr, &state));
  EXPECT_EQ(state.state, uint32_t(EDevoDriveState::kReady));
  ASSERT_TRUE(tk_eject(word, &status, cdr));
  ASSERT_TRUE(tk_checkdrive(word, &status, cdr, &state));
  EXPECT_EQ(state.state, uint32_t(EDevoDriveState::kTrayOpen));
  EXPECT_EQ(state.trayClosed, 0u);
  EXPECT_FALSE(tk_discinfo(word, &status, cdr, disc.get(), 0));
  EXPECT_EQ(status.errorCode, uint32_t(EDevoError::kNoDisc));
}

// The two numbers after the status are quick and force. A blank disc is refused without force, and
// a CD-R is refused even with it.
TEST_F(SimulatedDrives, ErasesOnlyRewritableDiscsReportingProgress)
{
  TDevoCdr* cdr = OpenSimulatedRecorder();
  TDevoStatus status{};
  EXPECT_FALSE(tk_erasecd(word, &status, 1, 0, 0, cdr)); // already blank
  EXPECT_EQ(status.errorCode, uint32_t(EDevoError::kDiscNotErasable));
  EXPECT_TRUE(tk_erasecd(word, &status, 0, 1, 0, cdr)) << status.message; // forced, full
  EXPECT_EQ(SimulatedErases().count, 1);
  EXPECT_FALSE(SimulatedErases().quick);
  EXPECT_TRUE(SimulatedErases().force);
  EXPECT_EQ(Reports().progress.back(), 100);
  EXPECT_EQ(Reports().progressKinds.back(), kDevoProgressErase);

  // The queries of the earlier erase are wiped out, so the limit counts from the start of this
  // one.
  Reports().queries = 0;
  Reports().abortAfterQueries = 3;
  EXPECT_FALSE(tk_erasecd(word, &status, 0, 1, 0, cdr));
  EXPECT_EQ(status.errorCode, uint32_t(EDevoError::kAborted));
  // A cancelled erase does not count as one, so the number stays at 1.
  EXPECT_EQ(SimulatedErases().count, 1);

  InsertSimulatedDisc(kSimulatedBlankCdR | kDevoDiscStatusComplete);
  EXPECT_FALSE(tk_erasecd(word, &status, 1, 1, 0, cdr));
  EXPECT_EQ(status.errorCode, uint32_t(EDevoError::kDiscNotErasable));
}

TEST_F(SimulatedDrives, WritesEverySectorOfTheLayoutAndKeepsItsTableOfContents)
{
  // The first pause is 2 sectors longer than the 150 that lie before sector 0, so the first track
  // must not start at 0. With their pauses the tracks take 252, 105 and 3 sectors, 360 in all;
  // less the 150, that puts the lead-out at 210.
  const TDescription description({{150 + 2, 100}, {75, 30}, {0, 3}});
  const TDevoStatus status = Write(description);
  ASSERT_EQ(status.severity, 0u) << status.message;

  const TSimulatedWrite written = LastSimulatedWrite();
  ASSERT_TRUE(written.completed);
  EXPECT_FALSE(written.test);
  EXPECT_EQ(written.sectors, 152u + 100 + 75 + 30 + 3);
  ASSERT_EQ(written.tracks.size(), 3u);
  const uint64_t sectors[] = {252, 105, 3};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(written.tracks[size_t(i)].number, i + 1);
    EXPECT_EQ(written.tracks[size_t(i)].sectors, sectors[i]);
    EXPECT_EQ(written.tracks[size_t(i)].digest, ExpectedDigest(i + 1, sectors[i])) << "track " << i + 1;
  }
  // Each track is begun once, in order, and ended once, including the last one, which has no
  // pause.
  EXPECT_EQ(s_source.begun, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(s_source.ended, 3);
  EXPECT_EQ(Reports().progress.back(), 100);
  EXPECT_EQ(written.upc, "0123456789012");

  // The write's status is const, so the later call gets one of its own.
  TDevoStatus asked{};
  auto disc = std::make_unique<TDevoDiscInfo>();
  ASSERT_TRUE(
      tk_discinfo(word, &asked, OpenSimulatedRecorder(), disc.get(), kDevoRequestIsrc | kDevoRequestCatalog));
  EXPECT_EQ(disc->mediumFlags & kDevoDiscStatusMask, kDevoDiscStatusComplete);
  ASSERT_EQ(disc->trackCount, 3);
  EXPECT_EQ(disc->tracks[0].start, 2); // the lead-in pause of 150 sectors lies before sector 0
  EXPECT_EQ(disc->tracks[0].length, 100);
  EXPECT_EQ(disc->tracks[1].start, 2 + 100 + 75);
  EXPECT_EQ(disc->tracks[1].control, 0x10);
  EXPECT_EQ(disc->tracks[2].start, 2 + 100 + 75 + 30);
  EXPECT_EQ(disc->leadOut, 2 + 100 + 75 + 30 + 3);
  EXPECT_STREQ(disc->tracks[1].isrc, "DEA129900002");
  EXPECT_STREQ(disc->catalog, "0123456789012");

  // A written disc takes no second write.
  EXPECT_EQ(Write(description).errorCode, uint32_t(EDevoError::kDiscNotWritable));
}

// A test write goes through all 160 sectors, pause included, yet the disc's flags stay those of a
// blank one.
TEST_F(SimulatedDrives, TestWriteLeavesTheDiscBlank)
{
  ASSERT_EQ(Write(TDescription({{150, 10}}), 1).severity, 0u);
  EXPECT_TRUE(LastSimulatedWrite().test);
  EXPECT_EQ(LastSimulatedWrite().sectors, 160u);
  EXPECT_EQ(SimulatedMediumFlags(), kSimulatedBlankCdRw);
}

TEST_F(SimulatedDrives, StopsWhereTheSourceFailsOrTheUserCancels)
{
  // The audio is fetched in blocks of 27 sectors. Sector 40 falls in the second block, so the
  // first 27 sectors are written and the message names sector 27, where the refused block begins.
  s_source.refuseAtSector = 40;
  TDevoStatus status = Write(TDescription({{150, 100}}));
  EXPECT_EQ(status.errorCode, uint32_t(EDevoError::kImageSourceFailed));
  EXPECT_TRUE(QString::fromUtf8(status.message).contains("sector 27 of track 1")) << status.message;
  EXPECT_FALSE(LastSimulatedWrite().completed);
  EXPECT_EQ(LastSimulatedWrite().sectors, 27u);
  EXPECT_EQ(SimulatedMediumFlags(), kSimulatedBlankCdRw);

  s_source = {};
  Reports().queries = 0;
  // The first two queries let the write go on and the third stops it, by which time three blocks,
  // 81 sectors, are written.
  Reports().abortAfterQueries = 2;
  status = Write(TDescription({{150, 100}}));
  EXPECT_EQ(status.errorCode, uint32_t(EDevoError::kAborted));
  EXPECT_EQ(LastSimulatedWrite().sectors, 3u * 27);
  EXPECT_EQ(SimulatedMediumFlags(), kSimulatedBlankCdRw);
}

TEST_F(SimulatedDrives, RefusesADescriptionWhoseSectorsDoNotAddUp)
{
  TDescription description({{150, 10}, {0, 5}});
  // Pause 0 and length 5 add up to 5, not 6. The mismatch has to be found before anything starts:
  // no write is recorded and the source is never begun.
  description.records[1].sectorCount = 6;
  TDevoStatus status = Write(description);
  EXPECT_EQ(status.errorCode, uint32_t(EDevoError::kBadArgument));
  EXPECT_TRUE(QString::fromUtf8(status.message).contains("track 2")) << status.message;
  EXPECT_EQ(LastSimulatedWrite().count, 0);
  EXPECT_TRUE(s_source.begun.empty());

  // The sector count is put right again, so the track number is the only thing left to refuse:
  // track 3 follows track 1.
  description.records[1].sectorCount = 5;
  description.records[1].trackNumber = 3;
  EXPECT_EQ(Write(description).errorCode, uint32_t(EDevoError::kBadArgument));
}

TEST_F(SimulatedDrives, WrittenCdTextIsReadBackFromTheDisc)
{
  auto text = std::make_unique<TDevoCdText>();
  // Everything but the few fields set below has to be empty, so that no stray text ends up in the
  // packs.
  std::memset(text.get(), 0, sizeof *text);
  std::strcpy(text->album[0], "Written Album");
  std::strcpy(text->tracks[1][0], "Only Track");
  text->trackCount = 1;
  text->languageCode = 9;
  TDescription description({{150, 20}});
  TDevoStatus status{};
  // Encodes straight into the description's own buffer and sets its size, which is where the write
  // takes the CD-Text from. The text read back afterwards has therefore been through packs, disc
  // and decoding.
  ASSERT_TRUE(tk_cdtexttorawbufferW(word, &status, text.get(), description.disc->rawCdText,
                                    &description.disc->rawCdTextSize));
  ASSERT_EQ(Write(description).severity, 0u);

  auto read = std::make_unique<TDevoCdText>();
  ASSERT_TRUE(tk_cdtextdiscinfo(word, &status, OpenSimulatedRecorder(), read.get())) << status.message;
  EXPECT_STREQ(read->album[0], "Written Album");
  EXPECT_STREQ(read->tracks[1][0], "Only Track");
  EXPECT_EQ(read->trackCount, 1);
}
