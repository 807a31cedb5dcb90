// The libburn drives on the kit's file pseudo-drives: listed from the
// configuration folder, their blank "disc" described, data sessions of a
// generated tree written and then listed and extracted by xorriso, and the
// refusals (a link in the tree, erasing a file) clean, with nothing
// written; an audio CD goes into a file drive as a BIN/CUE image.
#include "engine/cd/devo/DevoBurnDrives.h"
#include "engine/cd/devo/tests/DevoKitFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace DevoTest;

namespace {

struct TBurnDrivesTest : TKitFixture
{
  // A pseudo-drive named in the kit's list, the kit started and the drive
  // opened through it.
  TDevoCdr* OpenFileDrive(const QString& image)
  {
    EXPECT_TRUE(TTestEnvironment::WriteFile(QDir(configFolder).filePath(kBurnDriveListName),
                                            "# file drives\n" + QFile::encodeName(image) + "\n"));
    Start(kDevoAccessWord);
    TDevoStatus status{};
    TDevoCdr* cdr = Open(kBurnPseudoDriveBus, 0, status);
    EXPECT_NE(cdr, nullptr) << status.message;
    return cdr;
  }
};

// A tree with what ISO 9660 alone cannot hold: a path nine folders deep,
// names longer than 64 characters, non-Latin names, an empty file and an
// empty folder, and a file of a few sectors with an odd length.
QString MakeTree(const QString& root)
{
  QString deep = root;
  for (int level = 1; level <= 9; ++level)
    deep += QStringLiteral("/level %1").arg(level);
  QByteArray random(3 * 2048 * 1024 + 333, 0);
  QRandomGenerator generator(126);
  for (char& byte : random)
    byte = char(generator.bounded(256));
  const QString longName = QString(100, QChar('n')) + QStringLiteral(".data");
  EXPECT_TRUE(TTestEnvironment::WriteFile(deep + "/at the bottom.txt", "deep\n"));
  EXPECT_TRUE(TTestEnvironment::WriteFile(root + "/" + longName, random));
  EXPECT_TRUE(
      TTestEnvironment::WriteFile(root + QStringLiteral("/Überraschung – 日本語 ♫.txt"), "unicode\n"));
  EXPECT_TRUE(TTestEnvironment::WriteFile(root + "/empty file", {}));
  EXPECT_TRUE(QDir().mkpath(root + "/empty folder"));
  return root;
}

// A file of holes and runs of data: data first, a run across the read
// buffer's 1 MiB boundary, a few bytes deep inside, and a hole up to an end
// that is no whole block, so every switch between the two is read.
void MakeSparseFile(const QString& path)
{
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  const std::pair<qint64, QByteArray> runs[] = {
      {0, QByteArray(10000, 'a')},
      {(1 << 20) - 100, QByteArray(5000, 'b')},
      {(3 << 20) + 7, QByteArray("ccc")},
  };
  for (const auto& [at, bytes] : runs)
    ASSERT_TRUE(file.seek(at) && file.write(bytes) == bytes.size());
  ASSERT_TRUE(file.resize((5 << 20) + 123));
}

// Every file and folder below `root` by relative path (folders end in "/"),
// files with their bytes.
QMap<QString, QByteArray> TreeContents(const QString& root)
{
  QMap<QString, QByteArray> contents;
  QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString name = QDir(root).relativeFilePath(path);
    if (QFileInfo(path).isDir())
      contents[name + "/"] = {};
    else
      contents[name] = TTestEnvironment::ReadFile(path);
  }
  return contents;
}

QString RunXorriso(const QStringList& arguments)
{
  QProcess xorriso;
  xorriso.start(QStringLiteral("xorriso"), arguments);
  EXPECT_TRUE(xorriso.waitForFinished(120000));
  EXPECT_EQ(xorriso.exitCode(), 0) << xorriso.readAllStandardError().toStdString();
  return QString::fromUtf8(xorriso.readAllStandardOutput());
}

// An audio source that counts what it is asked for.
std::atomic<int> g_sourceCalls{0};
int CountBegin(int)
{
  ++g_sourceCalls;
  return 1;
}
bool CountRead(uint8_t* buffer, int count)
{
  ++g_sourceCalls;
  std::memset(buffer, 0, size_t(count) * kDevoSectorBytes);
  return true;
}
int CountEnd()
{
  ++g_sourceCalls;
  return 1;
}

TEST_F(TBurnDrivesTest, FileDriveIsListedAsABlankRecorderOfTheFreeSpace)
{
  const QString image = TTestEnvironment::NewFolder("burn") + "/disc.img";
  TDevoCdr* cdr = OpenFileDrive(image);
  ASSERT_NE(cdr, nullptr);
  bool listed = false;
  for (const TDevoDriveDescription& drive : Scan())
    if (drive.hostAdapter == kBurnPseudoDriveBus) {
      listed = true;
      EXPECT_EQ(drive.typeCode, kDevoTypeCdRecorder);
      EXPECT_STREQ(drive.product, "File (disc.img)");
    }
  EXPECT_TRUE(listed) << "a file drive is listed for the ordinary access word";

  TDevoStatus status{};
  TDevoDriveState state{};
  ASSERT_TRUE(tk_checkdrive(word, &status, cdr, &state)) << status.message;
  EXPECT_EQ(state.state, uint32_t(EDevoDriveState::kReady));
  TDevoDiscInfo info{};
  ASSERT_TRUE(tk_discinfo(word, &status, cdr, &info, 0)) << status.message;
  EXPECT_EQ(info.mediumFlags & kDevoDiscStatusMask, kDevoDiscStatusBlank);
  EXPECT_TRUE(info.mediumFlags & kDevoMediumPresent);
  EXPECT_FALSE(info.mediumFlags & kDevoMediumRewritable);
  EXPECT_EQ(info.trackCount, 0);
  TDevoRecorderInfo recorder{};
  EXPECT_TRUE(tk_recorderinfo_ex(word, &status, cdr, &recorder, 0)) << status.message;
  EXPECT_STREQ(recorder.vendor, "Sonmira");
  EXPECT_STREQ(recorder.product, "File (disc.img)");
}

TEST(BurnDriveList, SkipsWhatCannotBeADriveAndNamesTheLine)
{
  const QString folder = TTestEnvironment::NewFolder("burnlist");
  ASSERT_TRUE(QDir().mkpath(folder + "/a folder"));
  const TDevoBurnDriveList list = ParseBurnDriveList("\n# comment\nfirst.img\n"
                                                     "a folder\n"
                                                     "no such folder/disc.img\n" +
                                                         QFile::encodeName(folder) + "/second.img\n",
                                                     folder);
  ASSERT_EQ(list.drives.size(), 2u);
  EXPECT_STREQ(list.drives[0]->Description().product, "File (first.img)");
  EXPECT_EQ(list.drives[1]->Description().target, 1);
  ASSERT_EQ(list.problems.size(), 2);
  EXPECT_TRUE(list.problems[0].contains("line 4") && list.problems[0].contains("is not a regular file"))
      << list.problems[0].toStdString();
  EXPECT_TRUE(list.problems[1].contains("line 5") && list.problems[1].contains("does not exist"))
      << list.problems[1].toStdString();
}

TEST(BurnDataSession, XorrisoListsAndExtractsTheTreeWithIdenticalBytes)
{
  const QString root = MakeTree(TTestEnvironment::NewFolder("tree"));
  MakeSparseFile(root + "/level 1/sparse.bin");
  ASSERT_TRUE(QFile::setPermissions(root + "/empty file", QFile::ReadOwner | QFile::WriteOwner |
                                                              QFile::ReadUser | QFile::ReadGroup));
  const QString image = TTestEnvironment::NewFolder("session") + "/disc.iso";
  std::unique_ptr<TDevoDrive> drive = MakeBurnPseudoDrive(image, 0);
  ASSERT_FALSE(drive->Open().IsFailure());
  const TDevoFailure failure = drive->WriteData({root, QStringLiteral("SONMIRA_TEST")}, false, {});
  ASSERT_FALSE(failure.IsFailure()) << failure.message.toStdString();
  // Rock Ridge keeps a file's permissions.
  const QString listed = RunXorriso({"-indev", image, "-lsl", "/empty file"});
  EXPECT_TRUE(listed.contains("-rw-r-----")) << listed.toStdString();

  const QString extracted = TTestEnvironment::NewFolder("extracted") + "/tree";
  RunXorriso({"-abort_on", "FAILURE", "-indev", image, "-osirrox", "on", "-extract", "/", extracted});
  EXPECT_EQ(TreeContents(extracted), TreeContents(root));
  // The Joliet tree holds the same names for readers without Rock Ridge.
  const QString joliet = RunXorriso({"-rockridge", "off", "-joliet", "on", "-indev", image, "-find", "/"});
  EXPECT_TRUE(joliet.contains(QStringLiteral("Überraschung – 日本語 ♫.txt"))) << joliet.toStdString();
  EXPECT_TRUE(joliet.contains(QStringLiteral("/level 9/at the bottom.txt"))) << joliet.toStdString();
  const QString volume = RunXorriso({"-indev", image, "-pvd_info"});
  EXPECT_TRUE(volume.contains("SONMIRA_TEST")) << volume.toStdString();
}

TEST(BurnDataSession, RefusesATreeWithALinkOrNoFolderAndWritesNothing)
{
  const QString root = MakeTree(TTestEnvironment::NewFolder("linked"));
  ASSERT_TRUE(QFile::link(root + "/empty file", root + "/level 1/a link"));
  const QString image = TTestEnvironment::NewFolder("refused") + "/disc.iso";
  std::unique_ptr<TDevoDrive> drive = MakeBurnPseudoDrive(image, 0);
  struct TCase
  {
    TDevoDataSession session;
    QString message;
  };
  const TCase cases[] = {
      {{root, "LINKED"}, "A symbolic link (alias or shortcut) has been found. It was not imported."},
      {{root + "/gone", "GONE"}, "does not exist"},
      {{root, QString(33, 'V')}, "The volume name must have 1 to 32 characters."},
  };
  for (const TCase& c : cases) {
    const TDevoFailure failure = drive->WriteData(c.session, false, {});
    EXPECT_TRUE(failure.message.contains(c.message)) << failure.message.toStdString();
  }
  EXPECT_TRUE(drive->WriteData(cases[0].session, false, {}).message.contains(root + "/level 1/a link"));
  EXPECT_FALSE(QFileInfo::exists(image));
}

TEST_F(TBurnDrivesTest, AudioOnAFileDriveGoesIntoItAsABinCueImage)
{
  const QString image = TTestEnvironment::NewFolder("audio") + "/disc.img";
  TDevoCdr* cdr = OpenFileDrive(image);
  ASSERT_NE(cdr, nullptr);
  TDevoStatus status{};
  ASSERT_TRUE(tk_registerimgapi(word, &status, CountBegin, CountRead, CountEnd));
  TDevoIndex index1{1, 300, nullptr};
  TDevoIndex index0{0, 150, &index1};
  TDevoTrackRecord track{1, kDevoSectorBytes, 450, 0, "USABC1234567", &index0, nullptr};
  TDevoDiscDescription disc{};
  disc.firstTrack = &track;
  g_sourceCalls = 0;
  EXPECT_TRUE(tk_writecd_descr(word, &status, 0, &disc, 0, cdr, 0, 0)) << status.message;
  EXPECT_GT(g_sourceCalls, 2);
  EXPECT_EQ(QFileInfo(image).size(), 300 * kDevoSectorBytes);
  EXPECT_TRUE(
      TTestEnvironment::ReadFile(QFileInfo(image).dir().filePath("disc.cue")).contains("ISRC USABC1234567"));

  // Erasing a file is refused as a disc that cannot be erased.
  EXPECT_FALSE(tk_erasecd(word, &status, 1, 0, 0, cdr));
  EXPECT_EQ(status.errorCode, uint32_t(EDevoError::kDiscNotErasable));
  EXPECT_TRUE(QString::fromUtf8(status.message).startsWith("The disc in File (disc.img) cannot be erased."))
      << status.message;
}

TEST_F(TBurnDrivesTest, CancelledDataSessionStopsTheWriting)
{
  const QString root = TTestEnvironment::NewFolder("big");
  QByteArray bytes(48 * 1024 * 1024, '\x5a');
  ASSERT_TRUE(TTestEnvironment::WriteFile(root + "/big.bin", bytes));
  std::unique_ptr<TDevoDrive> drive =
      MakeBurnPseudoDrive(TTestEnvironment::NewFolder("cancel") + "/d.iso", 0);
  Reports().abortAfterQueries = 0;
  TDevoWorkContext context;
  context.ui = &kCallbacks;
  const TDevoFailure failure = drive->WriteData({root, "BIG"}, false, context);
  EXPECT_EQ(failure.code, EDevoError::kAborted) << failure.message.toStdString();
  EXPECT_EQ(failure.message, "The writing was cancelled.");

  // The next write waits for the cancelled one to let go and writes all.
  const QString next = TTestEnvironment::NewFolder("after") + "/d.iso";
  const TDevoFailure again = MakeBurnPseudoDrive(next, 1)->WriteData({root, "BIG"}, false, {});
  EXPECT_FALSE(again.IsFailure()) << again.message.toStdString();
  EXPECT_GT(QFileInfo(next).size(), bytes.size());
}

} // namespace
