/*
 * Tests the frequency and level controls together with the level ranges and the note list that go
 * with them. The frequency tests set a value, switch to pitch or step a sub-field, and compare the
 * result as note, octave and cents. The level tests go from gain to decibels and back. Notes are
 * numbered so that C3 is MIDI note 60 and A3 is 69.
 */
#include "gui/widgets/LevelRanges.h"
#include "gui/widgets/MidiNoteCombo.h"
#include "gui/widgets/TAudioLevelEditControl.h"
#include "gui/widgets/TFreqEditControl.h"

#include "foundation/core/Notes.h"
#include "foundation/core/TMidiNoteDisplay.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct TPitch
{
  int note, octave, cents;
  bool operator==(const TPitch& o) const { return note == o.note && octave == o.octave && cents == o.cents; }
};

// Reads the control's frequency back as a pitch, so that steps can be compared in whole notes and
// cents instead of rounded hertz values.
TPitch PitchOf(const TFreqEditControl& control)
{
  TPitch p{};
  FrequencyToNote(control.GetSafeValue(), &p.note, &p.octave, &p.cents, g_A3Pitch);
  return p;
}

void SetPitch(TFreqEditControl& control, int note, int octave, int cents)
{
  // Uses the same reference pitch as PitchOf(), otherwise the two would not be inverse to each
  // other.
  control.SetInitValue(NoteToFrequency(note, octave, cents, g_A3Pitch));
}

} // namespace

TEST(TFreqEditControl, HertzAndPitchTexts)
{
  TFreqEditControl control;
  EXPECT_EQ(control.GetFormat(), TFreqEditControl::k_hz);
  EXPECT_EQ(control.Decimals(), 0);
  control.SetInitValue(440);
  EXPECT_EQ(control.text(), "440 Hz");
  EXPECT_TRUE(control.SubFields().isEmpty());

  control.setProperty("Format", int(TFreqEditControl::k_pitch));
  EXPECT_EQ(control.text(), "A 3 / 0 cents");
  EXPECT_EQ(control.SubFields().size(), 3);
  // Changing the format changes the text only; the frequency stays.
  EXPECT_DOUBLE_EQ(control.GetSafeValue(), 440);

  // Expected values are MIDI notes with cents as fractions: A4 is 81, so 12 cents less is 80.88.
  // Case and blanks do not matter, and an unknown note name counts as C, so "Q 3" gives 60.
  const struct
  {
    const char* text;
    double midi;
  } cases[] = {
      {"c# 3 / 0 cents", 61},    {"C#3/0", 61},          {"a 4 / -12 cents", 80.88}, {"Q 3 / 0 cents", 60},
      {"B -1 / 50 cents", 23.5}, {"db 3 / 0 cents", 60}, // not a sharp name: C
  };
  for (const auto& c : cases) {
    control.setText(c.text);
    EXPECT_NEAR(control.GetSafeValue(), NoteToFrequency(c.midi), 1e-6) << c.text;
  }
  control.setText("nonsense");
  EXPECT_NEAR(control.GetSafeValue(), control.Value(), 1e-9); // the last good value
}

TEST(TFreqEditControl, PitchStepsWrapCentsAndNotes)
{
  TFreqEditControl control;
  control.SetFormat(TFreqEditControl::k_pitch);
  // Field 0 is the note, 1 the octave and 2 the cents. Cents run from -49 to 50: one step above 50
  // is 51, which is the next note at -49.
  const struct
  {
    TPitch from;
    int field, steps;
    TPitch to;
  } cases[] = {
      {{9, 3, 0}, 2, 1, {9, 3, 1}},     // one cent up
      {{9, 3, 50}, 2, 1, {10, 3, -49}}, // past 50: next note
      {{9, 3, -49}, 2, -1, {8, 3, 50}}, // below -49: previous note
      {{11, 2, 0}, 0, 1, {0, 3, 0}},    // B2 up: C3
      {{0, 3, 0}, 0, -1, {11, 2, 0}},   // C3 down: B2
      {{11, 2, 50}, 2, 1, {0, 3, -49}}, // cents carry into the octave
      {{4, 1, 7}, 1, 2, {4, 3, 7}},     // octaves
      {{4, 1, 7}, 3, 1, {4, 1, 7}},     // not a sub-field
  };
  for (const auto& c : cases) {
    SetPitch(control, c.from.note, c.from.octave, c.from.cents);
    control.StepBy(c.field, c.steps);
    EXPECT_EQ(PitchOf(control), c.to) << c.from.note << "/" << c.from.octave << "/" << c.from.cents;
  }
}

TEST(TFreqEditControl, FollowsTheReferencePitch)
{
  // The reference pitch is a global that other tests read, so it is put back at the end. The check
  // in between is an EXPECT, which does not leave the test early.
  const double saved = g_A3Pitch;
  g_A3Pitch = 432;
  TFreqEditControl control;
  control.SetFormat(TFreqEditControl::k_pitch);
  control.setText("A 3 / 0 cents");
  EXPECT_DOUBLE_EQ(control.GetSafeValue(), 432);
  g_A3Pitch = saved;
}

TEST(TAudioLevelEditControl, GainsAndDecibels)
{
  TAudioLevelEditControl control;
  EXPECT_EQ(control.Suffix(), "dB");
  EXPECT_EQ(control.Decimals(), 2);
  EXPECT_TRUE(control.IsSigned());
  EXPECT_EQ(control.text(), "0.00 dB");
  // A gain of 0 has no logarithm and 1e-60 would be -1200 dB; both stop at -144. The decimals
  // round the value itself: a gain of 2 is 6.0206 dB, stored as 6 with 0 decimals but still shown
  // with two. With -1 it is not rounded.
  const struct
  {
    double gain;
    int decimals;
    const char* text;
    double dB;
  } cases[] = {
      {0, 2, "-144.00 dB", -144},  {1e-60, -1, "-144.00 dB", -144}, {1, 2, "0.00 dB", 0},
      {0.5, 2, "-6.02 dB", -6.02}, {2, 0, "+6.00 dB", 6},           {0.5, -1, "-6.02 dB", -6.0206},
  };
  for (const auto& c : cases) {
    control.SetGain(c.gain, c.decimals);
    EXPECT_EQ(control.text(), c.text) << c.gain;
    EXPECT_NEAR(control.Value(), c.dB, 1e-4) << c.gain;
  }
  control.SetGain(1, 2);
  EXPECT_EQ(control.GetGain(), 1.0); // exactly
  control.setText("-6.02 dB");
  EXPECT_NEAR(control.GetGain(), 0.5, 1e-3);
}

TEST(TAudioLevelEditDelegate, EditorsAreLevelControls)
{
  QStandardItemModel model(1, 1);
  model.setData(model.index(0, 0), -3.0, Qt::EditRole);
  QTableView view;
  view.setModel(&model);
  TAudioLevelEditDelegate delegate(&view);
  // Declared after the view, so the editor is deleted before its parent, the viewport, goes.
  std::unique_ptr<QWidget> editor(
      delegate.createEditor(view.viewport(), QStyleOptionViewItem(), model.index(0, 0)));
  auto* level = qobject_cast<TAudioLevelEditControl*>(editor.get());
  ASSERT_NE(level, nullptr);
  delegate.setEditorData(level, model.index(0, 0));
  EXPECT_EQ(level->text(), "-3.00 dB");
  EXPECT_TRUE(level->alignment() & Qt::AlignLeft);
}

TEST(LevelRanges, RangesFitsAndTexts)
{
  const int dB[] = {3, 6, 12, 18, 24, 32, 40, 48, 56, 64, 64, 64};
  // The last two rounds ask for the indexes 99 and -1, which both answer with the widest range, 64
  // dB.
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(LevelRangeDb(i < 10 ? i : (i == 10 ? 99 : -1)), dB[i]) << i;

  // The range grows when the level does not fit but never shrinks in these cases: 1 dB leaves
  // range 5 as it is. A slight excess is tolerated, so 12.004 still fits 12 while 56.1 moves on
  // from 56. From an invalid index the smallest fitting range is taken: 3.5 dB gives index 1,
  // which is 6 dB.
  const struct
  {
    int index;
    double dB;
    int fit;
  } cases[] = {
      {2, 12.004, 2}, {2, 12.5, 3}, {2, 70, 9},   {2, -12.004, 2}, {9, 64, 9},   {0, 0, 0},
      {5, 1, 5},      {-1, 1, 0},   {10, 3.5, 1}, {0, 6, 1},       {8, 56.1, 9},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FitLevelRange(c.index, std::pow(10.0, c.dB / 20)), c.fit) << c.index << " " << c.dB;
  EXPECT_EQ(FitLevelRange(3, 0), 9); // the floor of -144 dB is far out

  EXPECT_EQ(LevelRangeText(2, true), QString::fromUtf8("\u00b112 dB"));
  EXPECT_EQ(LevelRangeText(9, false), QString::fromUtf8("\u00b164"));
}

TEST(FillMidiNoteCombo, FillsAndKeepsTheSelectedNote)
{
  QComboBox combo;
  QSignalSpy changes(&combo, qOverload<int>(&QComboBox::currentIndexChanged));
  FillMidiNoteCombo(&combo, 48, 72, TMidiNoteDisplay());
  // Both ends belong to the list: 48 to 72 makes 25 notes.
  EXPECT_EQ(combo.count(), 25);
  EXPECT_EQ(combo.itemText(0), "C2");
  EXPECT_EQ(combo.currentData().toInt(), 60); // nothing was selected
  combo.setCurrentIndex(combo.findData(65));
  changes.clear();
  FillMidiNoteCombo(&combo, 0, 127, TMidiNoteDisplay());
  EXPECT_EQ(combo.count(), 128);
  // The choice is kept by note, not by row: note 65 was in row 17 of the first list and is in row
  // 65 of the second.
  EXPECT_EQ(combo.currentData().toInt(), 65);
  EXPECT_EQ(combo.itemData(127).toInt(), 127);
}
