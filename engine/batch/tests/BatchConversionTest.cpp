// Batch conversion as its panel drives it, with real files: generated Wave
// files of several rates, channel counts and widths converted to FLAC and
// to 16-bit Wave, each output judged by sox; a source that cannot be read
// failing alone; output names that clash or would replace their source
// refusing the run; a cancel leaving no output behind.
#include "engine/batch/ConversionOutputNames.h"
#include "engine/batch/TBatchConversionTaskManager.h"
#include "engine/batch/TTaskListModel.h"
#include "engine/batch/TTaskParameterSupplier.h"
#include "engine/batch/TVirtualTask.h"
#include "engine/batch/tests/BatchTestTools.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TMessageBox.h"
#include "model/codecs/FlacFormat.h"
#include "model/document/TWaveFactory.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QThread>
#include <QThreadPool>

#include <sched.h>

#include <atomic>
#include <memory>

#include <gtest/gtest.h>

namespace {

class BatchConversion : public testing::Test
{
protected:
  void SetUp() override
  {
    if (QStandardPaths::findExecutable(QStringLiteral("sox")).isEmpty())
      GTEST_SKIP() << "sox makes and judges the files";
    InstallBatchFormats();
    TDocManager::Instance().RegisterFactory(&factory);
    sources = TTestEnvironment::NewFolder("batch-sources");
    supplier.folder = TFileName(TTestEnvironment::NewFolder("batch-out") + "/converted/");
    supplier.manager = &manager;
    manager.InitTaskManager();
  }
  void TearDown() override
  {
    WaitIdle();
    TDocManager::Instance().UnregisterFactory(&factory);
    TAudioFile::DeletePendingAudioFiles();
    DeleteFioFormats();
  }

  // A sine of the length at the rate, channels and width, written by sox.
  TFileName MakeWave(const QString& name, int rate, int channels, int bits, double seconds = 0.5)
  {
    const QString path = sources + "/" + name;
    const QString made =
        Sox(QStringLiteral("sox"),
            {"-n", "-r", QString::number(rate), "-c", QString::number(channels), "-b", QString::number(bits),
             path, "synth", QString::number(seconds), "sine", "440", "sine", "660", "gain", "-3"});
    EXPECT_FALSE(made.startsWith("error")) << made.toStdString();
    return TFileName(path);
  }

  void SetFormat(int type, int bits)
  {
    TAudioFileFormatConfig format;
    format.ResetToType(type);
    format.RefreshFormatInfo();
    if (bits != 0) {
      format.SetBits(bits);
      format.SetKeepBits(false);
    }
    manager.SetFormat(format);
  }

  template <class F> bool WaitFor(F done, int ms = 60000) { return WaitUntil(done, ms); }
  bool WaitIdle()
  {
    return WaitFor([&] { return manager.State() == ETaskManagerState::kIdle; });
  }
  QString OutputOf(const TFileName& source, const char* extension) const
  {
    return supplier.folder.qString() + source.GetTitleQ(false) + "." + extension;
  }
  QStringList OutputFolderEntries() const
  {
    return QDir(supplier.folder.qString()).entryList(QDir::Files | QDir::Hidden);
  }

  TWaveFactory factory;
  QString sources;
  TConversionSupplier supplier;
  TTaskListModel list{nullptr, supplier};
  TBatchConversionTaskManager manager{nullptr, supplier, list};
  TScopedScriptedMessages messages;
};

struct TSourceCase
{
  const char* name;
  int rate;
  int channels;
  int bits;
};

const TSourceCase kSources[] = {
    {"mono 16 at 22050.wav", 22050, 1, 16},   {"stereo 16 at 44100.wav", 44100, 2, 16},
    {"stereo 24 at 48000.wav", 48000, 2, 24}, {"six 24 at 96000.wav", 96000, 6, 24},
    {"stereo 8 at 8000.wav", 8000, 2, 8},
};

// Every source is converted at its own rate and channel count: to FLAC
// sample for sample, to 16-bit Wave at 16 bits.
TEST_F(BatchConversion, EverySourceReachesItsFormatWithItsRateChannelsAndLength)
{
  struct TTarget
  {
    int type;
    int bits;
    const char* extension;
  };
  TFileNameList files;
  for (const TSourceCase& source : kSources)
    files.append(MakeWave(source.name, source.rate, source.channels, source.bits));
  ASSERT_TRUE(list.AddFiles(files, false));
  for (const TTarget target : {TTarget{kFileTypeFlac, 0, "flac"}, TTarget{kFileTypeWave, 16, "wav"}}) {
    SCOPED_TRACE(target.extension);
    SetFormat(target.type, target.bits);
    list.ResetAllStatuses();
    manager.StartPauseContinue();
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(list.TaskCount(), int(std::size(kSources)));
    for (int row = 0; row < list.TaskCount(); ++row) {
      const TVirtualTask& task = *list.TaskAt(row);
      const QString source = task.SourceName().qString();
      SCOPED_TRACE(source.toStdString());
      ASSERT_EQ(task.Status(), ETaskStatus::kDone);
      const QString output = OutputOf(task.SourceName(), target.extension);
      EXPECT_EQ(task.OutputFiles(), QStringList{output});
      EXPECT_EQ(Sox("soxi", {"-r", output}), Sox("soxi", {"-r", source}));
      EXPECT_EQ(Sox("soxi", {"-c", output}), Sox("soxi", {"-c", source}));
      EXPECT_EQ(Sox("soxi", {"-s", output}), Sox("soxi", {"-s", source}));
      if (target.type == kFileTypeFlac) {
        const QByteArray expected = Samples(source);
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_TRUE(Samples(output) == expected) << "a lossless output keeps every sample";
      } else {
        EXPECT_EQ(Sox("soxi", {"-b", output}), "16");
      }
    }
  }
  EXPECT_EQ(TDocManager::Instance().FindDocument(files.first()), nullptr)
      << "the documents opened for the batch are closed again";
}

TEST_F(BatchConversion, ASourceThatCannotBeReadFailsAloneAndWritesNothing)
{
  const TFileName good = MakeWave("good.wav", 44100, 2, 16);
  const TFileName broken(sources + "/broken.wav");
  ASSERT_TRUE(TTestEnvironment::WriteFile(broken.qString(), QByteArray("RIFF....WAVEjunk and nothing more")));
  const TFileName last = MakeWave("last.wav", 48000, 1, 24);
  SetFormat(kFileTypeFlac, 0);
  ASSERT_TRUE(list.AddFiles({good, broken, last}, false));
  manager.StartPauseContinue();
  ASSERT_TRUE(WaitIdle());
  ASSERT_EQ(list.TaskCount(), 3);
  EXPECT_EQ(list.TaskAt(0)->SourceName(), broken);
  EXPECT_EQ(list.TaskAt(0)->Status(), ETaskStatus::kError);
  EXPECT_EQ(list.TaskAt(1)->Status(), ETaskStatus::kDone);
  EXPECT_EQ(list.TaskAt(2)->Status(), ETaskStatus::kDone);
  EXPECT_EQ(OutputFolderEntries(), (QStringList{"good.flac", "last.flac"}));
}

// What refuses a run before anything is written: names used twice, an
// output that is its own source, a destination that cannot be made.
TEST_F(BatchConversion, OutputNamesThatClashOrReplaceTheirSourceRefuseTheRun)
{
  QSignalSpy refused(&manager, &TBatchConversionTaskManager::SignalOutputNamesRefused);
  QSignalSpy invalid(&manager, &TBatchConversionTaskManager::SignalInvalidDestination);
  QDir(sources).mkpath("one");
  QDir(sources).mkpath("two");
  const TFileName first = MakeWave("one/Take 1.wav", 44100, 1, 16);
  const TFileName second = MakeWave("two/Take 1.wav", 44100, 2, 16);
  SetFormat(kFileTypeFlac, 0);
  ASSERT_TRUE(list.AddFiles({first, second}, false));
  manager.StartPauseContinue();
  ASSERT_TRUE(WaitIdle());
  ASSERT_EQ(refused.count(), 1);
  EXPECT_TRUE(refused.at(0).at(0).toString().contains("Take 1.flac"))
      << refused.at(0).at(0).toString().toStdString();
  EXPECT_EQ(list.TaskAt(0)->Status(), ETaskStatus::kWaiting);
  EXPECT_EQ(list.TaskAt(1)->Status(), ETaskStatus::kWaiting);
  EXPECT_TRUE(OutputFolderEntries().isEmpty());

  // Into the sources' own folder in their own format.
  list.RemoveRow(1, false);
  SetFormat(kFileTypeWave, 0);
  supplier.folder = TFileName(sources + "/one/");
  const QByteArray before = Samples(first.qString());
  manager.StartPauseContinue();
  ASSERT_TRUE(WaitIdle());
  ASSERT_EQ(refused.count(), 2);
  EXPECT_TRUE(refused.at(1).at(0).toString().contains("would replace"))
      << refused.at(1).at(0).toString().toStdString();
  EXPECT_EQ(list.TaskAt(0)->Status(), ETaskStatus::kWaiting);
  EXPECT_EQ(Samples(first.qString()), before);

  // A folder under a file cannot be made.
  supplier.folder = TFileName(first.qString() + "/below a file/");
  manager.StartPauseContinue();
  EXPECT_EQ(manager.State(), ETaskManagerState::kIdle);
  EXPECT_EQ(invalid.count(), 1);
  EXPECT_TRUE(messages->Unexpected().isEmpty()) << messages->Unexpected().join('\n').toStdString();
}

TEST_F(BatchConversion, ACancelDuringAConversionLeavesTheTaskWaitingAndNoOutput)
{
  // Long enough to be cancelled at its first progress report.
  const TFileName source = MakeWave("long.wav", 48000, 2, 24, 60);
  SetFormat(kFileTypeFlac, 0);
  ASSERT_TRUE(list.AddFiles({source}, false));
  manager.StartPauseContinue();
  ASSERT_TRUE(WaitFor(
      [&] { return list.TaskAt(0)->Progress() > 0.05f || manager.State() == ETaskManagerState::kIdle; }));
  ASSERT_EQ(list.TaskAt(0)->Status(), ETaskStatus::kRunning) << "the conversion ended before the cancel";
  EXPECT_FALSE(OutputFolderEntries().isEmpty()) << "the output is being written";
  manager.Cancel();
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(list.TaskAt(0)->Status(), ETaskStatus::kWaiting);
  EXPECT_TRUE(OutputFolderEntries().isEmpty()) << OutputFolderEntries().join(", ").toStdString();
  EXPECT_EQ(TDocManager::Instance().FindDocument(source), nullptr) << "the document is released and closed";

  // Another run converts it.
  manager.StartPauseContinue();
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(list.TaskAt(0)->Status(), ETaskStatus::kDone);
  EXPECT_EQ(OutputFolderEntries(), QStringList{"long.flac"});
}

// The files of a batch are converted side by side, one per processor the
// process may use: bound to two, two run at once, never more.
TEST_F(BatchConversion, AsManyConversionsRunAtOnceAsTheProcessHasProcessors)
{
  cpu_set_t allowed;
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  if (CPU_COUNT(&allowed) < 2)
    GTEST_SKIP() << "two processors to run on";
  cpu_set_t two;
  CPU_ZERO(&two);
  for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&two) < 2; ++cpu)
    if (CPU_ISSET(cpu, &allowed))
      CPU_SET(cpu, &two);
  ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);
  const auto restore = qScopeGuard([&] { sched_setaffinity(0, sizeof allowed, &allowed); });
  TFileNameList files;
  for (int i = 0; i < 6; ++i)
    files.append(MakeWave(QStringLiteral("take %1.wav").arg(i), 44100, 2, 16, 4));
  SetFormat(kFileTypeFlac, 0);
  ASSERT_TRUE(list.AddFiles(files, false));
  int most = 0;
  manager.StartPauseContinue();
  ASSERT_TRUE(WaitFor([&] {
    most = std::max(most, list.RunningCount());
    return manager.State() == ETaskManagerState::kIdle;
  }));
  EXPECT_EQ(most, 2);
  for (int row = 0; row < list.TaskCount(); ++row)
    EXPECT_EQ(list.TaskAt(row)->Status(), ETaskStatus::kDone) << row;
  EXPECT_EQ(OutputFolderEntries().size(), 6);
}

// A pool with no thread free refuses the task, which waits and is offered
// again: the run does not stall.
TEST_F(BatchConversion, ATaskThePoolRefusesIsStartedOnceThePoolTakesIt)
{
  const TFileName source = MakeWave("later.wav", 44100, 2, 16);
  SetFormat(kFileTypeFlac, 0);
  ASSERT_TRUE(list.AddFiles({source}, false));
  QThreadPool& pool = *QThreadPool::globalInstance();
  const int threads = pool.maxThreadCount();
  pool.setMaxThreadCount(1);
  // Shared with the runnable, which may still be leaving when the test ends.
  const auto busy = std::make_shared<std::atomic<bool>>(true);
  const auto occupied = std::make_shared<std::atomic<bool>>(false);
  pool.start(QRunnable::create([busy, occupied] {
    *occupied = true;
    while (*busy)
      QThread::msleep(1);
  }));
  ASSERT_TRUE(WaitFor([&] { return occupied->load(); }));
  manager.StartPauseContinue();
  EXPECT_EQ(manager.State(), ETaskManagerState::kRunning);
  EXPECT_EQ(list.TaskAt(0)->Status(), ETaskStatus::kWaiting);
  EXPECT_EQ(TDocManager::Instance().FindDocument(source), nullptr) << "the refused task's document is closed";
  // Long enough for a few offers more.
  EXPECT_FALSE(WaitFor([&] { return manager.State() == ETaskManagerState::kIdle; }, 300));
  *busy = false;
  pool.setMaxThreadCount(threads);
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(list.TaskAt(0)->Status(), ETaskStatus::kDone);
  EXPECT_EQ(OutputFolderEntries(), QStringList{"later.flac"});
}

// The formats whose extensions the names know, and FLAC as the output.
class ConversionOutputNames : public testing::Test
{
protected:
  void SetUp() override
  {
    InstallBatchFormats();
    flac.ResetToType(kFileTypeFlac);
    flac.RefreshFormatInfo();
  }
  void TearDown() override { DeleteFioFormats(); }

  TAudioFileFormatConfig flac;
};

TEST_F(ConversionOutputNames, TheTitleTakesTheFormatsExtensionInTheFolder)
{
  struct TCase
  {
    const char* folder;
    const char* source;
    const char* output;
  };
  for (const TCase c : {TCase{"/out/", "/in/Take 1.aif", "/out/Take 1.flac"},
                        TCase{"/out", "/in/Take 1.WAV", "/out/Take 1.flac"},
                        TCase{"/out/", "/in/Take.1.wav", "/out/Take.1.flac"},
                        TCase{"/out/", "/in/Take.flac", "/out/Take.flac"}})
    EXPECT_EQ(ConversionOutputName(TFileName(c.folder), TFileName(c.source), flac).qString(),
              QString::fromUtf8(c.output));
}

// A scheme numbers the outputs from the source's place in the batch and
// takes each source's variables; what a value brings never leaves the
// folder nor hides the file.
TEST_F(ConversionOutputNames, TheSchemeNamesEachOutputFromItsSourceAndStaysInTheFolder)
{
  auto scheme = [](QList<TNamingToken> tokens, const char* separator = "-", int digits = 0) {
    TNamingSchemeConfig made;
    made.tokens = std::move(tokens);
    made.separator = QString::fromUtf8(separator);
    made.digits = digits;
    return made;
  };
  const TNamingToken name{TNamingToken::kUnchangedName, {}, 0};
  const TNamingToken number{TNamingToken::kNumber, {}, 0};
  auto text = [](const char* value) {
    return TNamingToken{TNamingToken::kText, QString::fromUtf8(value), 0};
  };
  struct TCase
  {
    TNamingSchemeConfig scheme;
    int index;
    const char* output;
  };
  const TCase cases[] = {
      {TNamingSchemeConfig(), 7, "/out/Take 1.flac"},
      {scheme({number, name}), 4, "/out/5-Take 1.flac"},
      {scheme({number, name}, " ", 3), 0, "/out/001 Take 1.flac"},
      {scheme({name, text("@SrceEnclosingFolder@ @SrceExt@")}, " - "), 0, "/out/Take 1 - session wav.flac"},
      // An unknown code stays as typed; a text of separators and dots is no
      // way out of the folder.
      {scheme({name, text("@NoSuchCode@")}), 0, "/out/Take 1-@NoSuchCode@.flac"},
      {scheme({text("../../@SrceName@")}), 0, "/out/-..-Take 1.flac"},
      {scheme({text("...")}), 0, "/out/Take 1.flac"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(
        ConversionOutputName(TFileName("/out/"), TFileName("/in/session/Take 1.wav"), flac, c.scheme, c.index)
            .qString()
            .toStdString(),
        c.output);
}

} // namespace
