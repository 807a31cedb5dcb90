// Drops of files, audio ranges and dragged documents, with and without a
// target file, over documents opened from generated Wave files.
#include "gui/waveview/DroppedAudio.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocMimeData.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TProject.h"
#include "gui/appkit/tests/TTestViews.h"
#include "gui/waveview/AudioRangeMimeData.h"
#include "model/audio/TAudioRegion.h"
#include "model/document/AudioClipboard.h"
#include "model/document/TWave.h"
#include "model/document/TWaveFactory.h"
#include "model/document/WaveDocumentHooks.h"
#include "model/document/tests/GeneratedWaveFiles.h"
#include "model/document/tests/WaveHookAnswers.h"
#include "model/formats/AudioFormats.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMimeData>
#include <QUrl>

using namespace WaveTestAudio;

namespace {

constexpr frame_t kFrames = 2000;

// Null when the file is not open, which the tests use to see that a file was closed again.
TWave* OpenDocumentOf(const TFileName& name)
{
  return qobject_cast<TWave*>(TDocManager::Instance().FindDocument(name));
}

std::unique_ptr<QMimeData> FileDrop(const TFileName& name)
{
  auto data = std::make_unique<QMimeData>();
  data->setUrls({QUrl::fromLocalFile(name.qString())});
  return data;
}

// The channels value goes into the region. In the tests below 1 takes the first channel, 2 the
// second and -1 both. The range is inclusive, so {0, 99} is 100 frames.
std::unique_ptr<QMimeData> RangeDrop(const TFileName& name, const TFrameRange& range, qint64 channels,
                                     bool wholeFile = false)
{
  auto data = std::make_unique<QMimeData>();
  BuildAudioRangeMimeData(data.get(), name, TAudioRegion("r", range, wholeFile, -1, channels));
  return data;
}

// Fixes the arguments that these tests do not vary. A null target asks for a new document, or for
// the file itself when the range is marked as the whole file.
bool Drop(const QMimeData& data, Qt::DropAction action, TWave* target, frame_t position = 0,
          bool keepSource = false)
{
  return InsertDroppedAudio(&data, action, target, 3, position, false, nullptr, false, keepSource,
                            TFilePlacement::DefaultValid());
}

class DroppedAudio : public ::testing::Test
{
protected:
  DroppedAudio()
  {
    // The formats must be there before the target file is opened on the next line.
    InstallAudioFormats();
    m_target = OpenGenerated(m_folder, "target.wav", 2, kFormatInt16LE, kFrames, DocumentSample);
  }
  ~DroppedAudio() override
  {
    ClearAudioClipboard();
    // The fixture owns the target, so it is released first; DeleteAllDocuments then cannot meet a
    // document that the fixture would delete again.
    m_target.reset();
    TDocManager::Instance().DeleteAllDocuments();
    TProject::Instance().EndProject();
  }

  // A file of the folder, not opened.
  TFileName File(const QString& name, int rate = 44100)
  {
    return WriteGenerated(m_folder, name, 2, kFormatInt16LE, kFrames, SourceSample, rate);
  }

  TScriptedMessages m_messages;
  TCleanup m_cleanup;
  // QTemporaryDir deletes its folder when it is destroyed. Members go after the destructor's body,
  // so the documents reading these files are closed by then.
  QTemporaryDir m_folder;
  TTestWaveEditorPreferences m_preferences;
  TWaveFactory m_factory;
  TTestViews m_views;
  std::unique_ptr<TWave> m_target;
};

} // namespace

TEST_F(DroppedAudio, ADroppedFileIsInsertedAndClosedUnlessItWasOpen)
{
  const TFileName name = File("dropped.wav");
  ASSERT_TRUE(Drop(*FileDrop(name), Qt::CopyAction, m_target.get(), 500));
  EXPECT_EQ(m_target->GetLength(), 2 * kFrames);
  // 2000 frames inserted at 500 are selected from 500 to 2499, the last one included.
  EXPECT_EQ(m_target->GetSelection(), TFrameRange(500, 500 + kFrames - 1));
  EXPECT_FALSE(OpenDocumentOf(name)) << "opened for the drop only";
  // The inserted audio stays readable once the file's document is gone.
  const TChannels dropped =
      ReadChannels(*OpenGenerated(m_folder, "same.wav", 2, kFormatInt16LE, kFrames, SourceSample));
  const TChannels target = ReadChannels(*m_target);
  // Both channels are compared with a file of the same content under another name, so the dropped
  // file need not be opened again for the check.
  for (size_t c = 0; c < 2; ++c)
    EXPECT_EQ(std::vector<float>(target[c].begin() + 500, target[c].begin() + 500 + kFrames), dropped[c]);

  // Moved out of a file opened only for the drop, the audio is copied: the
  // file keeps it.
  ASSERT_TRUE(m_target->UndoOperation());
  ASSERT_TRUE(Drop(*RangeDrop(name, {0, 99}, -1), Qt::MoveAction, m_target.get()));
  // The undo above has brought the target back to 2000 frames, so the 100 moved frames make 2100.
  EXPECT_EQ(m_target->GetLength(), kFrames + 100);
  EXPECT_FALSE(OpenDocumentOf(name));

  // Already open, it stays open.
  bool wasOpen = true;
  // Now the manager holds the document before the drop. The drop must use it and leave it open,
  // which the comparison of pointers below checks.
  TDocument* open = TDocManager::Instance()
                        .OpenDocument(&m_factory, name, nullptr, TDocManager::kHidden, false, 1, nullptr,
                                      TFilePlacement(), &wasOpen)
                        .ValueOr(nullptr);
  ASSERT_TRUE(open);
  ASSERT_TRUE(Drop(*FileDrop(name), Qt::CopyAction, m_target.get()));
  EXPECT_EQ(OpenDocumentOf(name), open);
}

TEST_F(DroppedAudio, DropsThatCarryNoAudioOrTheTargetItselfDoNothing)
{
  QMimeData text;
  text.setText("just words");
  QMimeData remote;
  remote.setUrls({QUrl("https://example.org/a.wav")});
  QMimeData notAudio;
  const QString textFile = m_folder.filePath("notes.txt");
  {
    // The inner block closes the file, so its content is on disk before the drop looks at it.
    QFile file(textFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not audio");
  }
  notAudio.setUrls({QUrl::fromLocalFile(textFile)});
  // The target can reach itself in two ways, as a dragged document and as the path of its own
  // file. Both must be refused.
  TDocMimeData itself(m_target.get());
  // Counted after the target is open and before any drop, so a file that a refused drop opened and
  // left open would show as a difference.
  const qsizetype documents = TDocManager::Instance().Documents().size();
  const auto ownFile = FileDrop(m_target->GetFileName());
  const auto missing = FileDrop(TFileName(m_folder.filePath("missing.wav")));
  // The casts give the list a single element type; without them the plain and the document mime
  // data would not deduce to one.
  for (const QMimeData* data :
       {static_cast<const QMimeData*>(&text), static_cast<const QMimeData*>(&remote),
        static_cast<const QMimeData*>(&notAudio), static_cast<const QMimeData*>(&itself),
        static_cast<const QMimeData*>(ownFile.get()), static_cast<const QMimeData*>(missing.get())}) {
    SCOPED_TRACE(data->formats().join(",").toStdString());
    EXPECT_FALSE(InsertDroppedAudio(data, Qt::CopyAction, m_target.get(), 3, 0, false, nullptr, false, false,
                                    TFilePlacement::DefaultValid()));
  }
  EXPECT_EQ(m_target->GetLength(), kFrames);
  // A refused drop must not leave an empty undo step either.
  EXPECT_EQ(m_target->GetNumUndoableOperations(), 0);
  EXPECT_EQ(TDocManager::Instance().Documents().size(), documents) << "nothing was opened";
}

TEST_F(DroppedAudio, ADeclinedSampleRateLeavesTheTargetAndClosesTheFile)
{
  const TFileName name = File("other-rate.wav", 48000);
  const TChannels before = ReadChannels(*m_target);
  // The answer must be scripted before the drop, which asks during the call. False declines the
  // question.
  m_messages.questions.Expect(TQuestion::EButtons::kYesNo, "different sample rate", false);
  EXPECT_FALSE(Drop(*FileDrop(name), Qt::CopyAction, m_target.get()));
  ExpectSameSamples(ReadChannels(*m_target), before);
  EXPECT_EQ(m_target->GetNumUndoableOperations(), 0);
  EXPECT_FALSE(OpenDocumentOf(name)) << "closed although nothing was done";
}

// A range dragged out of another open file moves exactly that range.
TEST_F(DroppedAudio, ARangeOfAnotherOpenFileIsMovedIntoTheTarget)
{
  const TFileName name = File("source.wav");
  TWave* source = qobject_cast<TWave*>(
      TDocManager::Instance()
          .OpenDocument(&m_factory, name, nullptr, TDocManager::kHidden, false, 1, nullptr, TFilePlacement())
          .ValueOr(nullptr));
  ASSERT_TRUE(source);
  // The document's own selection lies away from the dragged range of 100 to 199. The drop must
  // follow the range in the mime data, not this selection.
  source->SetSelection(1500, 1999, 3, false, true);
  // Read before the move, because the move takes frames out of this document.
  const TChannels from = ReadChannels(*source);
  auto data = std::make_unique<TDocMimeData>(source);
  BuildAudioRangeMimeData(data.get(), name, TAudioRegion("r", {100, 199}, false, -1, 2));
  ASSERT_TRUE(Drop(*data, Qt::MoveAction, m_target.get(), 0));
  EXPECT_EQ(m_target->GetLength(), kFrames + 100);
  const TChannels target = ReadChannels(*m_target);
  // A range of one channel fills both channels of the two-channel target.
  for (size_t c = 0; c < 2; ++c)
    EXPECT_EQ(std::vector<float>(target[c].begin(), target[c].begin() + 100),
              std::vector<float>(from[1].begin() + 100, from[1].begin() + 200))
        << "the right channel of the range, in channel " << c;
  // Only the right channel loses the range: its frames from 200 on close up to 100, while the left
  // one stays as it was. Equal vectors also mean that the left channel keeps its length.
  const TChannels left = ReadChannels(*source);
  EXPECT_EQ(left[0], from[0]);
  EXPECT_EQ(std::vector<float>(left[1].begin(), left[1].begin() + 100),
            std::vector<float>(from[1].begin(), from[1].begin() + 100));
  EXPECT_EQ(std::vector<float>(left[1].begin() + 100, left[1].begin() + 200),
            std::vector<float>(from[1].begin() + 200, from[1].begin() + 300));
  EXPECT_EQ(OpenDocumentOf(name), source) << "it was open: it stays";
}

TEST_F(DroppedAudio, WithoutATargetARangeOpensAsANewFileAndAWholeFileIsShown)
{
  const TFileName name = File("whole.wav");
  const TChannels samples =
      ReadChannels(*OpenGenerated(m_folder, "copy-of-whole.wav", 2, kFormatInt16LE, kFrames, SourceSample));
  // Counted after the temporary document above is gone, so only what the drops open is added.
  const int documents = int(TDocManager::Instance().Documents().size());

  // A range of the file: a new file of its audio in the region's channels;
  // the file itself is closed again.
  ASSERT_TRUE(Drop(*RangeDrop(name, {10, 59}, 1), Qt::CopyAction, nullptr));
  ASSERT_EQ(int(TDocManager::Instance().Documents().size()), documents + 1);
  // A document made by the drop is expected at the end of the manager's list, which is how the
  // test finds it without a file name.
  auto* made = qobject_cast<TWave*>(TDocManager::Instance().Documents().last());
  ASSERT_TRUE(made);
  EXPECT_EQ(made->GetLength(), 50);
  ASSERT_EQ(made->GetChannelCount(), 1);
  EXPECT_EQ(ReadChannels(*made)[0], std::vector<float>(samples[0].begin() + 10, samples[0].begin() + 60));
  EXPECT_FALSE(OpenDocumentOf(name));

  // A range reaching past the file's end takes what the file has; one
  // wholly past it is nothing to drop.
  ASSERT_TRUE(Drop(*RangeDrop(name, {kFrames - 100, kFrames + 5000}, -1), Qt::CopyAction, nullptr));
  made = qobject_cast<TWave*>(TDocManager::Instance().Documents().last());
  ASSERT_TRUE(made);
  // The file ends at frame 1999, so of the range from 1900 to 7000 the last 100 frames remain.
  EXPECT_EQ(made->GetLength(), 100);
  const qsizetype count = TDocManager::Instance().Documents().size();
  // The range starts at 2010, past the last frame. The file has to be closed again and no empty
  // document may be made.
  EXPECT_FALSE(Drop(*RangeDrop(name, {kFrames + 10, kFrames + 50}, -1), Qt::CopyAction, nullptr));
  EXPECT_EQ(TDocManager::Instance().Documents().size(), count);
  EXPECT_FALSE(OpenDocumentOf(name));

  // The whole file: the file itself, shown with the range selected.
  ASSERT_TRUE(Drop(*RangeDrop(name, {0, kFrames - 1}, -1, true), Qt::CopyAction, nullptr));
  TWave* shown = OpenDocumentOf(name);
  ASSERT_TRUE(shown);
  // The document must have a view, unlike the hidden ones opened in the other tests. It is the
  // dropped file itself, found by its name, and not a copy.
  EXPECT_FALSE(shown->GetViews().isEmpty());
  EXPECT_EQ(shown->GetSelection(), TFrameRange(0, kFrames - 1));
}

// Moved out of an open file onto no target, the range leaves its file for
// a new one.
TEST_F(DroppedAudio, AMovedRangeWithoutATargetLeavesItsFileUnlessKept)
{
  // The two passes use different file names, since the new document from the first pass is still
  // open in the second.
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    auto source =
        OpenGenerated(m_folder, keep ? "kept.wav" : "moved.wav", 2, kFormatInt16LE, kFrames, SourceSample);
    TDocMimeData data(source.get());
    BuildAudioRangeMimeData(&data, source->GetFileName(), TAudioRegion("r", {0, 299}, false, -1, -1));
    // Taken before the drop; afterwards the moved frames may no longer be in the source.
    const TChannels from = ReadChannels(*source);
    ASSERT_TRUE(Drop(data, Qt::MoveAction, nullptr, -1, keep));
    auto* made = qobject_cast<TWave*>(TDocManager::Instance().Documents().last());
    // The source is an open document as well, so the last entry is checked to be another one.
    ASSERT_TRUE(made && made != source.get());
    EXPECT_EQ(made->GetLength(), 300);
    ASSERT_EQ(made->GetChannelCount(), 2);
    EXPECT_EQ(ReadChannels(*made)[1], std::vector<float>(from[1].begin(), from[1].begin() + 300));
    // Moving 300 of 2000 frames leaves 1700. With keepSource the new document is the same, but the
    // source keeps its full length.
    EXPECT_EQ(source->GetLength(), keep ? kFrames : kFrames - 300);
  }
}
