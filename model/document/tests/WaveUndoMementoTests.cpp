/*
 * Checks when two undo steps count as equal, how a step shares the channel list with the document,
 * what its size estimate adds up to and how its elapsed time is counted. Most tests build a small
 * document state, capture mementos from it, then change the document or a memento and compare. A
 * capture shares the channel list, and a later Write() on the holder gives the document its own
 * copy while a step still holds the old one. The last two tests construct mementos directly, since
 * they need no audio.
 */
#include "model/audio/TMarker.h"
#include "model/document/TAudioFileSegment.h"
#include "model/document/TWaveUndoMemento.h"
#include "model/file/TAudioFile.h"

#include <gtest/gtest.h>

#include <QTime>

#include <functional>
#include <memory>

namespace {
// A document state in miniature: two channels over one physical file, the
// channel holder and the markers a step would capture.
struct TDocumentState
{
  // The segments hold plain pointers to this file. Members are destroyed in reverse order, so the
  // channels go before the files they refer to.
  std::unique_ptr<TAudioFile> file = std::make_unique<TAudioFile>();
  std::unique_ptr<TAudioFile> otherFile = std::make_unique<TAudioFile>();
  TWaveChannels channels;
  TSamplePattern pattern{0, 2, false, 44100};
  TWaveMarkerSequence markers;

  TDocumentState()
  {
    file->SetLength(1000);
    otherFile->SetLength(1000);
    TWaveChannelList& list = channels.Write();
    list.resize(2);
    for (int c = 0; c < 2; ++c)
      list[c].InsertSegment(new TAudioFileSegment(file.get(), 0, 1000, c), 0);
    markers.Append(std::make_unique<TMarker>("A", QString(), 100));
  }

  // Two captures with no change between them share one channel list and compare equal. The audio
  // state is filled only if that part was asked for.
  std::unique_ptr<TWaveUndoMemento> Capture(quint32 parts = TWaveUndoMemento::kAudioPart |
                                                            TWaveUndoMemento::kMarkerPart)
  {
    auto memento = std::make_unique<TWaveUndoMemento>(parts, "Cut", 0, false);
    if (memento->HasAudioPart()) {
      TWaveAudioState& audio = memento->Audio();
      audio.channels = channels.Share();
      audio.pattern = pattern;
      audio.mainFile = file.get();
      // Bits 0 and 1, one for each of the two channels.
      audio.channelMask = 0x3;
      audio.length = channels.Read()[0].GetLength();
    }
    if (memento->HasMarkerPart())
      memento->CaptureMarkers(markers);
    return memento;
  }
};
} // namespace

TEST(WaveUndoMemento, StepOnlyWhenSegmentsPatternFilesOrMarkersChange)
{
  struct TCase
  {
    const char* what;
    // Alters the later step only, either directly or by changing the document and capturing that
    // part again.
    std::function<void(TDocumentState&, TWaveUndoMemento&)> change;
    bool equal;
  };
  const TCase cases[] = {
      {"nothing", [](TDocumentState&, TWaveUndoMemento&) {}, true},
      {"cursor, selection and mask",
       [](TDocumentState&, TWaveUndoMemento& after) {
         after.Audio().cursor = 500;
         after.Audio().selectionStart = 10;
         after.Audio().selectionEnd = 20;
         after.Audio().channelMask = 0x1;
       },
       true},
      {"an equal copy of the channels",
       [](TDocumentState&, TWaveUndoMemento& after) {
         // A different list object with equal content, so comparing the pointers alone would not
         // be enough.
         after.Audio().channels = std::make_shared<TWaveChannelList>(*after.Audio().channels);
       },
       true},
      {"a removed range",
       [](TDocumentState& doc, TWaveUndoMemento& after) {
         // Both steps share the list here, so Write() copies it first and the earlier step keeps
         // its 1000 frames. The range includes both ends: 10 to 19 removes 10 frames. Share() has
         // to come after the change to pick up the new list.
         doc.channels.Write()[1].RemoveRange(10, 19);
         after.Audio().channels = doc.channels.Share();
       },
       false},
      {"fewer channels",
       [](TDocumentState& doc, TWaveUndoMemento& after) {
         doc.channels.Write().pop_back();
         after.Audio().channels = doc.channels.Share();
       },
       false},
      {"the sample rate",
       [](TDocumentState&, TWaveUndoMemento& after) { after.Audio().pattern.SetSampleRate(48000); }, false},
      {"the second file",
       [](TDocumentState& doc, TWaveUndoMemento& after) { after.Audio().secondFile = doc.otherFile.get(); },
       false},
      {"channels lost to memory exhaustion",
       [](TDocumentState&, TWaveUndoMemento& after) { after.Audio().channels.reset(); }, false},
      {"a moved marker",
       [](TDocumentState& doc, TWaveUndoMemento& after) {
         doc.markers.At(0)->SetPosition(200);
         after.CaptureMarkers(doc.markers);
       },
       false},
      {"an added marker",
       [](TDocumentState& doc, TWaveUndoMemento& after) {
         doc.markers.Append(std::make_unique<TMarker>("B", QString(), 300));
         after.CaptureMarkers(doc.markers);
       },
       false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new state for each case, as some changes alter the document itself.
    TDocumentState doc;
    auto before = doc.Capture();
    auto after = doc.Capture();
    c.change(doc, *after);
    EXPECT_EQ(before->IsEqual(*after), c.equal);
    // Equality has to hold both ways, also when just one side has lost its channel list.
    EXPECT_EQ(after->IsEqual(*before), c.equal);
  }
}

TEST(WaveUndoMemento, PartsDecideWhatIsCompared)
{
  TDocumentState doc;
  auto audioOnly = doc.Capture(TWaveUndoMemento::kAudioPart);
  // Moves the marker from 100 to 200, which a step with only the audio part must ignore.
  doc.markers.At(0)->SetPosition(200);
  EXPECT_TRUE(audioOnly->IsEqual(*doc.Capture(TWaveUndoMemento::kAudioPart)));
  // Different parts never match, nor does a marker step without its markers.
  EXPECT_FALSE(audioOnly->IsEqual(*doc.Capture(TWaveUndoMemento::kMarkerPart)));
  auto markersOnly = doc.Capture(TWaveUndoMemento::kMarkerPart);
  doc.channels.Write()[0].RemoveRange(0, 9);
  EXPECT_TRUE(markersOnly->IsEqual(*doc.Capture(TWaveUndoMemento::kMarkerPart)));
}

TEST(WaveUndoMemento, CapturedChannelsStayAsTheyWereWhenTheDocumentChanges)
{
  TDocumentState doc;
  auto before = doc.Capture();
  // Stays valid only while the step or the document holds the list.
  const TWaveChannelList* captured = before->Audio().channels.get();
  EXPECT_TRUE(doc.channels.IsSharing(before->Audio().channels));

  // The step still shares the list, so this works on a copy: 100 frames go from the document, none
  // from the step.
  doc.channels.Write()[0].RemoveRange(0, 99);
  EXPECT_FALSE(doc.channels.IsSharing(before->Audio().channels));
  EXPECT_EQ(captured->at(0).GetLength(), 1000);
  EXPECT_EQ(doc.channels.Read()[0].GetLength(), 900);
  // The copy cloned the segments: the captured ones are not touched.
  EXPECT_NE(captured->at(1).GetFirst(), doc.channels.Read()[1].GetFirst());

  // Undo shares the captured list again; it is copied once more on change.
  doc.channels.Adopt(before->Audio().channels);
  EXPECT_EQ(&doc.channels.Read(), captured);
  // The list is shared again after the undo, so this Write() copies once more and the captured
  // channel stays at 1000 frames.
  doc.channels.Write()[1].AppendSilence(10);
  EXPECT_EQ(captured->at(1).GetLength(), 1000);

  // Once no step shares the list, changes need no copy.
  before.reset();
  const TWaveChannelList* own = &doc.channels.Read();
  doc.channels.Write()[1].AppendSilence(10);
  EXPECT_EQ(&doc.channels.Read(), own);
}

TEST(WaveUndoMemento, MemoryEstimateCountsCapturedSegmentsAndMarkers)
{
  TDocumentState doc;
  doc.channels.Write()[0].RemoveRange(10, 19); // Channel 0 now holds two segments.
  doc.markers.Append(std::make_unique<TMarker>("B", QString(), 300));
  // A base of 200, 104 for each segment and 72 for each marker: 200 + 312 + 144 = 656.
  EXPECT_EQ(doc.Capture()->GetMemorySize(), 200 + 3 * 104 + 2 * 72);
  EXPECT_EQ(doc.Capture(TWaveUndoMemento::kMarkerPart)->GetMemorySize(), 200 + 2 * 72);
  auto lost = doc.Capture(TWaveUndoMemento::kAudioPart);
  // Without a channel list there are no segments to count, which leaves the base.
  lost->Audio().channels.reset();
  EXPECT_EQ(lost->GetMemorySize(), 200);
}

TEST(WaveUndoMemento, FreshMementoState)
{
  // The start time lies later in the day than now, so the elapsed time has to run across midnight:
  // at 10:00 it is 36,000,001 ms.
  TWaveUndoMemento memento(TWaveUndoMemento::kAudioPart, "Cut", QTime(23, 59, 59, 999), 7, true);
  EXPECT_EQ(memento.GetOperationId(), 7);
  EXPECT_TRUE(memento.IsQuiet());
  EXPECT_TRUE(memento.IsUndoable());
  EXPECT_EQ(memento.Audio().selectionStart, 0);
  // The end is inclusive, so 0 to -1 is an empty selection.
  EXPECT_EQ(memento.Audio().selectionEnd, -1);
  EXPECT_EQ(memento.GetMasterSectionState(), TWaveUndoMemento::kMasterSectionNotRecorded);
  // The time of day given was the day before's last millisecond.
  EXPECT_NEAR(double(memento.GetElapsedMilliseconds()), double(QTime(0, 0).msecsTo(QTime::currentTime()) + 1),
              5000.0);
}

// A step made at the end of work that began earlier (a rendering) counts the
// time from its beginning; an unknown start counts from the step.
TEST(WaveUndoMemento, AStepCountsItsTimeFromTheStartItIsGiven)
{
  const QTime now = QTime::currentTime();
  // Shortly after midnight addMSecs wraps to the evening before, and the count still has to come
  // out as 2500 ms or more.
  const TWaveUndoMemento earlier(TWaveUndoMemento::kAudioPart, "Render", now.addMSecs(-2500), 0, false);
  EXPECT_GE(earlier.GetElapsedMilliseconds(), 2500);
  EXPECT_LT(earlier.GetElapsedMilliseconds(), 60000);
  // A null QTime stands for the unknown start.
  const TWaveUndoMemento unknown(TWaveUndoMemento::kAudioPart, "Render", QTime(), 0, false);
  EXPECT_LT(unknown.GetElapsedMilliseconds(), 2500);
}
