/*
 * Drops text, audio ranges and files on a wave scene or its level ruler through DragAndDrop and
 * reads the outcome from the document: its length, selection, markers and undo step. The audio
 * tests take the expected frame from ColumnToSample before they drop, and switch zero crossings
 * off so that the audio must land on exactly that frame. The level ruler test turns snapping on
 * instead, because there the start of the file has to win over it. The last test covers the list
 * of picked documents and what is left of it once one is closed.
 */
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocMimeData.h"
#include "gui/appkit/DocSelectionMenu.h"
#include "gui/waveview/AudioRangeMimeData.h"
#include "gui/waveview/TLevelRuler.h"
#include "gui/waveview/tests/SceneDragAndDrop.h"
#include "gui/waveview/tests/WaveViewFixtures.h"
#include "model/audio/TMarker.h"
#include "model/document/TWaveFactory.h"
#include "model/document/tests/GeneratedWaveFiles.h"
#include "model/formats/AudioFormats.h"

#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

TEST(WaveSceneDrop, TextBecomesAMarkerNamedAfterItsStart)
{
  TViewHarness h(2);
  TWaveScene& scene = h.Scene();
  QMimeData data;
  // Eighty characters go in and fifty come back as the name, so a long text is cut at 50
  // characters instead of being refused.
  data.setText(QString(80, QChar('x')));
  const QPoint point(300, scene.GetLayout().centreLine[0]);
  ASSERT_TRUE(DragAndDrop(scene, data, point));
  // The search from frame 0 gives the first marker of the document, which is the dropped one
  // because nothing else has added any.
  const TMarker* marker = h.document->GetMarkerSequence()->FindAtOrAfter(0);
  ASSERT_TRUE(marker);
  EXPECT_EQ(marker->GetName(), QString(50, QChar('x')));
  EXPECT_EQ(marker->GetPosition(), scene.ColumnToSample(qint64(300)));
  ASSERT_TRUE(h.document->GetLastUndoMemento());
}

TEST(WaveSceneDrop, AudioRangesAreInsertedAndNeverOntoTheDraggedSelection)
{
  TWaveFactory factory; // dragged documents are audio files
  TTestWaveEditorPreferences preferences(NoZeroCrossings());
  for (int channels : {1, 2}) {
    SCOPED_TRACE(channels);
    TViewHarness h(channels, 44100);
    TWaveScene& scene = h.Scene();
    TWave& doc = *h.document;
    // The document's own selection, dropped inside itself: refused.
    doc.SetSelection(scene.ColumnToSample(qint64(200)), scene.ColumnToSample(qint64(400)), 3, true, true);
    TDocMimeData own(&doc);
    BuildAudioRangeMimeData(&own, doc.GetFileName(),
                            TAudioRegion("doc", doc.GetSelection(), false, 11, qint64(doc.GetChannelMask())));
    const int y = scene.GetLayout().centreLine[0] - 10;
    const frame_t length = doc.GetSelectionLength();
    // Column 300 lies between the selection's columns 200 and 400. A drop that went through would
    // show as a length above 44100.
    DragAndDrop(scene, own, QPoint(300, y));
    EXPECT_EQ(doc.GetLength(), 44100);
    // Elsewhere a copy goes in at the drop position and is selected there.
    const frame_t at = scene.ColumnToSample(qint64(600));
    DragAndDrop(scene, own, QPoint(600, y));
    EXPECT_EQ(doc.GetLength(), 44100 + length);
    EXPECT_EQ(doc.GetSelectionStart(), at);
    // Moved within the file, the range leaves its place: the length stays.
    TDocMimeData moved(&doc);
    // Both ends of the range count, so 0 to 999 is 1000 frames.
    BuildAudioRangeMimeData(&moved, doc.GetFileName(),
                            TAudioRegion("doc", {0, 999}, false, 11, qint64(doc.GetChannelMask())));
    // The copy inserted above is still selected. Without clearing it, the start checked below
    // could be left over from that drop.
    doc.ClearSelection();
    const frame_t to = scene.ColumnToSample(qint64(700));
    // Shift turns the drop into a move.
    DragAndDrop(scene, moved, QPoint(700, y), Qt::ShiftModifier);
    EXPECT_EQ(doc.GetLength(), 44100 + length);
    // The cut lies before the drop point and pulls it back by its 1000 frames: a drop at frame
    // 30000 would end up selected from 29000.
    EXPECT_EQ(doc.GetSelectionStart(), to - 1000); // counted after the cut
  }
}

// An audio file from the file manager goes in where it is dropped; the
// file is not kept open.
TEST(WaveSceneDrop, AudioFilesAreInsertedWhereDropped)
{
  InstallAudioFormats();
  TWaveFactory factory;
  TTestWaveEditorPreferences preferences(NoZeroCrossings());
  QTemporaryDir folder;
  const TFileName file = WaveTestAudio::WriteGenerated(folder, "dropped.wav", 2, kFormatInt16LE, 3000,
                                                       WaveTestAudio::SourceSample);
  TViewHarness h(2, 44100);
  TWaveScene& scene = h.Scene();
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(file.qString())});
  const frame_t at = scene.ColumnToSample(qint64(300));
  DragAndDrop(scene, data, QPoint(300, scene.GetLayout().centreLine[0] + 40));
  EXPECT_EQ(h.document->GetLength(), 44100 + 3000);
  EXPECT_EQ(h.document->GetSelectionStart(), at);
  EXPECT_FALSE(TDocManager::Instance().FindDocument(file));
}

// Files dropped on the level ruler go in at the start of the file, while it
// is shown, wherever the selection lies and whatever zero crossing is near.
TEST(WaveSceneDrop, FilesDroppedOnTheLevelRulerGoInAtTheFileStart)
{
  InstallAudioFormats();
  TWaveFactory factory;
  TWaveEditorPreferences snapping;
  // With snapping on, a ruler that went by the nearest zero crossing could insert somewhere other
  // than frame 0.
  snapping.snapToZeroCrossing = true;
  TTestWaveEditorPreferences preferences(snapping);
  QTemporaryDir folder;
  const TFileName file = WaveTestAudio::WriteGenerated(folder, "dropped.wav", 2, kFormatInt16LE, 3000,
                                                       WaveTestAudio::SourceSample);
  TViewHarness h(2, 44100);
  h.document->SetSelection(0, 999, false);
  TLevelRuler& ruler = *h.Main().GetLevelRuler();
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(file.qString())});
  const int y = h.Scene().GetLayout().centreLine[1];
  EXPECT_TRUE(DragAndDrop(ruler, data, QPoint(ruler.width() / 2, y)));
  // The 1000 selected frames stay in the file. Had the drop replaced them, the length would be
  // 44100 - 1000 + 3000 = 46100.
  EXPECT_EQ(h.document->GetLength(), 44100 + 3000);
  EXPECT_EQ(h.document->GetSelectionStart(), 0);
  EXPECT_EQ(h.document->GetSelectionLength(), 3000);

  // Scrolled away from the file start: ignored.
  h.Main().ScrollToPosition(20000, false);
  // The refusal below proves something only if frame 0 has really left the view.
  ASSERT_GT(h.Scene().GetFirstVisible(), 0);
  EXPECT_FALSE(DragAndDrop(ruler, data, QPoint(ruler.width() / 2, y)));
  EXPECT_EQ(h.document->GetLength(), 44100 + 3000);
  EXPECT_FALSE(TDocManager::Instance().FindDocument(file));
}

TEST(TPickedStuff, ForgetsClosedDocumentsAndListsFiles)
{
  std::unique_ptr<TWave> a = MakeSineDocument(1, kFormatInt16LE, 100);
  std::unique_ptr<TWave> b = MakeSineDocument(1, kFormatInt16LE, 100);
  TPickedStuff picked({a.get(), b.get()});
  EXPECT_EQ(picked.Documents().size(), 2);
  // The document goes away while picked still lists it, and picked has to drop the entry without
  // being told here.
  b.reset();
  EXPECT_EQ(picked.Documents(), QList<TDocument*>{a.get()});
  EXPECT_EQ(picked.CollectDocuments(nullptr).size(), 1);
  // A document without a file name adds nothing to the list, so the count depends on whether this
  // one has a name.
  EXPECT_EQ(picked.CollectFileNames().size(), a->GetFileName().IsEmpty() ? 0 : 1);
  TAudioFile::DeletePendingAudioFiles();
}
