// The writing of a data disc project: a generated tree (deep paths, long
// and non-Latin names, an empty file and folder, a sparse file over 4 GiB,
// a link that is refused) written as an ISO image and to libburn's file
// pseudo-drive as a data session, then listed and extracted by xorriso
// with identical bytes; and the faults: a file gone since it was added, a
// cancelled write, an image folder that does not exist, each leaving no
// volume in the kit and no half image under the name.
#include "engine/cd/device/CdDeviceScan.h"
#include "engine/cd/device/ICdProgressReceiver.h"
#include "engine/cd/device/tests/CdDeviceFixture.h"
#include "engine/cd/devo/DevoBurnDrives.h"
#include "engine/cd/devo/DevoDataVolumes.h"
#include "engine/cd/write/TWriteDataCdTask.h"
#include "model/cd/TDataCdProject.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>

using namespace CdDeviceTest;

namespace {

constexpr qint64 kSparseBytes = 4 * 1024LL * 1024 * 1024 + 5 * 2048 + 77;

struct TProgressLog : ICdProgressReceiver
{
  bool IsCancelled() const override { return cancelAtBar >= 0 && lastBar.load() >= cancelAtBar; }
  int BarCount() const override { return 1; }
  void SetBar(int bar, int value) override
  {
    if (bar == 0)
      lastBar = value;
  }
  void SetStatusText(int, const QString&) override {}
  void Finish(const QString& text) override
  {
    QMutexLocker lock(&mutex);
    finished = text;
    ++ends;
  }
  void FinishWithoutText() override
  {
    QMutexLocker lock(&mutex);
    ++ends;
  }

  int cancelAtBar = -1;
  std::atomic<int> lastBar{-1};
  QMutex mutex;
  QString finished;
  int ends = 0;
};

// The sources: a tree to drop and a sparse file beside it with marks at
// its start, across the 4 GiB line and at its end.
struct TSourceTree
{
  QString root = TTestEnvironment::NewFolder("data-disc-sources");
  QString tree = root + QStringLiteral("/Projekt ♫");
  QString sparse = root + "/big.bin";

  explicit TSourceTree(bool withSparseFile)
  {
    QString deep = tree;
    for (int level = 1; level <= 9; ++level)
      deep += QStringLiteral("/level %1").arg(level);
    QByteArray random(3 * 2048 * 1024 + 333, 0);
    QRandomGenerator generator(143);
    for (char& byte : random)
      byte = char(generator.bounded(256));
    EXPECT_TRUE(TTestEnvironment::WriteFile(deep + "/at the bottom.txt", "deep\n"));
    EXPECT_TRUE(TTestEnvironment::WriteFile(tree + "/" + QString(120, QChar('n')) + ".data", random));
    EXPECT_TRUE(
        TTestEnvironment::WriteFile(tree + QStringLiteral("/Überraschung – 日本語.txt"), "unicode\n"));
    EXPECT_TRUE(TTestEnvironment::WriteFile(tree + "/empty file", {}));
    EXPECT_TRUE(QDir().mkpath(tree + "/empty folder"));
    EXPECT_TRUE(QFile::link(tree + "/empty file", tree + "/level 1/a link"));
    if (withSparseFile) {
      QFile file(sparse);
      EXPECT_TRUE(file.open(QIODevice::WriteOnly));
      EXPECT_TRUE(file.resize(kSparseBytes));
      for (const qint64 at : {qint64(0), qint64(4) * 1024 * 1024 * 1024 - 3, kSparseBytes - 4}) {
        file.seek(at);
        file.write("MARK");
      }
    }
  }
};

QMap<QString, QByteArray> TreeContents(const QString& root)
{
  QMap<QString, QByteArray> contents;
  QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString name = QDir(root).relativeFilePath(path);
    if (QFileInfo(path).isSymLink())
      continue;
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
  xorriso.setProcessChannelMode(QProcess::MergedChannels);
  xorriso.start(QStringLiteral("xorriso"), arguments);
  EXPECT_TRUE(xorriso.waitForFinished(300000));
  const QString output = QString::fromUtf8(xorriso.readAll());
  EXPECT_EQ(xorriso.exitCode(), 0) << output.toStdString();
  return output;
}

void AddToHash(QCryptographicHash& hash, QIODevice& device, qint64 from, qint64 bytes)
{
  device.seek(from);
  while (bytes > 0) {
    const QByteArray chunk = device.read(std::min<qint64>(bytes, 1 << 20));
    if (chunk.isEmpty())
      break;
    hash.addData(chunk);
    bytes -= chunk.size();
  }
}

// The digest of a file on the image, read from its extents as xorriso
// reports them, so the 4 GiB file is compared without a copy on disk.
QByteArray Sha1OnImage(const QString& image, const QString& path, qint64& size)
{
  const QString report = RunXorriso({"-indev", image, "-find", path, "-exec", "report_lba", "--"});
  static const QRegularExpression line(
      QStringLiteral(R"(File data lba:\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*,)"));
  QFile file(image);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  QCryptographicHash hash(QCryptographicHash::Sha1);
  size = 0;
  for (auto match = line.globalMatch(report); match.hasNext();) {
    const auto found = match.next();
    const qint64 start = found.captured(2).toLongLong() * 2048;
    const qint64 bytes =
        std::min(found.captured(3).toLongLong() * 2048, found.captured(4).toLongLong() - size);
    AddToHash(hash, file, start, bytes);
    size += bytes;
  }
  return hash.result();
}

struct WriteDataCdTask : ::testing::Test, TCdDevice
{
  WriteDataCdTask()
  {
    EXPECT_TRUE(TTestEnvironment::WriteFile(QDir(configFolder).filePath(kBurnDriveListName),
                                            QFile::encodeName(pseudoDriveImage) + "\n"));
    Start();
    AcquireCdKitUser();
    count = ScanCdDevices(table, kCdrTableSize, ScanFlagsForUseType(int(ECdUseType::kDataDisc)));
    SetCdProgressReceiver(&progress);
    project.capacity = 680984576;
  }
  ~WriteDataCdTask() override { SetCdProgressReceiver(nullptr); }

  TCdrEntry IsoEntry(const QString& image)
  {
    TCdrEntry entry = table[0];
    EXPECT_EQ(entry.Kind(), ECdrKind::kIsoImage);
    const QByteArray path = image.toUtf8();
    std::memcpy(entry.imagePath, path.constData(), size_t(path.size()) + 1);
    return entry;
  }

  bool Write(const TCdrEntry& entry, QString* error = nullptr)
  {
    TCdrWriteParams params(int32_t(ECdUseType::kDataDisc));
    params.text = TWriteDataCdTask::VolumeText(QStringLiteral("  Backup: 2027/01  "));
    TWriteDataCdTask task(entry, params, cdExtra, project);
    task.SetVerify(verify, false);
    task.SetBeforeVerify(beforeVerify);
    EXPECT_TRUE(task.SetupAndRun(QThread::NormalPriority, 1048576));
    EXPECT_TRUE(task.WaitForEnd());
    if (error)
      *error = task.ErrorText();
    EXPECT_EQ(progress.ends, 1);
    EXPECT_EQ(DevoVolumeCount(), 0);
    return task.Succeeded();
  }

  void AddTree(const TSourceTree& sources, bool withSparseFile)
  {
    int links = 0;
    TFileNameList names{TFileName(sources.tree)};
    if (withSparseFile)
      names << TFileName(sources.sparse);
    ASSERT_TRUE(project.AddFiles(names, &project.Root(), links));
    EXPECT_EQ(links, 1);
  }

  QString pseudoDriveImage = TTestEnvironment::NewFolder("pseudo-drive") + "/disc.iso";
  bool verify = false;
  bool cdExtra = false;
  std::function<void()> beforeVerify;
  TCdrEntry table[kCdrTableSize]{};
  int count = 0;
  TProgressLog progress;
  TDataCdProject project;
};

TEST_F(WriteDataCdTask, AnIsoImageHoldsTheTreeAndTheSparseFileByteForByte)
{
  const TSourceTree sources(true);
  AddTree(sources, true);
  const QString folder = TTestEnvironment::NewFolder("iso-out");
  const QString image = folder + "/disc.iso";
  ASSERT_TRUE(TTestEnvironment::WriteFile(image, "an older image"));
  QString error;
  ASSERT_TRUE(Write(IsoEntry(image), &error)) << error.toStdString();
  EXPECT_EQ(progress.finished, "Operation was successful");
  EXPECT_EQ(progress.lastBar.load(), 100);
  // Nothing beside the image: the temporary name became the image.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"disc.iso"});

  const QString extracted = TTestEnvironment::NewFolder("iso-extracted") + "/tree";
  RunXorriso({"-abort_on", "FAILURE", "-indev", image, "-osirrox", "on", "-extract",
              QStringLiteral("/Projekt ♫"), extracted});
  EXPECT_EQ(TreeContents(extracted), TreeContents(sources.tree));
  const QString volume = RunXorriso({"-indev", image, "-pvd_info"});
  EXPECT_TRUE(volume.contains("BACKUP__2027_01")) << volume.toStdString();
  const QString joliet = RunXorriso({"-rockridge", "off", "-joliet", "on", "-indev", image, "-find", "/"});
  EXPECT_TRUE(joliet.contains(QStringLiteral("Überraschung – 日本語.txt"))) << joliet.toStdString();

  qint64 size = 0;
  const QByteArray onImage = Sha1OnImage(image, "/big.bin", size);
  EXPECT_EQ(size, kSparseBytes);
  QFile source(sources.sparse);
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  QCryptographicHash hash(QCryptographicHash::Sha1);
  AddToHash(hash, source, 0, kSparseBytes);
  EXPECT_EQ(onImage, hash.result());
}

TEST_F(WriteDataCdTask, ThePseudoDriveGetsTheTreeAsADataSession)
{
  const TSourceTree sources(false);
  AddTree(sources, false);
  const TCdrEntry drive = EntryNamed(table, count, "File (disc.iso)");
  ASSERT_EQ(drive.Kind(), ECdrKind::kRecorder);
  QString error;
  ASSERT_TRUE(Write(drive, &error)) << error.toStdString();
  EXPECT_EQ(progress.finished, "Operation was successful");

  const QString extracted = TTestEnvironment::NewFolder("drive-extracted") + "/tree";
  RunXorriso({"-abort_on", "FAILURE", "-indev", pseudoDriveImage, "-osirrox", "on", "-extract",
              QStringLiteral("/Projekt ♫"), extracted});
  EXPECT_EQ(TreeContents(extracted), TreeContents(sources.tree));
}

TEST_F(WriteDataCdTask, AFailedOrCancelledWriteLeavesTheEarlierImageAndNoVolume)
{
  const TSourceTree sources(false);
  AddTree(sources, false);
  const QString folder = TTestEnvironment::NewFolder("kept");
  const QString image = folder + "/disc.iso";
  ASSERT_TRUE(TTestEnvironment::WriteFile(image, "an older image"));

  // Cancelled on the way.
  progress.cancelAtBar = 1;
  EXPECT_FALSE(Write(IsoEntry(image)));
  EXPECT_EQ(progress.finished, QString());
  progress.cancelAtBar = -1;

  // An image folder that does not exist: the write's own report.
  progress.ends = 0;
  QString error;
  EXPECT_FALSE(Write(IsoEntry(folder + "/no such folder/disc.iso"), &error));
  EXPECT_TRUE(error.contains("cannot be written")) << error.toStdString();

  // A file gone since it was added: the volume is not built, and only the
  // failure is told (the kit's report went to the CD log).
  progress.ends = 0;
  ASSERT_TRUE(QFile::remove(sources.tree + "/empty file"));
  EXPECT_FALSE(Write(IsoEntry(image), &error));
  EXPECT_EQ(error, QString());

  // The same file now a link: refused too.
  progress.ends = 0;
  ASSERT_TRUE(QFile::link(sources.tree + "/level 1", sources.tree + "/empty file"));
  EXPECT_FALSE(Write(IsoEntry(image), &error));

  EXPECT_EQ(TTestEnvironment::ReadFile(image), "an older image");
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"disc.iso"});
}

// Flips one byte of the file's data where the image holds it.
void CorruptFileOnImage(const QString& image, const QString& sourceFile)
{
  const QByteArray probe = TTestEnvironment::ReadFile(sourceFile).mid(5000, 64);
  ASSERT_EQ(probe.size(), 64);
  QFile file(image);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  const qint64 at = file.readAll().indexOf(probe);
  ASSERT_GE(at, 0) << "the file's data on the image";
  char byte = 0;
  ASSERT_TRUE(file.seek(at + 10) && file.getChar(&byte));
  ASSERT_TRUE(file.seek(at + 10) && file.putChar(char(byte ^ 0x5a)));
}

// Verified after writing, as an ISO image and through the pseudo-drive: an
// intact volume passes; a byte changed on the disc between the writing and
// the verification fails, naming the file on the disc and its source.
TEST_F(WriteDataCdTask, VerificationReadsTheVolumeBackAndNamesAFileThatDiffers)
{
  const TSourceTree sources(false);
  AddTree(sources, false);
  const QString image = TTestEnvironment::NewFolder("verified") + "/disc.iso";
  const QString name = QString(120, QChar('n')) + ".data";
  const QString source = sources.tree + "/" + name;
  verify = true;
  for (const bool drive : {false, true}) {
    for (const bool corrupt : {false, true}) {
      SCOPED_TRACE(std::string(drive ? "pseudo-drive" : "ISO image") + (corrupt ? ", corrupted" : ""));
      const QString written = drive ? pseudoDriveImage : image;
      bool verifying = false;
      beforeVerify = [&] {
        verifying = true;
        if (corrupt)
          CorruptFileOnImage(written, source);
      };
      progress.ends = 0;
      progress.finished.clear();
      QString error;
      const bool succeeded =
          Write(drive ? EntryNamed(table, count, "File (disc.iso)") : IsoEntry(image), &error);
      EXPECT_TRUE(verifying);
      EXPECT_EQ(succeeded, !corrupt) << error.toStdString();
      if (corrupt) {
        EXPECT_TRUE(error.contains(QStringLiteral("Projekt ♫/") + name)) << error.toStdString();
        EXPECT_TRUE(error.contains("differs from its source")) << error.toStdString();
        EXPECT_TRUE(error.contains(source)) << error.toStdString();
        EXPECT_EQ(progress.finished, QString());
      } else {
        EXPECT_EQ(progress.finished, "Operation was successful");
      }
    }
  }
}

// libburn's file drive takes no audio, so it never holds the open audio
// session a CD-Extra session follows: refused with libburn's view of the
// disc, nothing written.
TEST_F(WriteDataCdTask, TheFileDriveRefusesACdExtraSession)
{
  const TSourceTree sources(false);
  AddTree(sources, false);
  cdExtra = true;
  QString error;
  EXPECT_FALSE(Write(EntryNamed(table, count, "File (disc.iso)"), &error));
  EXPECT_TRUE(error.startsWith("A CD-Extra session cannot be written to this recorder."))
      << error.toStdString();
  EXPECT_TRUE(error.contains("no open audio session")) << error.toStdString();
  EXPECT_FALSE(QFileInfo(pseudoDriveImage).size() > 0);
}

TEST(WriteDataCdTaskNames, VolumeNamesAndSizes)
{
  EXPECT_EQ(TWriteDataCdTask::VolumeText("   "), "Untitled");
  EXPECT_EQ(TWriteDataCdTask::VolumeText(" My Disc "), "My Disc");
  EXPECT_EQ(TWriteDataCdTask::KitVolumeName(R"(a\b"c%d&e'f*g,h.i/j:k;l<m>n?o|p)"),
            "a_b_c_d_e_f_g_h_i_j_k_l_m_n_o_p");
  EXPECT_EQ(TWriteDataCdTask::KitVolumeName(QString(40, 'V')), QString(32, 'V'));
  EXPECT_EQ(TWriteDataCdTask::VolumeBlocks(680984576), 332512u);
  EXPECT_EQ(TWriteDataCdTask::VolumeBlocks(4096000 - 2048), 2000u);
  EXPECT_EQ(TWriteDataCdTask::VolumeBlocks(48440016896), 23652352u);
}

} // namespace
