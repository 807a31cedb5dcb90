// A batch as a user runs one: two hundred generated files (Wave of mixed
// rates, channels and widths, some FLAC and Ogg Vorbis) converted to FLAC,
// MP3 and 16-bit Wave through the master section, whose master level halves
// every sample, under names a naming scheme makes of each source's
// variables. Every output is judged by ffprobe (rate, channels, length) and
// sox (the samples of the lossless ones); a source that cannot be read and
// one whose output cannot be written fail by their names while the rest
// complete.
#include "engine/batch/TVirtualTask.h"
#include "engine/batch/tests/BatchTestTools.h"
#include "engine/master/tests/MasterSectionFixture.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TMessageBox.h"
#include "model/document/TWaveFactory.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtEndian>

#include <cmath>
#include <map>

namespace {

constexpr int kSourceCount = 200;
constexpr float kMasterGain = 0.5f;

struct TSource
{
  TFileName file;
  QString folder; // the enclosing folder's name
  int rate = 0;
  int channels = 0;
  bool lossy = false; // Ogg Vorbis: what its decoders read may differ by a step
};

struct TTarget
{
  int type;
  int bits;
  const char* extension;
  bool lossless;
  int rate = 0; // 0: the source's
};

const TTarget kTargets[] = {
    {kFileTypeFlac, 24, "flac", true},
    // MP3 holds no 8 or 11.025 kHz: every source is resampled to 44.1 kHz.
    {kFileTypeMpeg3, 0, "mp3", false, 44100},
    {kFileTypeWave, 16, "wav", true},
};

// What ffprobe reads of the first audio stream.
struct TProbe
{
  int rate = 0;
  int channels = 0;
  double seconds = 0;
};

TProbe Probe(const QString& path)
{
  QByteArray out;
  Sox(QStringLiteral("ffprobe"),
      {"-v", "error", "-select_streams", "a:0", "-show_entries", "stream=sample_rate,channels,duration",
       "-of", "default=nw=1", path},
      &out);
  TProbe probe;
  for (const QByteArray& line : out.split('\n')) {
    if (line.startsWith("sample_rate="))
      probe.rate = line.mid(12).toInt();
    else if (line.startsWith("channels="))
      probe.channels = line.mid(9).toInt();
    else if (line.startsWith("duration="))
      probe.seconds = line.mid(9).toDouble();
  }
  return probe;
}

std::vector<qint32> Ints(const QByteArray& bytes)
{
  std::vector<qint32> values(size_t(bytes.size()) / 4);
  for (size_t i = 0; i < values.size(); ++i)
    values[i] = qFromLittleEndian<qint32>(bytes.constData() + 4 * i);
  return values;
}

class BatchOfManyFiles : public MasterSectionFixture
{
protected:
  void SetUp() override
  {
    for (const char* tool : {"sox", "ffprobe"})
      if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
        GTEST_SKIP() << tool << " judges the files";
    InstallBatchFormats();
    TDocManager::Instance().RegisterFactory(&factory);
    sources = TTestEnvironment::NewFolder("many-sources");
    supplier.folder = TFileName(TTestEnvironment::NewFolder("many-out") + "/");
    supplier.manager = &manager;
    supplier.list = &list;
    // The number, the name, then the source's folder and format.
    supplier.scheme.tokens = {
        {TNamingToken::kNumber, {}, 0},
        {TNamingToken::kUnchangedName, {}, 0},
        {TNamingToken::kText, "@SrceEnclosingFolder@ @SampleRate@Hz @NumChannels@ch", 0}};
    supplier.scheme.digits = 3;
    supplier.scheme.separator = " - ";
    manager.InitTaskManager();
    manager.SetThroughMasterSection(true);
    master->SetAllChannelGains(kMasterGain);
  }
  void TearDown() override
  {
    WaitUntil([&] { return manager.State() == ETaskManagerState::kIdle; });
    TDocManager::Instance().UnregisterFactory(&factory);
    TAudioFile::DeletePendingAudioFiles();
    DeleteFioFormats();
  }

  // The generated sources: the rates, channels and widths go round their
  // lists at different paces, so that most combinations occur; every tenth
  // is FLAC, every fifteenth Ogg Vorbis.
  void MakeSources()
  {
    const int rates[] = {8000, 11025, 22050, 32000, 44100, 48000, 16000};
    const int widths[] = {16, 24, 8, 32};
    QDir(sources).mkpath("set A");
    QDir(sources).mkpath("set B");
    for (int i = 0; i + 2 < kSourceCount; ++i) {
      TSource source;
      source.folder = i % 2 ? "set B" : "set A";
      source.rate = rates[i % std::size(rates)];
      source.channels = 1 + (i / 3) % 2;
      const int bits = widths[i % std::size(widths)];
      QString extension = "wav";
      QStringList encoding{"-b", QString::number(bits)};
      if (i % 10 == 9) {
        extension = "flac";
        encoding = QStringList{"-b", "16"};
      } else if (i % 15 == 14) {
        extension = "ogg";
        encoding = QStringList{"-C", "3"};
        source.lossy = true;
      } else if (bits == 32) {
        encoding = QStringList{"-e", "floating-point", "-b", "32"};
      }
      const QString path =
          QStringLiteral("%1/%2/take %3.%4").arg(sources, source.folder).arg(i).arg(extension);
      const double seconds = 0.05 + 0.01 * (i % 7);
      const QString made = Sox("sox", QStringList{"-n", "-r", QString::number(source.rate), "-c",
                                                  QString::number(source.channels)} +
                                          encoding +
                                          QStringList{path, "synth", QString::number(seconds), "sine",
                                                      QString::number(200 + i), "sine", "660", "gain", "-3"});
      ASSERT_FALSE(made.startsWith("error")) << made.toStdString();
      source.file = TFileName(path);
      generated.push_back(source);
    }
  }

  // The output's expected name: the source's row in the list counts from 1.
  QString ExpectedOutput(const TSource& source, const TTarget& target) const
  {
    const int row = list.RowOfSource(source.file);
    return supplier.folder.qString() + QStringLiteral("%1 - %2 - %3 %4Hz %5ch.%6")
                                           .arg(row + 1, 3, 10, QLatin1Char('0'))
                                           .arg(source.file.GetTitleQ(false), source.folder)
                                           .arg(source.rate)
                                           .arg(source.channels)
                                           .arg(target.extension);
  }

  // The output holds the source's samples at the master level's gain: for
  // every frame within a step of the output's width (sox rounds, the
  // writer may round the other way; the Ogg decoders may differ by a step).
  void ExpectHalvedSamples(const TSource& source, const QString& output, int bits)
  {
    const std::vector<qint32> in = Ints(Samples(source.file.qString()));
    const std::vector<qint32> out = Ints(Samples(output));
    ASSERT_FALSE(in.empty());
    ASSERT_EQ(out.size(), in.size()) << "the length, frame for frame";
    const double step = std::ldexp(1.0, 32 - (source.lossy ? 16 : bits));
    size_t wrong = 0;
    for (size_t i = 0; i < in.size(); ++i)
      if (std::abs(double(out[i]) - kMasterGain * double(in[i])) > step)
        ++wrong;
    EXPECT_EQ(wrong, 0u) << "samples off by more than a step";
  }

  TWaveFactory factory;
  QString sources;
  std::vector<TSource> generated;
  TConversionSupplier supplier;
  TTaskListModel list{nullptr, supplier};
  TBatchConversionTaskManager manager{nullptr, supplier, list};
  TScopedScriptedMessages messages;
};

TEST_F(BatchOfManyFiles, EveryFormatOfEverySourceIsJudgedAndTheTwoBadFilesFailByName)
{
  MakeSources();
  // A file that is no audio, and one whose output name is longer than a
  // name may be.
  const TFileName broken(sources + "/set A/broken.wav");
  ASSERT_TRUE(TTestEnvironment::WriteFile(broken.qString(), QByteArray("RIFF....WAVEjunk and nothing more")));
  const TFileName longName(sources + "/set B/" + QString(230, QLatin1Char('n')) + ".wav");
  ASSERT_FALSE(Sox("sox", {"-n", "-r", "44100", "-c", "2", "-b", "16", longName.qString(), "synth", "0.05",
                           "sine", "440"})
                   .startsWith("error"));
  TFileNameList files{broken, longName};
  for (const TSource& source : generated)
    files.append(source.file);
  ASSERT_TRUE(list.AddFiles(files, false));
  ASSERT_EQ(list.TaskCount(), kSourceCount);
  QStringList failedNames;
  QObject::connect(&list, &TTaskListModel::SignalTaskError, &list,
                   [&](const TVirtualTask* task) { failedNames.append(task->SourceName().qString()); });

  for (const TTarget& target : kTargets) {
    SCOPED_TRACE(target.extension);
    TAudioFileFormatConfig format;
    format.ResetToType(target.type);
    format.RefreshFormatInfo();
    if (target.bits != 0) {
      format.SetKeepBits(false);
      format.SetBits(target.bits);
    }
    if (target.rate != 0) {
      format.SetKeepRate(false);
      format.SetSampleRate(target.rate);
    }
    manager.SetFormat(format);
    list.ResetAllStatuses();
    failedNames.clear();
    manager.StartPauseContinue();
    ASSERT_TRUE(WaitUntil([&] { return manager.State() == ETaskManagerState::kIdle; }, 600000));

    failedNames.sort();
    EXPECT_EQ(failedNames.join('\n').toStdString(),
              QStringList({broken.qString(), longName.qString()}).join('\n').toStdString());
    for (const TFileName& bad : {broken, longName})
      EXPECT_EQ(list.TaskAt(list.RowOfSource(bad))->Status(), ETaskStatus::kError)
          << bad.qString().toStdString();

    for (const TSource& source : generated) {
      SCOPED_TRACE(source.file.qString().toStdString());
      const TVirtualTask& task = *list.TaskAt(list.RowOfSource(source.file));
      ASSERT_EQ(task.Status(), ETaskStatus::kDone);
      const QString output = ExpectedOutput(source, target);
      ASSERT_EQ(task.OutputFiles(), QStringList{output});
      const TProbe probe = Probe(output);
      EXPECT_EQ(probe.rate, target.rate != 0 ? target.rate : source.rate);
      EXPECT_EQ(probe.channels, source.channels);
      if (target.lossless) {
        ExpectHalvedSamples(source, output, target.bits);
      } else {
        // The encoder's delay and padding aside, the source's length.
        const double seconds = Probe(source.file.qString()).seconds;
        EXPECT_NEAR(probe.seconds, seconds, 0.01 + 2.0 * 1152 / source.rate);
      }
    }
    // Nothing half-written or temporary is left beside the outputs.
    EXPECT_EQ(QDir(supplier.folder.qString())
                  .entryList({QStringLiteral("*.") + target.extension}, QDir::Files | QDir::Hidden)
                  .size(),
              int(generated.size()));
  }
  EXPECT_EQ(QDir(supplier.folder.qString()).entryList(QDir::Files | QDir::Hidden).size(),
            3 * int(generated.size()));
  EXPECT_TRUE(messages->Unexpected().isEmpty()) << messages->Unexpected().join('\n').toStdString();
}

// A cancel reaches a rendering through the master section at its next
// block: the task is Waiting again, nothing is left in the folder, and the
// next run converts it.
TEST_F(BatchOfManyFiles, ACancelStopsARenderingThroughTheMasterSectionAndLeavesNoOutput)
{
  const QString path = sources + "/long.wav";
  ASSERT_FALSE(Sox("sox", {"-n", "-r", "48000", "-c", "2", "-b", "24", path, "synth", "120", "sine", "440"})
                   .startsWith("error"));
  TAudioFileFormatConfig flac;
  flac.ResetToType(kFileTypeFlac);
  flac.RefreshFormatInfo();
  manager.SetFormat(flac);
  supplier.scheme = TNamingSchemeConfig();
  ASSERT_TRUE(list.AddFiles({TFileName(path)}, false));
  manager.StartPauseContinue();
  ASSERT_TRUE(WaitUntil(
      [&] { return list.TaskAt(0)->Progress() > 0.02f || manager.State() == ETaskManagerState::kIdle; }));
  ASSERT_EQ(list.TaskAt(0)->Status(), ETaskStatus::kRunning) << "the rendering ended before the cancel";
  manager.Cancel();
  ASSERT_TRUE(WaitUntil([&] { return manager.State() == ETaskManagerState::kIdle; }));
  EXPECT_EQ(list.TaskAt(0)->Status(), ETaskStatus::kWaiting);
  EXPECT_TRUE(QDir(supplier.folder.qString()).entryList(QDir::Files | QDir::Hidden).isEmpty())
      << QDir(supplier.folder.qString()).entryList(QDir::Files | QDir::Hidden).join(", ").toStdString();
  EXPECT_EQ(TDocManager::Instance().FindDocument(TFileName(path)), nullptr) << "the document is released";

  manager.StartPauseContinue();
  ASSERT_TRUE(WaitUntil([&] { return manager.State() == ETaskManagerState::kIdle; }, 300000));
  EXPECT_EQ(list.TaskAt(0)->Status(), ETaskStatus::kDone);
  EXPECT_TRUE(QFileInfo::exists(supplier.folder.qString() + "long.flac"));
}

} // namespace
