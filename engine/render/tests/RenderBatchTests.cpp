// Several documents rendered one after the other: each through the same
// start as one document, a failure kept under the document's name while
// the others are written, a stop that starts nothing more; and the titles
// made distinct so that no two outputs share a name.
#include "engine/render/TRenderBatch.h"
#include "engine/render/tests/RenderFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using RenderBatch = RenderFixture;

// Runs the batch to its end (two minutes at most).
void RunBatch(TRenderBatch& batch)
{
  bool finished = false;
  QObject::connect(&batch, &TRenderBatch::Finished, [&finished] { finished = true; });
  batch.Start();
  QElapsedTimer timer;
  timer.start();
  while (!finished && timer.elapsed() < 120000) {
    QCoreApplication::processEvents();
    QThread::msleep(1);
  }
  ASSERT_TRUE(finished) << "the batch ended";
  // The last queue goes and its end reaches its document.
  GetAudioEngine()->KillAllQueues();
  QCoreApplication::processEvents();
}

} // namespace

TEST_F(RenderBatch, EachDocumentIsWrittenAndAFailureIsNamedWhileTheOthersComplete)
{
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // A folder under a plain file cannot be made, whoever runs the test.
  const QString blocker = folder.filePath("blocker");
  QFile plain(blocker);
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();

  std::unique_ptr<TWave> first = MakeDocument(2, 4410);
  std::unique_ptr<TWave> second = MakeDocument(1, 2205);
  std::unique_ptr<TWave> third = MakeDocument(2, 1000);
  std::unique_ptr<TWave> closed = MakeDocument(1, 100);
  QPointer<TAudioObject> gone = closed.get();
  closed.reset();
  TRenderOptions blocked = WaveOptions(folder, "second");
  blocked.folder = TFileName(blocker + "/out");
  TRenderBatch batch({{first.get(), WaveOptions(folder, "first")},
                      {second.get(), blocked},
                      {gone, WaveOptions(folder, "gone")},
                      {third.get(), WaveOptions(folder, "third")}});
  std::vector<int> started;
  QObject::connect(&batch, &TRenderBatch::DocumentStarted, [&](int index, const TRenderJob& job) {
    started.push_back(index);
    EXPECT_TRUE(job);
    EXPECT_EQ(batch.RunningJob(), job) << "one at a time";
  });
  RunBatch(batch);
  ASSERT_EQ(batch.Outcomes().size(), 4u);
  EXPECT_FALSE(batch.WasStopped());
  EXPECT_EQ(batch.SucceededCount(), 2);

  const TRenderBatch::TOutcome& one = batch.Outcomes()[0];
  EXPECT_TRUE(one.succeeded && one.done);
  ASSERT_EQ(one.written.size(), 1);
  EXPECT_EQ(one.written[0].qString(), folder.filePath("first.wav"));
  EXPECT_EQ(SoxChannels(folder.filePath("first.wav"), 2).at(1).size(), 4410u) << "the whole file";

  const TRenderBatch::TOutcome& refused = batch.Outcomes()[1];
  EXPECT_TRUE(refused.done);
  EXPECT_FALSE(refused.succeeded);
  EXPECT_EQ(refused.name, second->GetTitle()) << "named by its document";
  EXPECT_TRUE(refused.error.text.contains(blocker))
      << "the file it could not make: " << refused.error.text.toStdString();
  EXPECT_TRUE(refused.written.isEmpty());

  EXPECT_FALSE(batch.Outcomes()[2].succeeded);
  EXPECT_EQ(batch.Outcomes()[2].error.text, "The file was closed.");

  const TRenderBatch::TOutcome& last = batch.Outcomes()[3];
  EXPECT_TRUE(last.succeeded) << last.error.text.toStdString();
  EXPECT_TRUE(QFileInfo::exists(folder.filePath("third.wav")));
  EXPECT_EQ(SoxChannels(folder.filePath("third.wav"), 2).at(0).size(), 1000u);
  EXPECT_FALSE(second->IsBeingProcessed());
  EXPECT_GE(started.size(), 2u);
  EXPECT_EQ(started.front(), 0);
  EXPECT_EQ(started.back(), 3);
}

TEST_F(RenderBatch, AStopEndsTheRunningRenderingAndStartsNoOther)
{
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // Long enough that the stop comes while it runs.
  std::unique_ptr<TWave> first = MakeDocument(2, 44100 * 120);
  std::unique_ptr<TWave> second = MakeDocument(2, 4410);
  TRenderBatch batch(
      {{first.get(), WaveOptions(folder, "first")}, {second.get(), WaveOptions(folder, "second")}});
  QObject::connect(&batch, &TRenderBatch::DocumentStarted, [&batch](int index, const TRenderJob&) {
    if (index == 0)
      batch.Stop();
  });
  RunBatch(batch);
  EXPECT_TRUE(batch.WasStopped());
  EXPECT_EQ(batch.SucceededCount(), 0);
  EXPECT_FALSE(batch.Outcomes()[1].done) << "never started";
  EXPECT_FALSE(QFileInfo::exists(folder.filePath("second.wav")));
  EXPECT_FALSE(QFileInfo::exists(folder.filePath("first.wav"))) << "a stopped rendering leaves no file";
}

TEST_F(RenderBatch, AStopWhileTheNextStartAsksEndsItThereAndTheBatchOnce)
{
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  std::unique_ptr<TWave> first = MakeDocument(1, 2000);
  std::unique_ptr<TWave> second = MakeDocument(1, 44100 * 60);
  std::unique_ptr<TWave> third = MakeDocument(1, 2000);
  TRenderBatch* running = nullptr;
  // The user stops the batch while the second start's question is open,
  // then answers it.
  TRenderBatch batch({{first.get(), WaveOptions(folder, "first")},
                      {second.get(), WaveOptions(folder, "second")},
                      {third.get(), WaveOptions(folder, "third")}},
                     [&](TAudioObject& document, const TRenderOptions&) {
                       if (&document == second.get())
                         running->Stop();
                       return true;
                     });
  running = &batch;
  int finished = 0;
  QObject::connect(&batch, &TRenderBatch::Finished, [&finished] { ++finished; });
  RunBatch(batch);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(batch.WasStopped());
  EXPECT_TRUE(batch.Outcomes()[0].succeeded);
  EXPECT_FALSE(batch.Outcomes()[1].succeeded);
  EXPECT_FALSE(batch.Outcomes()[2].done) << "never started";
  EXPECT_FALSE(QFileInfo::exists(folder.filePath("second.wav")));
  EXPECT_FALSE(QFileInfo::exists(folder.filePath("third.wav")));
}

TEST(RenderBatchTitles, TitlesAreMadeDistinctWithoutTakingAnotherTitlesName)
{
  const struct
  {
    QStringList titles;
    QStringList distinct;
  } cases[] = {
      {{"a", "b"}, {"a", "b"}},
      {{"take", "take", "take"}, {"take", "take 2", "take 3"}},
      {{"Take", "take"}, {"Take", "take 2"}},   // one name where letter case is ignored
      {{"a", "a", "a 2"}, {"a", "a 3", "a 2"}}, // "a 2" is the third one's own
      {{"a 2", "a", "a"}, {"a 2", "a", "a 3"}},
      {{}, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DistinctTitles(c.titles), c.distinct) << c.titles.join('|').toStdString();
}
