// Long chains of edits undone and redone: every state comes back sample for
// sample, and a step keeps what its edit changed whatever the history's
// length.
#include "foundation/core/TUndoMemento.h"
#include "model/document/AudioClipboard.h"
#include "model/document/TAbstractAudioFileSegment.h"
#include "model/document/TWave.h"
#include "model/document/TWaveClipboard.h"
#include "model/document/TWavePaste.h"
#include "model/document/TWaveSampleRewriting.h"
#include "model/document/TWaveSegmentEdits.h"
#include "model/document/WaveSelectionEdits.h"
#include "model/document/tests/GeneratedWaveFiles.h"
#include "model/formats/AudioFormats.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace WaveTestAudio;

namespace {

constexpr frame_t kFrames = 3000;

// The same pseudo-random figures in every run.
struct TDice
{
  uint32_t state = 7;
  frame_t Below(frame_t bound)
  {
    state = state * 1664525u + 1013904223u;
    return bound > 0 ? frame_t((state >> 8) % uint32_t(bound)) : 0;
  }
};

quint64 AllChannels(const TWave& wave)
{
  return (quint64(1) << wave.GetChannelCount()) - 1;
}

struct TEdit
{
  const char* name;
  std::function<void(TWave& wave, const TWave& source, TDice& dice, bool record)> apply;
};

// Each picks its range in the document as it is.
const TEdit kEdits[] = {
    {"delete",
     [](TWave& wave, const TWave&, TDice& dice, bool record) {
       const frame_t first = dice.Below(wave.GetLength() - 200);
       ASSERT_TRUE(TWaveSegmentEdits::DeleteRange(wave, AllChannels(wave), first, first + dice.Below(150), 0,
                                                  record));
     }},
    {"paste",
     [](TWave& wave, const TWave& source, TDice& dice, bool record) {
       const frame_t first = dice.Below(source.GetLength() - 300);
       ASSERT_TRUE(TWavePaste::PasteAudio(wave, dice.Below(wave.GetLength()), AllChannels(wave), 0, source,
                                          first, first + 20 + dice.Below(200), AllChannels(source), false,
                                          false, record, false, "Paste"));
     }},
    {"cut and paste",
     [](TWave& wave, const TWave&, TDice& dice, bool record) {
       const frame_t first = dice.Below(wave.GetLength() - 300);
       const frame_t last = first + 10 + dice.Below(200);
       ASSERT_TRUE(TWaveSegmentEdits::MoveRange(wave, AllChannels(wave),
                                                dice.Below(wave.GetLength() - (last - first + 1)),
                                                AllChannels(wave), first, last, record));
     }},
    {"insert silence",
     [](TWave& wave, const TWave&, TDice& dice, bool record) {
       const frame_t first = dice.Below(wave.GetLength());
       ASSERT_TRUE(TWaveSegmentEdits::InsertSilence(wave, AllChannels(wave), first,
                                                    first + 5 + dice.Below(100), record));
     }},
    {"process",
     [](TWave& wave, const TWave&, TDice& dice, bool record) {
       const frame_t first = dice.Below(wave.GetLength() - 400);
       ASSERT_TRUE(TWaveSampleRewriting::InvertPhase(wave, AllChannels(wave), first,
                                                     first + 50 + dice.Below(300), 0, record));
     }},
};

// Each channel's segments follow each other from 0 without gaps, and a
// merge pass over the whole list finds nothing left to merge: an edit that
// renumbers and merges only where it changed leaves the list as one over the
// whole list would.
void ExpectTidySegments(const TWave& wave)
{
  for (const TVirtualWave& channel : wave.GetChannels()) {
    frame_t position = 0;
    channel.ForEachSegment([&](TAbstractAudioFileSegment& s) {
      EXPECT_EQ(s.GetStart(), position);
      EXPECT_EQ(s.GetEnd(), position + s.m_length - 1);
      position += s.m_length;
      return false; // on to the next segment
    });
    TVirtualWave merged(channel);
    merged.MergeContiguous();
    EXPECT_EQ(merged.GetSegmentCount(), channel.GetSegmentCount());
  }
}

class WaveUndoHistory : public ::testing::Test
{
protected:
  void SetUp() override { InstallAudioFormats(); }
  void TearDown() override { TAudioFile::DeletePendingAudioFiles(); }
};

} // namespace

TEST_F(WaveUndoHistory, EveryStateOfALongChainComesBackExactlyInEveryFormat)
{
  for (const TWaveFileFormat& format : kWaveFileFormats) {
    for (const int channels : {1, 2, 6}) {
      SCOPED_TRACE(testing::Message() << format.name << ", " << channels << " channels");
      auto wave = OpenGeneratedWave(NewGeneratedWavePath(), channels, format.format, kFrames, ExactLevel);
      auto source = OpenGeneratedWave(NewGeneratedWavePath(), channels, format.format, kFrames,
                                      [](int c, frame_t f) { return ExactLevel(c + 3, f * 3 + 1); });
      ASSERT_TRUE(wave && source);
      TDice dice;
      // states[k]: the document after k steps. An edit that records no step
      // joins the one before it, so one undo takes both back.
      std::vector<TChannels> states{ReadChannels(*wave)};
      const auto edit = [&](int count) {
        for (int i = 0; i < count; ++i) {
          const TEdit& e = kEdits[dice.Below(std::size(kEdits))];
          const bool record = states.size() == 1 || dice.Below(6) != 0;
          SCOPED_TRACE(testing::Message() << "edit " << i << ": " << e.name << (record ? "" : " unrecorded"));
          e.apply(*wave, *source, dice, record);
          ExpectTidySegments(*wave);
          if (record)
            states.push_back(ReadChannels(*wave));
          else
            states.back() = ReadChannels(*wave);
          ASSERT_EQ(wave->GetNumUndoableOperations(), int(states.size()) - 1);
        }
      };
      const auto undoTo = [&](size_t step) {
        while (states.size() - 1 > step) {
          ASSERT_TRUE(wave->UndoOperation());
          ExpectSameSamples(ReadChannels(*wave), states[size_t(wave->GetNumUndoableOperations())]);
          ExpectTidySegments(*wave);
          if (size_t(wave->GetNumUndoableOperations()) == step)
            break;
        }
      };
      edit(40);
      const std::vector<TChannels> chain = states;
      undoTo(0);
      for (size_t k = 1; k < chain.size(); ++k) {
        ASSERT_TRUE(wave->RedoOperation());
        ExpectSameSamples(ReadChannels(*wave), chain[k]);
      }
      // Half undone, then a new branch: its steps undo back to the start too.
      undoTo(chain.size() / 2);
      states.resize(chain.size() / 2 + 1);
      edit(15);
      undoTo(0);
      ExpectSameSamples(ReadChannels(*wave), chain[0]);
    }
  }
}

TEST_F(WaveUndoHistory, AStepKeepsWhatItChangedHoweverLongTheHistory)
{
  auto wave = MakeWave(2, 2'000'000, DocumentSample);
  auto source = MakeWave(2, 100'000, SourceSample);
  const TChannels original = ReadChannels(*wave);
  TDice dice;
  for (int i = 0; i < 400; ++i)
    kEdits[i % 2 == 0 ? 2 : 1].apply(*wave, *source, dice, true);
  int segments = 0;
  for (const TVirtualWave& channel : wave->GetChannels())
    segments += channel.GetSegmentCount();
  ASSERT_GT(segments, 1000) << "the document holds many segments";

  // A move or a paste touches a few segments in each channel; a step that
  // copied the lists would keep hundreds of them.
  std::vector<qint64> sizes;
  wave->ForEachMemento([&](const TUndoMemento& step) { sizes.push_back(step.GetMemorySize()); });
  ASSERT_EQ(sizes.size(), 400u);
  const qint64 bound = 200 + 104 * 2 * 8 + 72 * 4;
  for (size_t i = 0; i < sizes.size(); ++i)
    ASSERT_LE(sizes[i], bound) << "step " << i;

  while (wave->UndoOperation()) {
  }
  ExpectSameSamples(ReadChannels(*wave), original);
}

TEST_F(WaveUndoHistory, EveryCommandOfTheUserKeepsOnlyItsChange)
{
  // The commands as the editor gives them, on the selection, the cursor and
  // the edit clipboard.
  struct TCommand
  {
    const char* name;
    std::function<void(TWave& wave, TDice& dice)> run;
  };
  const auto select = [](TWave& wave, frame_t first, frame_t length) {
    wave.SetSelection(first, first + length - 1, 3, false, true);
  };
  const TCommand commands[] = {
      {"cut",
       [&](TWave& wave, TDice& dice) {
         select(wave, dice.Below(wave.GetLength() - 2000), 1000);
         ASSERT_TRUE(TWaveClipboard::Cut(wave, true));
       }},
      {"paste",
       [](TWave& wave, TDice& dice) {
         wave.ClearSelection(false, true);
         wave.SetCursor(3, dice.Below(wave.GetLength()), false, true);
         ASSERT_TRUE(TWavePaste::PasteMultipleCopies(wave, 0, 1, false));
       }},
      {"delete",
       [&](TWave& wave, TDice& dice) {
         select(wave, dice.Below(wave.GetLength() - 2000), 1000);
         ASSERT_TRUE(DeleteWaveSelection(&wave, 0));
       }},
      {"crop",
       [&](TWave& wave, TDice&) {
         select(wave, 500, wave.GetLength() - 1000);
         ASSERT_TRUE(CropToSelection(&wave, 0));
       }},
      {"invert phase",
       [](TWave& wave, TDice& dice) {
         const frame_t first = dice.Below(wave.GetLength() - 2000);
         ASSERT_TRUE(TWaveSampleRewriting::InvertPhase(wave, 3, first, first + 999, 0, true));
       }},
  };
  for (const TCommand& command : commands) {
    SCOPED_TRACE(command.name);
    auto wave = MakeWave(2, 2'000'000, DocumentSample);
    auto source = MakeWave(2, 100'000, SourceSample);
    TDice dice;
    // Something on the clipboard for the pastes.
    select(*wave, 0, 1000);
    ASSERT_TRUE(TWaveClipboard::Copy(*wave));
    for (int i = 0; i < 300; ++i)
      kEdits[i % 2 == 0 ? 2 : 1].apply(*wave, *source, dice, true);
    int segments = 0;
    for (const TVirtualWave& channel : wave->GetChannels())
      segments += channel.GetSegmentCount();
    ASSERT_GT(segments, 1000) << "the document holds many segments";
    const TChannels before = ReadChannels(*wave);

    // Each of them changes a few segments of each channel (a crop the two
    // ends): a step that kept a copy of the lists would hold a thousand.
    const int history = wave->GetNumUndoableOperations();
    for (int i = 0; i < 20; ++i)
      command.run(*wave, dice);
    ASSERT_EQ(wave->GetNumUndoableOperations(), history + 20);
    int step = 0;
    wave->ForEachMemento([&](const TUndoMemento& memento) {
      if (step++ >= history)
        EXPECT_LE(memento.GetMemorySize(), 200 + 104 * 2 * 8 + 72 * 4) << "step " << step - history;
    });
    for (int i = 0; i < 20; ++i)
      ASSERT_TRUE(wave->UndoOperation());
    ExpectSameSamples(ReadChannels(*wave), before);
    ClearAudioClipboard();
  }
}

TEST_F(WaveUndoHistory, AnUnrecordedEditAfterAnUndoKeepsBothDirectionsExact)
{
  // After an undo (or a redo) an edit that records no step joins the step on
  // top of the undo list and the one on top of the redo list: undoing takes
  // it back with the older step, redoing replaces it with the redone state,
  // and the state with the edit comes back between the two.
  struct TCase
  {
    const char* name;
    // Before the edit: a redo after the undoes; after it: a redo first.
    bool redoBefore, redoAfter;
  };
  for (const TCase& c : {TCase{"undone, then undo", false, false}, TCase{"undone, then redo", false, true},
                         TCase{"redone, then undo", true, false}, TCase{"redone, then redo", true, true}}) {
    for (const int channels : {1, 2, 6}) {
      SCOPED_TRACE(testing::Message() << c.name << ", " << channels << " channels");
      auto wave = OpenGeneratedWave(NewGeneratedWavePath(), channels, kWaveFileFormats[1].format, kFrames,
                                    ExactLevel);
      auto source = OpenGeneratedWave(NewGeneratedWavePath(), channels, kWaveFileFormats[1].format, kFrames,
                                      [](int ch, frame_t f) { return ExactLevel(ch + 3, f * 5 + 2); });
      ASSERT_TRUE(wave && source);
      TDice dice;
      std::vector<TChannels> chain{ReadChannels(*wave)};
      for (int i = 0; i < 12; ++i) {
        kEdits[dice.Below(std::size(kEdits))].apply(*wave, *source, dice, true);
        chain.push_back(ReadChannels(*wave));
      }
      for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(wave->UndoOperation());
      if (c.redoBefore) {
        ASSERT_TRUE(wave->RedoOperation());
      }
      // Edits of every kind, each shifting or replacing frames the older
      // steps' windows cover.
      for (const TEdit& e : kEdits) {
        SCOPED_TRACE(e.name);
        e.apply(*wave, *source, dice, false);
      }
      const int done = wave->GetNumUndoableOperations();
      ASSERT_EQ(wave->GetNumRedoableOperations(), 12 - done);
      // The state with the edit stands between the two steps from now on.
      chain[size_t(done)] = ReadChannels(*wave);
      if (c.redoAfter)
        ASSERT_TRUE(wave->RedoOperation());
      else
        ASSERT_TRUE(wave->UndoOperation());
      ExpectSameSamples(ReadChannels(*wave), chain[size_t(done + (c.redoAfter ? 1 : -1))]);
      // Then the whole chain both ways, twice.
      for (int pass = 0; pass < 2; ++pass) {
        while (wave->UndoOperation()) {
          SCOPED_TRACE(testing::Message()
                       << "pass " << pass << ", undone to " << wave->GetNumUndoableOperations());
          ExpectSameSamples(ReadChannels(*wave), chain[size_t(wave->GetNumUndoableOperations())]);
        }
        EXPECT_EQ(wave->GetNumUndoableOperations(), 0);
        while (wave->RedoOperation()) {
          SCOPED_TRACE(testing::Message()
                       << "pass " << pass << ", redone to " << wave->GetNumUndoableOperations());
          ExpectSameSamples(ReadChannels(*wave), chain[size_t(wave->GetNumUndoableOperations())]);
        }
        EXPECT_EQ(wave->GetNumUndoableOperations(), 12);
      }
    }
  }
}
