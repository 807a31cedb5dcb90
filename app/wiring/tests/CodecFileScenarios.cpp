// Files of the codecs as a user opens them from the command line: FLAC and
// WavPack files of six and eight channels open as documents of every
// channel, and a file its format does not read is refused with a message
// that names the file, and opens nothing.
#include "app/shell/TSonmiraApplication.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "gui/appkit/ModalRunner.h"
#include "model/document/TWave.h"
#include "model/document/tests/WaveTestAudio.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>

using namespace TRunningProgram;

namespace {

// Runs an outside encoder to its end. A program that cannot start, or that runs longer than 60
// seconds, makes waitForFinished return false, so the exit code is not consulted. A failure is
// recorded here with the tool's error output, which marks the calling test as failed even where
// the caller merely leaves the file out.
bool RunTool(const QString& program, const QStringList& arguments)
{
  QProcess process;
  process.start(program, arguments);
  const bool done = process.waitForFinished(60000) && process.exitCode() == 0;
  EXPECT_TRUE(done) << program.toStdString() << ": " << process.readAllStandardError().toStdString();
  return done;
}

// Asked before RunTool, so that an encoder absent from the search path leads to a skip and not to
// a failure.
bool Have(const char* program)
{
  return !QStandardPaths::findExecutable(QLatin1String(program)).isEmpty();
}

} // namespace

TEST(CodecFiles, SixAndEightChannelFilesOfTheOutsideEncodersOpenWithEveryChannel)
{
  const QString folder = NewFolder("codec-channels");
  for (int channels : {6, 8}) {
    const QString wave = folder + QString("/tones-%1.wav").arg(channels);
    ASSERT_TRUE(MakeToneFile(wave, channels, "-b 24 -e signed-integer", 0.5));
    // The samples of the source file are the reference for both encoders, interleaved by channel.
    const std::vector<float> expected = SoxSamples(wave);
    QStringList made;
    if (Have("flac") && RunTool("flac", {"-s", "-f", "--channel-map=none", "-o",
                                         folder + QString("/take-%1.flac").arg(channels), wave}))
      made << folder + QString("/take-%1.flac").arg(channels);
    if (Have("wavpack") &&
        RunTool("wavpack", {"-q", "-y", wave, "-o", folder + QString("/take-%1.wv").arg(channels)}))
      made << folder + QString("/take-%1.wv").arg(channels);
    for (const QString& path : made) {
      SCOPED_TRACE(path.toStdString());
      TWave* document = OpenFiles({path});
      ASSERT_TRUE(document);
      EXPECT_EQ(document->GetChannelCount(), channels);
      const WaveTestAudio::TChannels read = WaveTestAudio::ReadChannels(*document);
      ASSERT_EQ(int(read.size()), channels);
      size_t wrong = 0;
      // Sample i belongs to channel i % channels at frame i / channels: with six channels, sample
      // 13 is frame 2 of channel 1. The tolerance spans about eight steps of 24-bit audio
      // (1/8388608 each). Counting the mismatches gives one failure per file instead of one per
      // sample.
      for (size_t i = 0; i < expected.size(); ++i)
        wrong += std::abs(read[i % size_t(channels)][i / size_t(channels)] - expected[i]) > 1e-6f;
      EXPECT_EQ(wrong, 0u) << "every sample of every channel";
      CloseAllDocuments();
    }
  }
}

TEST(CodecFiles, AFileItsFormatDoesNotReadIsRefusedWithItsName)
{
  if (!Have("flac"))
    GTEST_SKIP() << "flac makes the file";
  const QString folder = NewFolder("codec-refusal");
  const QString wave = folder + "/deep.wav";
  // The depth decides the case: the test above opens 24-bit files, while the FLAC file made from
  // this 32-bit one is refused.
  ASSERT_TRUE(MakeToneFile(wave, 2, "-b 32 -e signed-integer", 0.5));
  const QString path = QFileInfo(folder + "/deep.flac").absoluteFilePath();
  ASSERT_TRUE(RunTool("flac", {"-s", "-f", "-o", path, wave}));

  QStringList messages;
  TScriptedModalRunner runner;
  // An ASSERT in here leaves just the lambda: for another kind of dialog messages stays empty and
  // the wait below runs out.
  runner.onDialog = [&](QDialog& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    ASSERT_TRUE(box) << "a message, not " << dialog.metaObject()->className();
    messages << box->text();
    QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
    EXPECT_TRUE(box->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/unreadable-variant-message.png"));
  };
  Application().AppendPendingCommandLine({path});
  // Queued, so the command line is processed from the event loop while RunUntil waits.
  QMetaObject::invokeMethod(&Application(), "_ProcessPendingCommandLine", Qt::QueuedConnection);
  EXPECT_TRUE(RunUntil([&] { return !messages.isEmpty(); }, 20)) << "the user is told";
  // Gives a second message time to appear, which the count below would catch.
  SettleEvents();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains("not currently supported")) << messages[0].toStdString();
  EXPECT_TRUE(messages[0].contains("deep.flac")) << messages[0].toStdString();
  // No active document, or one of another path, passes.
  const TWave* active = ActiveWave();
  EXPECT_FALSE(active && active->GetFileName().qString() == path) << "nothing is opened";
}
