// A file output task that cannot write its file keeps the cause and answers
// it from Finish, told of the named output; it shows nothing itself, and
// the name keeps what it held.
#include "foundation/testkit/TFileSizeLimit.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TMessageBox.h"
#include "model/audio/TSampleFormat.h"
#include "model/document/TFileOutputTask.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cmath>
#include <vector>

namespace {

struct TOutputCase
{
  const char* name;
  int channels;
  qint32 format; // of the written file
};

// Frames take 2, 6 and 24 bytes, so even the smallest output, about 90,000 bytes, far exceeds the
// 16 KiB limit set in the full-disk test.
const TOutputCase kOutputs[] = {
    {"mono 16-bit", 1, kFormatInt16LE},
    {"stereo 24-bit", 2, kFormatInt24LE},
    {"six-channel float", 6, kFormatFloat32LE},
};

// Writes a second of a sine per channel in blocks; answers whether every
// block was taken.
bool WriteSecond(TFileOutputTask& task, int channels)
{
  constexpr int kBlock = 4096;
  // The buffers get their full size before their addresses are taken and are then only overwritten
  // in place, so the pointers stay valid for every block.
  std::vector<std::vector<float>> buffers(static_cast<size_t>(channels), std::vector<float>(kBlock));
  std::vector<const float*> pointers;
  for (int c = 0; c < channels; ++c)
    pointers.push_back(buffers[size_t(c)].data());
  // Blocks are always whole: the eleventh starts at frame 40,960, and a run that succeeds hands
  // over 45,056 frames, not 44,100.
  for (int done = 0; done < 44100; done += kBlock) {
    for (int c = 0; c < channels; ++c)
      for (int i = 0; i < kBlock; ++i)
        buffers[size_t(c)][size_t(i)] = float(0.5 * std::sin((done + i) * 0.01 * (c + 1)));
    // The refusal may come later than the block that overran the limit, because a task of known
    // length gathers blocks before writing them. The caller can thus rely only on some block being
    // refused.
    if (!task.Write(pointers.data(), kBlock))
      return false;
  }
  return true;
}

} // namespace

TEST(FileOutputTaskFailures, AFullDiskIsAnsweredByFinishAndTheNameKeepsItsFile)
{
  InstallAudioFormats();
  for (const TOutputCase& c : kOutputs) {
    SCOPED_TRACE(c.name);
    // Catches message boxes for the whole case, so that the check near the end can prove that none
    // was shown.
    TScopedScriptedMessages messages;
    const QString folder = TTestEnvironment::NewFolder("output-task-full");
    const QString path = folder + "/render.wav";
    // The name is taken before the task opens; only so can the test tell an untouched file from
    // one that was replaced or removed.
    ASSERT_TRUE(TTestEnvironment::WriteFile(path, "the old file"));
    const TSamplePattern blocks(kFormatFloat32LE, c.channels, true, 44100);
    const TAudioFileFormatConfig preset(TSamplePattern(c.format, c.channels, true, 44100), false);
    TFileOutputTask task(false, blocks, preset, "render", nullptr, 0, 44099, 44100, TFileName(path), nullptr,
                         0);
    {
      // The limit ends with this block, before Finish is called. Finish could write again by then,
      // so its failure must come from the cause kept during Write.
      TFileSizeLimit limit(16 * 1024);
      ASSERT_TRUE(limit.IsApplied());
      EXPECT_FALSE(WriteSecond(task, c.channels));
    }
    ASSERT_TRUE(task.HasFailed());
    const TStatus finished = task.Finish(true, nullptr, false);
    ASSERT_FALSE(finished);
    const QString& text = finished.Error().text;
    EXPECT_TRUE(text.contains("\"" + path + "\"")) << text.toStdString();
    // The error must speak of the output the caller asked for, with no trace of a working name
    // that means nothing to the user.
    EXPECT_FALSE(text.contains(".sonmira-")) << text.toStdString();
    EXPECT_TRUE(finished.Error().IsDiskFull()) << text.toStdString();
    // Finish passes on the kept error unchanged, so both ways of asking give the same text.
    EXPECT_EQ(text, task.WriteError().text);
    EXPECT_EQ(TTestEnvironment::ReadFile(path), "the old file");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"render.wav"})
        << "nothing is left beside it";
    EXPECT_TRUE(messages->Shown().isEmpty()) << messages->Shown().join("|").toStdString();
    EXPECT_FALSE(task.Finish(true, nullptr, false)) << "a task finishes once";
  }
}

// Without a failure, a discarded output goes and the discard succeeds; a
// committed one takes its name.
TEST(FileOutputTaskFailures, ADiscardSucceedsAndLeavesNothing)
{
  InstallAudioFormats();
  const QString folder = TTestEnvironment::NewFolder("output-task-discard");
  const QString path = folder + "/render.wav";
  const TSamplePattern blocks(kFormatFloat32LE, 2, true, 44100);
  const TAudioFileFormatConfig preset(TSamplePattern(kFormatInt16LE, 2, true, 44100), false);
  {
    // The inner scope destroys the task before the folder is listed, so the listing shows what
    // remains once nothing holds the file any more.
    TFileOutputTask task(false, blocks, preset, "render", nullptr, 0, 44099, 44100, TFileName(path), nullptr,
                         0);
    ASSERT_TRUE(WriteSecond(task, 2));
    // The first argument decides between keeping and dropping the output. Dropping it is no
    // failure, although nothing is left under the name.
    EXPECT_TRUE(task.Finish(false, nullptr, true));
  }
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
  {
    // The same path is used again, which also shows that the discarded task left nothing in the
    // way of a new one.
    TFileOutputTask task(false, blocks, preset, "render", nullptr, 0, 44099, 44100, TFileName(path), nullptr,
                         0);
    ASSERT_TRUE(WriteSecond(task, 2));
    const TStatus finished = task.Finish(true, nullptr, false);
    EXPECT_TRUE(finished) << finished.Error().text.toStdString();
  }
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"render.wav"});
}
