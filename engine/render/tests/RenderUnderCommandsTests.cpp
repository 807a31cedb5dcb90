// A rendering that receives commands while it runs writes the same samples
// as one left alone: a command waits until the block in hand has run through
// the whole chain, so no block is read by the input and lost on its way to
// the output.
#include "engine/render/tests/RenderFixture.h"

#include <QFileInfo>

#include <atomic>
#include <thread>

namespace {

TRenderJob WaveJob(TWave& document, const QString& folder, const QString& title)
{
  TRenderOptions options;
  options.single = RenderFixture::Preset(kFileTypeWave, 16);
  options.folder = TFileName(folder);
  options.fileTitle = title;
  TRenderRequest request;
  TResult<TRenderJob> job = PrepareAudioFileRender(request, document, options);
  EXPECT_TRUE(job) << job.Error().text.toStdString();
  return job ? job.Value() : TRenderJob();
}

} // namespace

using RenderUnderCommands = RenderFixture;

TEST_F(RenderUnderCommands, CommandsSentMidRenderLeaveTheFileSampleIdentical)
{
  if (!Have("sox"))
    GTEST_SKIP() << "sox judges the renders";
  // Long enough that the commander reaches the queue while it renders, on
  // a busy machine too.
  const frame_t frames = 1600 * 2048 + 333;
  for (int channels : {1, 2, 6}) {
    SCOPED_TRACE(testing::Message() << channels << " channels");
    std::unique_ptr<TWave> document = MakeDocument(channels, frames);
    const QString quietTitle = QStringLiteral("quiet-%1").arg(channels);
    TRenderJob quiet = WaveJob(*document, m_folder.path(), quietTitle);
    ASSERT_TRUE(quiet);
    ASSERT_TRUE(Run(quiet));

    const QString commandedTitle = QStringLiteral("commanded-%1").arg(channels);
    TRenderJob commanded = WaveJob(*document, m_folder.path(), commandedTitle);
    ASSERT_TRUE(commanded);
    // Another thread commands the queue as fast as it can, so that most
    // commands arrive in the middle of a block; a context without an object
    // changes nothing of what it renders.
    std::atomic<bool> done{false};
    std::atomic<int> queueId{0};
    std::atomic<int> sent{0};
    std::thread commander([&] {
      while (!done.load()) {
        const int id = queueId.load();
        if (id == 0) {
          std::this_thread::yield();
          continue;
        }
        if (m_engine.CommandToQueue(id, TAudioEngine::kCommandContext) != 0)
          sent.fetch_add(1);
      }
    });
    const TStatus result = Run(commanded, [&] { queueId = commanded->queueId; });
    done = true;
    commander.join();
    ASSERT_TRUE(result) << result.Error().text.toStdString();
    EXPECT_GT(sent.load(), 10) << "commands reached the queue while it rendered";

    const std::vector<int16_t> expected = SoxSamples(m_folder.filePath(quietTitle + ".wav"));
    const std::vector<int16_t> got = SoxSamples(m_folder.filePath(commandedTitle + ".wav"));
    ASSERT_EQ(expected.size(), size_t(frames * channels));
    ASSERT_EQ(got.size(), expected.size()) << "frames lost to the commands";
    size_t wrong = 0;
    for (size_t i = 0; i < got.size(); ++i)
      wrong += got[i] != expected[i];
    EXPECT_EQ(wrong, 0u) << "samples differ from the render without commands";
  }
}
