// Files and audio dropped on the main window's edit area.
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TProject.h"
#include "gui/appkit/tests/TTestViews.h"
#include "gui/waveview/AudioRangeMimeData.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/audio/TAudioRegion.h"
#include "model/document/TWave.h"
#include "model/document/TWaveFactory.h"
#include "model/document/WaveDocumentHooks.h"
#include "model/document/tests/GeneratedWaveFiles.h"
#include "model/document/tests/WaveHookAnswers.h"
#include "model/formats/AudioFormats.h"

#include <gtest/gtest.h>

#include <QDragEnterEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

using namespace WaveTestAudio;

namespace {

// Calls the window's drop handlers directly, with no real drag. The window is declared last, so it
// is destroyed before the factory, the views and the temporary folder, which removes its files
// when it goes.
class MainWorkspaceDrops : public ::testing::Test
{
protected:
  // Runs after all members are built, the window included, but before a test writes or opens a
  // file.
  MainWorkspaceDrops() { InstallAudioFormats(); }
  ~MainWorkspaceDrops() override
  {
    // The destructor's body runs before the members go, so window and factory still exist while
    // the documents are deleted.
    TDocManager::Instance().DeleteAllDocuments();
    TProject::Instance().EndProject();
  }

  bool Drop(const QMimeData& data, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
  {
    // Returns whether the window took the data.
    return m_window.OnDropEventEx(Qt::CopyAction, TFilePlacement::DefaultValid(), &data, modifiers);
  }

  TCleanup m_cleanup;
  QTemporaryDir m_folder;
  TTestViews m_views;
  TWaveFactory m_factory;
  TMainWorkspace m_window;
};

TWave* DocumentOf(const TFileName& name)
{
  // Null if the file is not open, and also if its document is not a TWave.
  return qobject_cast<TWave*>(TDocManager::Instance().FindDocument(name));
}

} // namespace

TEST_F(MainWorkspaceDrops, AudioFilesOpenAndAudioRangesBecomeFiles)
{
  const TFileName name = WriteGenerated(m_folder, "dropped.wav", 2, kFormatInt16LE, 1000, SourceSample);
  QMimeData file;
  file.setUrls({QUrl::fromLocalFile(name.qString())});
  QMimeData range;
  // Both ends of the range count: 100 to 199 is 199 - 100 + 1 = 100 frames, the length expected of
  // the new file. The false says that this is not the whole file.
  BuildAudioRangeMimeData(&range, name, TAudioRegion("r", {100, 199}, false, -1, -1));
  QMimeData text;
  text.setText("no audio");
  const QString textFile = m_folder.filePath("notes.txt");
  {
    // The inner scope closes the file, so its text is on disk before it is dropped.
    QFile notes(textFile);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("text");
  }
  QMimeData otherFile;
  otherFile.setUrls({QUrl::fromLocalFile(textFile)});

  EXPECT_TRUE(m_window.IsSupportedMimeData(&file, true));
  EXPECT_TRUE(m_window.IsSupportedMimeData(&range, true));
  EXPECT_FALSE(m_window.IsSupportedMimeData(&text, true));
  // Being a local file is not enough; it has to be audio.
  EXPECT_FALSE(m_window.IsSupportedMimeData(&otherFile, true));

  // A range: a new file of it; the dropped file is not kept open.
  const qsizetype before = TDocManager::Instance().Documents().size();
  EXPECT_TRUE(Drop(range));
  ASSERT_EQ(TDocManager::Instance().Documents().size(), before + 1);
  // Relies on the manager adding new documents at the end. The count grew by exactly one, so this
  // is the file made from the range.
  auto* made = qobject_cast<TWave*>(TDocManager::Instance().Documents().last());
  ASSERT_TRUE(made);
  EXPECT_EQ(made->GetLength(), 100);
  EXPECT_EQ(made->GetChannelCount(), 2);
  EXPECT_FALSE(made->GetViews().isEmpty()) << "shown";
  EXPECT_FALSE(DocumentOf(name));

  // Other data goes to the base: a file opens, shown; text is no drop.
  EXPECT_FALSE(Drop(text));
  EXPECT_FALSE(Drop(otherFile));
  // The file was not open after the range was dropped, so the document found next can only come
  // from this drop.
  EXPECT_TRUE(Drop(file));
  TWave* opened = DocumentOf(name);
  ASSERT_TRUE(opened);
  EXPECT_FALSE(opened->GetViews().isEmpty());
}

TEST_F(MainWorkspaceDrops, AWholeFileRangeShowsTheFileWithTheRangeSelected)
{
  const TFileName name = WriteGenerated(m_folder, "whole.wav", 1, kFormatFloat32LE, 500, SourceSample);
  QMimeData range;
  // Frames 0 to 499 are all 500, and the flag is true. Instead of making a new file, the drop
  // opens the dropped one and selects the range.
  BuildAudioRangeMimeData(&range, name, TAudioRegion("r", {0, 499}, true, -1, -1));
  EXPECT_TRUE(Drop(range));
  TWave* shown = DocumentOf(name);
  ASSERT_TRUE(shown);
  EXPECT_FALSE(shown->GetViews().isEmpty());
  EXPECT_EQ(shown->GetSelection(), TFrameRange(0, 499));
}

// Drags over the edit area are taken as the window takes their data, and
// a drop it handles is accepted.
TEST_F(MainWorkspaceDrops, TheEditAreaDragsAndDropsGoThroughTheWindow)
{
  const TFileName name = WriteGenerated(m_folder, "routed.wav", 2, kFormatInt16LE, 500, SourceSample);
  QMimeData file;
  file.setUrls({QUrl::fromLocalFile(name.qString())});
  QMimeData text;
  text.setText("no audio");
  for (const QMimeData* data : {static_cast<const QMimeData*>(&file), static_cast<const QMimeData*>(&text)}) {
    // One flag serves both events: the audio file has to be accepted on entering and on dropping,
    // the text on neither.
    const bool audio = data == &file;
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    m_window.OnDragEnterEvent(&enter, nullptr);
    EXPECT_EQ(enter.isAccepted(), audio);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    m_window.OnDropEvent(&drop, TFilePlacement::DefaultValid());
    EXPECT_EQ(drop.isAccepted(), audio);
  }
  // An accepted event alone would not show that the file was opened.
  EXPECT_TRUE(DocumentOf(name));
}
