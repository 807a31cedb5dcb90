/*
 * Takes one document through a committed edit, a change of cursor and selection alone, an edit
 * that throws, and then undo and redo. The stages build on each other: the selection 10 to 20 and
 * the cursor at 500 from the second stage are what the failing edit must bring back, and the one
 * step of the first stage is what undo and redo work on.
 */
#include "wave/TWave.h"
#include "wave/TWaveUndoMemento.h"
#include "wave/TWaveUndoScope.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <stdexcept>

namespace {
void AppendSilence(TWave& wave, frame_t frames)
{
  for (TVirtualWave& channel : wave.GetChannels())
    channel.AppendSilence(frames);
}
} // namespace

TEST(WaveUndo, EditsOfADocumentAreRecordedUndoneAndRedone)
{
  TWave wave(TSamplePattern(0, 2, false, 44100), false, "Take");
  QStringList reports;
  QObject::connect(&wave, &TWave::SignalOperationDone,
                   [&](const QString& text, int, int) { reports << text; });

  {
    TWaveUndoScope scope(wave, TWaveUndoMemento::kAudioPart, "Insert Silence");
    AppendSilence(wave, 1000);
    EXPECT_TRUE(scope.Commit());
  }
  ASSERT_EQ(wave.GetNumUndoMementos(), 1);
  EXPECT_EQ(wave.GetLength(), 1000);
  ASSERT_EQ(reports.size(), 1);
  EXPECT_TRUE(reports.last().startsWith("\"Insert Silence\" was performed in "))
      << reports.last().toStdString();

  // Moving the cursor and the selection makes no step.
  {
    TWaveUndoScope scope(wave, TWaveUndoMemento::kAudioPart, "Select");
    wave.SetSelection(10, 20, false);
    wave.SetCursorPosition(500, false);
    // Commit answers false and records nothing, yet the new selection and cursor stay in force.
    EXPECT_FALSE(scope.Commit());
  }
  EXPECT_EQ(wave.GetNumUndoMementos(), 1);

  // A failing edit leaves the document as it was.
  EXPECT_THROW(
      {
        TWaveUndoScope scope(wave, TWaveUndoMemento::kAudioPart, "Cut");
        wave.GetChannels()[0].RemoveRange(0, 99);
        wave.SetSelection(0, 5, false);
        wave.SetCursorPosition(0, false);
        throw std::runtime_error("failed");
      },
      std::runtime_error);
  // The exception left the scope without a Commit, which put back the removed frames as well as
  // the selection and the cursor.
  EXPECT_EQ(wave.GetChannels()[0].GetLength(), 1000);
  EXPECT_EQ(wave.GetSelection(), (TFrameRange{10, 20}));
  EXPECT_EQ(wave.GetCursor(), 500);
  EXPECT_EQ(wave.GetNumUndoMementos(), 1);

  ASSERT_TRUE(wave.UndoCurrentState());
  EXPECT_EQ(wave.GetLength(), 0);
  EXPECT_EQ(reports.last(), "\"Insert Silence\" was undone");
  ASSERT_TRUE(wave.RedoLastUndoneState());
  EXPECT_EQ(wave.GetLength(), 1000);
  EXPECT_EQ(reports.last(), "\"Insert Silence\" was redone");
}
