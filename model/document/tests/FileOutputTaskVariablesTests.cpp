// The context of the variables of a written file's tags: made when the file
// output task opens, for the file's name, holding the CD data and the source
// its caller gives, which the tags written at opening already read.
#include "foundation/testkit/TTestEnvironment.h"
#include "foundation/variables/TContextualVariableSet.h"
#include "model/audio/TSampleFormat.h"
#include "model/document/TFileOutputTask.h"
#include "model/document/tests/OutsideToolTags.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/RiffMetadata.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QStandardPaths>

TEST(FileOutputTaskVariables, TheFilesTagsReadTheCdDataAndTheSourceItWasMadeWith)
{
  InstallAudioFormats();
  const QString path = TTestEnvironment::NewFolder("output-task-variables") + "/track.wav";
  const TSamplePattern blocks(kFormatFloat32LE, 2, false, 44100);
  TAudioFileFormatConfig preset(TSamplePattern(kFormatInt16LE, 2, true, 44100), false);
  preset.SetMetadataMode(2);
  // The title mixes variables of both origins, the CD track and the source file, so a single tag
  // shows whether each reached the context. It expands to "Second 02 of session.wav".
  const QMap<QByteArray, QByteArray> info{{"INAM", "@CdTrackTitle@ @TrackIndex0X@ of @SrceName@.@SrceExt@"}};
  preset.SetMetadata(RiffMetadata::BuildChunk(RiffMetadata::ChunksFromMap(info), "LIST", "INFO"));

  TOutputTextVariables variables;
  // The index counts from 0 while the tag counts from 1 with two digits: index 1 is written as 02.
  variables.cd.trackIndex = 1;
  variables.cd.trackCount = 12;
  variables.cd.isrc = "DEA120000002";
  variables.cd.trackTitle = QStringLiteral("Second");
  variables.sourceFileName = QStringLiteral("/music/album/session.wav");
  TFileOutputTask task(false, blocks, preset, "render", nullptr, 0, 99, 100, TFileName(path), nullptr, 0,
                       variables);
  // Changed only after the task is made. If the task referred to the caller's object, the index
  // below would read 2 and a tag expanded from now on would say 03.
  variables.cd.trackIndex = 2;
  const TContextualVariableSet& held = task.TextVariables();
  EXPECT_EQ(held.GetCdTrack().trackIndex, 1) << "a copy is kept";
  EXPECT_EQ(held.GetCdTrack().isrc, QByteArray("DEA120000002"));
  EXPECT_EQ(held.SourceFileName(), "/music/album/session.wav");

  // One buffer serves both channels, and its 100 frames fill the declared range 0 to 99 exactly;
  // the samples themselves are not checked.
  const std::vector<float> silence(100, 0.0f);
  const float* channels[] = {silence.data(), silence.data()};
  ASSERT_TRUE(task.Write(channels, 100));
  const TStatus finished = task.Finish(true, nullptr, false);
  ASSERT_TRUE(finished) << finished.Error().text.toStdString();
  ASSERT_TRUE(QFile::exists(path));
  // The skip comes after the checks that need no tool, so those still count on a machine without
  // ffprobe; only the written tag goes unjudged there.
  if (QStandardPaths::findExecutable("ffprobe").isEmpty())
    GTEST_SKIP() << "ffprobe judges the tags";
  // An independent reader reports INAM as the title, which proves that the expanded text is in the
  // file and not merely in the task's context.
  EXPECT_EQ(OutsideToolTags::FfprobeTags(path).value("title"), "Second 02 of session.wav");
}
