// The context of the variables of a written file's tags: made when the file
// output task opens, for the file's name, holding the CD data its caller
// gives.
#include "foundation/testkit/TTestEnvironment.h"
#include "foundation/variables/TContextualVariableSet.h"
#include "model/audio/TSampleFormat.h"
#include "model/document/TFileOutputTask.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <gtest/gtest.h>

#include <QFile>

TEST(FileOutputTaskVariables, TheFilesContextHoldsTheCdDataItWasGivenAndKeepsItsOwnCopy)
{
  InstallAudioFormats();
  const QString path = TTestEnvironment::NewFolder("output-task-variables") + "/track.wav";
  const TSamplePattern blocks(kFormatFloat32LE, 2, false, 44100);
  const TAudioFileFormatConfig preset(TSamplePattern(kFormatInt16LE, 2, true, 44100), false);
  TFileOutputTask task(false, blocks, preset, "render", nullptr, 0, 99, 100, TFileName(path), nullptr, 0);
  EXPECT_TRUE(task.TextVariables().GetCdTrack().IsEmpty()) << "nothing given, nothing known";

  TCdTrackVariables cd;
  cd.trackIndex = 1;
  cd.trackCount = 3;
  cd.isrc = "DEA120000002";
  cd.upcEan = "4006381333931";
  cd.trackCdText.texts[kCdTextTitle] = QStringLiteral("Second");
  task.SetCdVariables(cd);
  cd.trackIndex = 2;

  const TCdTrackVariables& held = task.TextVariables().GetCdTrack();
  EXPECT_EQ(held.trackIndex, 1);
  EXPECT_EQ(held.trackCount, 3);
  EXPECT_EQ(held.isrc, QByteArray("DEA120000002"));
  EXPECT_EQ(held.upcEan, QByteArray("4006381333931"));
  EXPECT_EQ(held.trackCdText.texts[kCdTextTitle], QStringLiteral("Second"));

  const std::vector<float> silence(100, 0.0f);
  const float* channels[] = {silence.data(), silence.data()};
  ASSERT_TRUE(task.Write(channels, 100));
  const TStatus finished = task.Finish(true, nullptr, false);
  ASSERT_TRUE(finished) << finished.Error().text.toStdString();
  EXPECT_TRUE(QFile::exists(path));
}
