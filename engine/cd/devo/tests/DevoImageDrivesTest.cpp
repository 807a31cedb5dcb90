/*
 * Checks that cue sheets named in a list file appear as read-only CD drives and can be read
 * through the kit's ordinary calls. The fixture puts a known image in the config folder before it
 * starts the kit; the tests then scan, open the single drive, and compare its table of contents,
 * sectors and CD-Text with the fixture's data. The list tests need no kit: they parse list text
 * directly and open the resulting drives, looking at the line, file and cause named in each
 * refusal.
 */
#include "engine/cd/devo/DevoImageDrives.h"
#include "engine/cd/devo/tests/CdImageFixture.h"
#include "engine/cd/devo/tests/DevoKitFixture.h"

#include "foundation/testkit/ReturnsWithoutWaiting.h"

#include <QDir>
#include <QFile>

#include <memory>
#include <sys/stat.h>

using namespace DevoTest;

namespace {

// The image and its list have to exist before Start. The name missing.cue goes along as well, and
// the scan must still give a single drive. The normal access word keeps the simulated drives out
// of that scan, so drives[0] is the image.
struct ImageDrives : TKitFixture
{
  ImageDrives()
  {
    cue = CdImageFixture::Make(configFolder, "missing.cue\n");
    Start(kDevoAccessWord);
  }

  // Uses EXPECT because ASSERT cannot return from a function that gives a value. It may return
  // null, so callers assert on the handle before they use it.
  TDevoCdr* OpenImage()
  {
    const auto drives = Scan();
    EXPECT_EQ(drives.size(), 1u);
    if (drives.empty())
      return nullptr;
    TDevoStatus status{};
    TDevoCdr* cdr = Open(drives[0].hostAdapter, drives[0].target, status);
    EXPECT_NE(cdr, nullptr) << status.message;
    return cdr;
  }

  QString cue;
};

} // namespace

TEST_F(ImageDrives, ListedUnderTheNormalWordAsReadOnlyDrives)
{
  const auto drives = Scan();
  ASSERT_EQ(drives.size(), 1u);
  EXPECT_EQ(drives[0].typeCode, kDevoTypeCdRom);
  EXPECT_STREQ(drives[0].product, "Image Drive");
  EXPECT_STREQ(drives[0].driveLetter, "album");
  EXPECT_EQ(drives[0].hostAdapter, kImageDriveBus);
}

TEST_F(ImageDrives, TableOfContentsCatalogueAndIsrcs)
{
  TDevoCdr* cdr = OpenImage();
  ASSERT_NE(cdr, nullptr);
  TDevoStatus status{};
  auto disc = std::make_unique<TDevoDiscInfo>();
  ASSERT_TRUE(tk_discinfo(word, &status, cdr, disc.get(), kDevoRequestCatalog | kDevoRequestIsrc))
      << status.message;
  ASSERT_EQ(disc->trackCount, 3);
  EXPECT_EQ(disc->firstTrack, 1);
  // An image's sectors count from 0 at the first track, and each track begins where the one before
  // ends; the final sum is the lead-out.
  int start = 0;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(disc->tracks[i].kind, kDevoTrackAudio);
    EXPECT_EQ(disc->tracks[i].start, start) << i;
    EXPECT_EQ(disc->tracks[i].length, CdImageFixture::kTrackSectors[size_t(i)]) << i;
    start += CdImageFixture::kTrackSectors[size_t(i)];
  }
  EXPECT_EQ(disc->leadOut, start);
  // Only the pre-emphasis bit is compared, so other control bits may be set or not.
  EXPECT_EQ(disc->tracks[2].control & 0x10, 0x10); // FLAGS PRE
  EXPECT_STREQ(disc->tracks[0].isrc, "DEA129900001");
  EXPECT_STREQ(disc->tracks[1].isrc, "DEA129900002");
  EXPECT_STREQ(disc->tracks[2].isrc, "");
  EXPECT_STREQ(disc->catalog, "0123456789012");

  // Without the requests the codes stay empty.
  ASSERT_TRUE(tk_discinfo(word, &status, cdr, disc.get(), 0));
  // The same structure is used again and still held the codes of the first call, so the call has
  // to clear them and not merely leave them alone.
  EXPECT_STREQ(disc->tracks[0].isrc, "");
  EXPECT_STREQ(disc->catalog, "");
}

TEST_F(ImageDrives, SectorsAreTheImageBytes)
{
  TDevoCdr* cdr = OpenImage();
  ASSERT_NE(cdr, nullptr);
  const QByteArray bin = CdImageFixture::TonesBin();
  std::vector<uint8_t> buffer(27 * kDevoSectorBytes);
  // Reads 27 sectors at a time, from the very start, from places inside the image, and from 423,
  // where the block ends exactly at the image's 450 sectors.
  for (const int64_t address : {int64_t(0), int64_t(149), int64_t(200), int64_t(450 - 27)}) {
    TDevoReadRequest request{address, kDevoSectorBytes, 27, -1, buffer.data()};
    TDevoStatus status{};
    ASSERT_TRUE(tk_readsector(word, &status, cdr, &request)) << status.message;
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(buffer.data()), int(buffer.size())),
              bin.mid(int(address) * kDevoSectorBytes, int(buffer.size())))
        << address;
  }
  // Starts at 424, so the block would need sector 450, one more than there is. The whole request
  // is refused, although 26 of its sectors exist.
  TDevoReadRequest beyond{450 - 26, kDevoSectorBytes, 27, -1, buffer.data()};
  TDevoStatus status{};
  EXPECT_FALSE(tk_readsector(word, &status, cdr, &beyond));
  EXPECT_EQ(status.errorCode, uint32_t(EDevoError::kReadOutOfRange));
  EXPECT_TRUE(QString::fromUtf8(status.message).contains("album.cue")) << status.message;
}

TEST_F(ImageDrives, CdTextOfTheCueSheet)
{
  TDevoCdr* cdr = OpenImage();
  ASSERT_NE(cdr, nullptr);
  TDevoStatus status{};
  auto text = std::make_unique<TDevoCdText>();
  ASSERT_TRUE(tk_cdtextdiscinfo(word, &status, cdr, text.get())) << status.message;
  EXPECT_STREQ(text->album[0], "Fixture Album");
  EXPECT_STREQ(text->album[1], "Fixture Band");
  EXPECT_EQ(text->trackCount, 3);
  // Tracks are indexed by number from 1, with the title at 0 and the performer at 1.
  EXPECT_STREQ(text->tracks[1][0], "First Tone");
  EXPECT_STREQ(text->tracks[1][1], "Band One");
  EXPECT_STREQ(text->tracks[2][0], "Second Tone");
  EXPECT_STREQ(text->tracks[3][0], "Third Tone");
}

TEST(ImageDriveList, NamesTheLineAndCauseOfWhatIsSkipped)
{
  const QString folder = TTestEnvironment::NewFolder(QStringLiteral("list"));
  ASSERT_TRUE(TTestEnvironment::WriteFile(QDir(folder).filePath("there.cue"), "FILE \"x.bin\" BINARY\n"));
  const TDevoImageDriveList list = ParseImageDriveList(
      "# comment\n\nthere.cue\r\n  nowhere.cue  \n" + QByteArray("\xff\xfe.cue\n"), folder);
  EXPECT_EQ(list.drives.size(), 1u);
  ASSERT_EQ(list.problems.size(), 2);
  EXPECT_TRUE(list.problems[0].contains("line 4")) << list.problems[0].toStdString();
  EXPECT_TRUE(list.problems[0].contains("nowhere.cue"));
  EXPECT_TRUE(list.problems[1].contains("line 5"));

  QByteArray many;
  // The same sheet named again counts as a further drive each time. The three lines over the limit
  // bring one problem between them, not one each.
  for (int i = 0; i < kMaxImageDrives + 3; ++i)
    many += "there.cue\n";
  const TDevoImageDriveList capped = ParseImageDriveList(many, folder);
  EXPECT_EQ(int(capped.drives.size()), kMaxImageDrives);
  EXPECT_EQ(capped.problems.size(), 1);
}

TEST(ImageDriveList, ABrokenCueSheetFailsToOpenNamingIt)
{
  const QString folder = TTestEnvironment::NewFolder(QStringLiteral("broken"));
  ASSERT_TRUE(TTestEnvironment::WriteFile(QDir(folder).filePath("broken.cue"), "TRACK banana\nINDEX x\n"));
  TDevoImageDriveList list = ParseImageDriveList("broken.cue\n", folder);
  // Parsing the list does not judge what the sheet says, so a broken one still becomes a drive and
  // its error comes from Open.
  ASSERT_EQ(list.drives.size(), 1u);
  const TDevoFailure failure = list.drives[0]->Open();
  EXPECT_EQ(failure.code, EDevoError::kCannotOpenImage);
  EXPECT_TRUE(failure.message.contains("broken.cue")) << failure.message.toStdString();

  // A data file that is a device, a pipe, a folder or missing is refused
  // before the image is read, at once and with its cause.
  const QString pipe = QDir(folder).filePath("pipe.bin");
  // Opening a pipe for reading normally waits until somebody writes to it, so a drive that opened
  // it without looking at its type would hang. ReturnsWithoutWaiting turns such a hang into a
  // failed expectation.
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const struct
  {
    QByteArray data;
    const char* cause;
  } cases[] = {{"/dev/zero", "is not a regular file"},
               {"pipe.bin", "is not a regular file (a pipe, a device or a socket)"},
               {".", "is a folder"},
               {"absent.bin", "does not exist"}};
  // Every case writes device.cue anew with another data file. Relative names are taken from the
  // sheet's folder, so "." is that folder itself.
  for (const auto& c : cases) {
    ASSERT_TRUE(TTestEnvironment::WriteFile(QDir(folder).filePath("device.cue"),
                                            "FILE \"" + c.data +
                                                "\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"));
    TDevoImageDriveList devices = ParseImageDriveList("device.cue\n", folder);
    ASSERT_EQ(devices.drives.size(), 1u);
    TDevoFailure refused;
    EXPECT_TRUE(ReturnsWithoutWaiting(pipe, [&] { refused = devices.drives[0]->Open(); })) << c.data.data();
    EXPECT_EQ(refused.code, EDevoError::kCannotOpenImage);
    EXPECT_TRUE(refused.message.contains("names the data file “" + QString::fromUtf8(c.data) + "”"))
        << refused.message.toStdString();
    EXPECT_TRUE(refused.message.contains(c.cause)) << refused.message.toStdString();
  }
  // The same for a cue sheet that became a pipe after the list was read.
  TDevoImageDriveList listed = ParseImageDriveList("broken.cue\n", folder);
  // The drive is made while broken.cue is still a regular file and the pipe takes its place
  // afterwards, so a check made only when the list is parsed would not be enough; Open has to look
  // again.
  ASSERT_EQ(listed.drives.size(), 1u);
  ASSERT_TRUE(QFile::remove(QDir(folder).filePath("broken.cue")));
  ASSERT_EQ(::mkfifo(QFile::encodeName(QDir(folder).filePath("broken.cue")).constData(), 0600), 0);
  TDevoFailure swapped;
  EXPECT_TRUE(ReturnsWithoutWaiting(QDir(folder).filePath("broken.cue"),
                                    [&] { swapped = listed.drives[0]->Open(); }));
  EXPECT_EQ(swapped.code, EDevoError::kCannotOpenImage);
  EXPECT_TRUE(swapped.message.contains("broken.cue")) << swapped.message.toStdString();
  EXPECT_TRUE(swapped.message.contains("is not a regular file")) << swapped.message.toStdString();
}
