/*
 * Checks when an edit of a document becomes an undo step, using a small fake document that is its
 * own undo list. The tests open a scope on the document, change its fields directly and then look
 * at what Commit returns, how many steps exist and which notices arrived. Undo and redo run
 * through RestoreUndoMemento, which captures the present state before it puts back the stored one.
 * The last test leaves the scope by an exception and expects the starting state again.
 */
#include "model/audio/TMarker.h"
#include "model/document/IWaveUndoDocument.h"
#include "model/document/TAudioFileSegment.h"
#include "model/document/TWaveUndoMemento.h"
#include "model/document/TWaveUndoScope.h"
#include "model/file/TAudioFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {
constexpr quint32 kAudio = TWaveUndoMemento::kAudioPart;
constexpr quint32 kMarkers = TWaveUndoMemento::kMarkerPart;
constexpr quint32 kBoth = kAudio | kMarkers;

// The undo-relevant state of a document, without the rest of it.
class TFakeDocument : public TUndoable, public IWaveUndoDocument
{
public:
  // Declared before the channels, so it is destroyed after them: their segment is built with a raw
  // pointer to this file.
  std::unique_ptr<TAudioFile> file = std::make_unique<TAudioFile>();
  TWaveChannels channels;
  TSamplePattern pattern{0, 1, false, 44100};
  quint64 channelMask = 0x1;
  frame_t cursor = 0, selectionStart = 0, selectionEnd = -1;
  TWaveMarkerSequence markers;
  // One entry for each OnEditStepRecorded call, in order, so that a test can check the number of
  // notices as well as their arguments.
  std::vector<std::pair<quint32, bool>> recordedNotices;
  int markerNotices = 0;

  TFakeDocument()
  {
    file->SetLength(1000);
    channels.Write().resize(1);
    channels.Write()[0].InsertSegment(new TAudioFileSegment(file.get(), 0, 1000, 0), 0);
    markers.Append(std::make_unique<TMarker>("A", QString(), 100));
  }

  // The steps hold segments of the file, so they go first.
  ~TFakeDocument() override { ClearUndoRedoMementos(true); }

  // Goes through Read(), since asking for the length, also in the middle of a capture, must not
  // ask for a writable list.
  frame_t Length() const { return channels.Read()[0].GetLength(); }

  TUndoable& GetUndoLists() override { return *this; }
  // Fills in just the parts the memento was made with. The channels are handed over as a shared
  // list, so a capture stays cheap however long the audio is.
  void CaptureUndoState(TWaveUndoMemento& memento, bool) override
  {
    if (memento.HasAudioPart()) {
      TWaveAudioState& a = memento.Audio();
      a.channels = channels.Share();
      a.pattern = pattern;
      a.mainFile = file.get();
      a.channelMask = channelMask;
      a.cursor = cursor;
      a.selectionStart = selectionStart;
      a.selectionEnd = selectionEnd;
      a.length = Length();
    }
    if (memento.HasMarkerPart())
      memento.CaptureMarkers(markers);
  }
  // Parts the step does not hold stay as they are in the document, and so do channels or markers
  // that are null in it. The length is not put back by itself, as it follows from the channels.
  void RestoreUndoState(const TWaveUndoMemento& memento, bool) override
  {
    if (memento.HasAudioPart()) {
      const TWaveAudioState& a = memento.Audio();
      if (a.channels)
        channels.Adopt(a.channels);
      pattern = a.pattern;
      channelMask = a.channelMask;
      cursor = a.cursor;
      selectionStart = a.selectionStart;
      selectionEnd = a.selectionEnd;
    }
    if (memento.HasMarkerPart() && memento.GetMarkers())
      markers = *memento.GetMarkers();
  }
  void OnEditStepRecorded(quint32 parts, bool lengthChanged) override
  {
    recordedNotices.emplace_back(parts, lengthChanged);
  }
  void OnMarkerEditWithoutStep() override { ++markerNotices; }

protected:
  // Builds the opposite step with the same parts, name, operation id and quiet flag. After a cut
  // from 1000 to 900 frames, undo stores 900 in the counter step and restores 1000; redo then
  // swaps them again. The cast requires that the undo lists hold TWaveUndoMemento objects and
  // nothing else.
  std::unique_ptr<TUndoMemento> RestoreUndoMemento(TUndoMemento& step, bool) override
  {
    auto& memento = static_cast<TWaveUndoMemento&>(step);
    auto counter = std::make_unique<TWaveUndoMemento>(memento.GetParts(), memento.GetName(),
                                                      memento.GetOperationId(), memento.IsQuiet());
    // Must come before the restore, or the counter step would hold the state just put back and
    // redo would change nothing.
    CaptureUndoState(*counter, false);
    RestoreUndoState(memento, true);
    return counter;
  }
};

// The last frame is included: 0 to 99 removes 100 frames and leaves 900 of 1000.
void Cut(TFakeDocument& doc, frame_t first, frame_t last)
{
  doc.channels.Write()[0].RemoveRange(first, last);
}
} // namespace

TEST(WaveUndoScope, AChangeIsRecordedAndUndoneAndRedone)
{
  TFakeDocument doc;
  {
    TWaveUndoScope scope(doc, kAudio, "Cut");
    Cut(doc, 0, 99);
    EXPECT_TRUE(scope.Commit());
    // A scope records once; a second Commit reports false and adds no step.
    EXPECT_FALSE(scope.Commit());
  }
  ASSERT_EQ(doc.GetNumUndoableOperations(), 1);
  EXPECT_EQ(doc.GetLastUndoMemento()->GetName(), "Cut");
  ASSERT_EQ(doc.recordedNotices.size(), 1u);
  EXPECT_EQ(doc.recordedNotices[0], std::make_pair(kAudio, true));

  ASSERT_TRUE(doc.UndoOperation());
  EXPECT_EQ(doc.Length(), 1000);
  ASSERT_TRUE(doc.RedoOperation());
  EXPECT_EQ(doc.Length(), 900);
}

TEST(WaveUndoScope, NoStepWithoutARealChange)
{
  struct TCase
  {
    const char* what;
    quint32 parts;
    void (*edit)(TFakeDocument&);
    // Expected calls of OnMarkerEditWithoutStep: one where the scope watches markers, even if they
    // did not change, and none where it watches audio alone.
    int markerNotices;
  };
  const TCase cases[] = {
      {"nothing", kAudio, [](TFakeDocument&) {}, 0},
      {"a marker edit that changes nothing", kMarkers, [](TFakeDocument&) {}, 1},
      {"cursor, selection and channel mask only", kBoth,
       [](TFakeDocument& doc) {
         // These fields are captured and restored with the audio part, yet a difference in them
         // alone does not count as a change.
         doc.cursor = 300;
         doc.selectionStart = 10;
         doc.selectionEnd = 20;
         doc.channelMask = 0;
       },
       1},
      {"markers changed where only audio is watched", kAudio,
       [](TFakeDocument& doc) { doc.markers.At(0)->SetPosition(5); }, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TFakeDocument doc;
    TWaveUndoScope scope(doc, c.parts, "Edit");
    c.edit(doc);
    EXPECT_FALSE(scope.Commit());
    EXPECT_EQ(doc.GetNumUndoableOperations(), 0);
    EXPECT_TRUE(doc.recordedNotices.empty());
    EXPECT_EQ(doc.markerNotices, c.markerNotices);
  }
}

TEST(WaveUndoScope, EditsStayAppliedWhenNotRecorded)
{
  for (bool disabledByName : {false, true}) {
    SCOPED_TRACE(disabledByName);
    TFakeDocument doc;
    if (disabledByName)
      doc.DoNotSaveUndoMementosWithName("Cut");
    {
      // Each round tests one reason alone: first record is false while the name is allowed, then
      // record is true while the name is blocked.
      TWaveUndoScope scope(doc, kBoth, "Cut", 0, false, /*record=*/disabledByName);
      Cut(doc, 0, 99);
      EXPECT_FALSE(scope.Commit());
    }
    EXPECT_EQ(doc.Length(), 900);
    EXPECT_EQ(doc.GetNumUndoableOperations(), 0);
    // A marker edit still reaches the marker views.
    EXPECT_EQ(doc.markerNotices, 1);
  }
}

TEST(WaveUndoScope, RepeatedEditsOfOneToolFormOneStep)
{
  constexpr int kLoopTool = 1;
  TFakeDocument doc;
  for (int i = 0; i < 3; ++i) {
    TWaveUndoScope scope(doc, kAudio, "Loop editing", kLoopTool, false, true, true);
    Cut(doc, 0, 9);
    // The first pass makes the step and the next two join it, so they return false although their
    // cuts stay applied: 1000 - 3 * 10 = 970. The step keeps the state before the first cut, which
    // is why one undo returns to 1000.
    EXPECT_EQ(scope.Commit(), i == 0);
  }
  EXPECT_EQ(doc.Length(), 970);
  ASSERT_EQ(doc.GetNumUndoableOperations(), 1);
  ASSERT_TRUE(doc.UndoOperation());
  EXPECT_EQ(doc.Length(), 1000);

  // Another tool's step in between starts a new step.
  {
    TWaveUndoScope scope(doc, kAudio, "Loop editing", kLoopTool, false, true, true);
    Cut(doc, 0, 9);
    EXPECT_TRUE(scope.Commit());
  }
  {
    TWaveUndoScope scope(doc, kAudio, "Cut");
    Cut(doc, 0, 9);
    EXPECT_TRUE(scope.Commit());
  }
  {
    TWaveUndoScope scope(doc, kAudio, "Loop editing", kLoopTool, false, true, true);
    Cut(doc, 0, 9);
    EXPECT_TRUE(scope.Commit());
  }
  // Loop, cut, loop. The step undone above no longer counts, and the last loop edit cannot join
  // the first across the cut.
  EXPECT_EQ(doc.GetNumUndoableOperations(), 3);
}

TEST(WaveUndoScope, AnExceptionRollsTheDocumentBack)
{
  TFakeDocument doc;
  doc.cursor = 50;
  doc.selectionStart = 10;
  doc.selectionEnd = 400;
  // A second holder of the starting list, which lets the test tell that very list from an equal
  // copy after the rollback.
  const TSharedWaveChannels original = doc.channels.Share();
  EXPECT_THROW(
      {
        TWaveUndoScope scope(doc, kBoth, "Cut");
        Cut(doc, 0, 99);
        doc.pattern.SetSampleRate(22050);
        doc.cursor = 0;
        doc.selectionStart = 0;
        doc.selectionEnd = -1;
        doc.channelMask = 0;
        doc.markers.At(0)->SetPosition(7);
        doc.markers.Append(std::make_unique<TMarker>("B", QString(), 9));
        throw std::runtime_error("disk full");
      },
      std::runtime_error);

  EXPECT_TRUE(doc.channels.IsSharing(original));
  EXPECT_EQ(doc.Length(), 1000);
  EXPECT_EQ(doc.pattern.GetSampleRate(), 44100);
  EXPECT_EQ(doc.cursor, 50);
  EXPECT_EQ(doc.selectionStart, 10);
  EXPECT_EQ(doc.selectionEnd, 400);
  EXPECT_EQ(doc.channelMask, 0x1u);
  // The added marker is gone and the moved one is back at 100, so the whole sequence was restored.
  ASSERT_EQ(doc.markers.Count(), 1);
  EXPECT_EQ(doc.markers.At(0)->GetPosition(), 100);
  EXPECT_EQ(doc.GetNumUndoableOperations(), 0);
  EXPECT_TRUE(doc.recordedNotices.empty());
  // Unlike a Commit without a step, a rollback sends no marker notice even though markers are
  // watched.
  EXPECT_EQ(doc.markerNotices, 0);
}
