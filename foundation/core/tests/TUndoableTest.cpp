/*
 * Tests the undo history with a document whose state is a single number. An edit captures the
 * value before and after and keeps a step only if the two differ. Undo and redo pass a memento to
 * the document, which restores it and returns another for the opposite direction. Recorded hook
 * calls and a count of destroyed mementos let the tests see order and ownership from outside.
 */
#include "foundation/core/TUndoable.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// Kept outside the mementos, since the count is wanted after they are gone.
struct TCounters
{
  int m_destroyed = 0;
};

class TValueMemento : public TUndoMemento
{
public:
  TValueMemento(TCounters& counters, const QString& name, int value, bool quiet = false, bool undoable = true)
      : TUndoMemento(name, 0, quiet, undoable), m_counters(counters), m_value(value)
  {
  }
  ~TValueMemento() override { ++m_counters.m_destroyed; }
  bool IsEqual(const TUndoMemento& other) const override
  {
    // The cast is unchecked: mementos are comparable here only because the document makes no other
    // kind.
    return m_value == static_cast<const TValueMemento&>(other).m_value;
  }
  // A fixed size makes the memory total easy to foresee: two mementos held give 200.
  qint64 GetMemorySize() const override { return 100; }

  TCounters& m_counters;
  int m_value;
};

// A document whose whole state is one number.
class TValueDocument : public TUndoable
{
public:
  TValueDocument() : TUndoable(2147483647) { SetMaxOperations(2147483647); }

  // An edit as the documents make it: capture, change, adopt if different.
  bool Edit(const QString& name, int value, bool quiet = false)
  {
    // With recording off for this name the change is still applied, but no memento is made, and
    // false means no step, not a refused edit.
    if (!IsUndoEnabledFor(name)) {
      m_value = value;
      return false;
    }
    // Has to be taken before the value changes. It is handed over to the history, while the
    // memento after the change is only compared and dies at the end of this call.
    auto before = std::make_unique<TValueMemento>(m_counters, name, m_value, quiet);
    m_value = value;
    TValueMemento after(m_counters, name, m_value);
    return WasDone(AdoptMementoIfDifference(std::move(before), after));
  }

  int m_value = 0;
  TCounters m_counters;
  std::vector<QString> m_hooks;
  bool m_failRestore = false;

protected:
  void OnUndoStepRecorded(TUndoMemento* memento, bool quiet) override
  {
    m_hooks.push_back(QString("recorded %1%2").arg(memento->GetName(), quiet ? " quietly" : ""));
  }
  // Puts back the value held in the memento and returns one with the value that was current, for
  // the way back. With 2 current and 1 in the memento, the document ends at 1 and the returned
  // memento holds 2.
  std::unique_ptr<TUndoMemento> RestoreUndoMemento(TUndoMemento& memento, bool redo) override
  {
    // Thrown before anything is changed, so the document keeps its value when a restore fails.
    if (m_failRestore)
      throw std::runtime_error("cannot read the undo file");
    // The current value must be captured before the next line overwrites it, or redo would bring
    // back the undone state.
    auto counter = std::make_unique<TValueMemento>(m_counters, memento.GetName(), m_value);
    m_value = static_cast<TValueMemento&>(memento).m_value;
    return counter;
  }
  void OnAfterUndoRedo(bool redo) override { m_hooks.push_back(redo ? "after redo" : "after undo"); }
};

} // namespace

TEST(TUndoable, KeepsAStepOnlyWhenTheStateDiffers)
{
  TValueDocument document;
  EXPECT_FALSE(document.Edit("Gain", 0)) << "nothing changed";
  EXPECT_EQ(document.GetNumUndoableOperations(), 0);
  // The two are the before-memento, rejected because 0 equals 0, and the local one made after the
  // change.
  EXPECT_EQ(document.m_counters.m_destroyed, 2) << "the before-memento is taken over and deleted";
  EXPECT_TRUE(document.Edit("Gain", 5));
  // A quiet edit is recorded as a step like any other; only the hook is told of the difference.
  EXPECT_TRUE(document.Edit("Fade", 7, true));
  EXPECT_EQ(document.GetLastUndoMemento()->GetName(), "Fade");
  EXPECT_EQ(document.m_hooks, (std::vector<QString>{"recorded Gain", "recorded Fade quietly"}));
}

TEST(TUndoable, UndoAndRedoKeepTheCounterStateForTheOtherDirection)
{
  TValueDocument document;
  document.Edit("Cut", 1);
  document.Edit("Paste", 2);
  // Drops the two entries for the recorded steps, so the list below shows undo and redo alone.
  document.m_hooks.clear();
  ASSERT_TRUE(document.UndoOperation());
  ASSERT_TRUE(document.UndoOperation());
  // Two steps were made, so a third undo finds nothing and returns false without calling the hook.
  EXPECT_FALSE(document.UndoOperation());
  EXPECT_EQ(document.m_value, 0);
  EXPECT_EQ(document.GetNumRedoableOperations(), 2);
  ASSERT_TRUE(document.RedoOperation());
  EXPECT_EQ(document.m_value, 1);
  EXPECT_EQ(document.m_hooks, (std::vector<QString>{"after undo", "after undo", "after redo"}));
  EXPECT_EQ(document.GetInvolvedUndoMemory(), 200) << "one undo and one redo memento";

  document.Edit("Normalize", 9);
  EXPECT_FALSE(document.CanRedo()) << "a new step drops the redo list";

  document.m_failRestore = true;
  EXPECT_THROW(document.UndoOperation(), std::runtime_error);
  // The steps are Cut and Normalize. The one that failed is still in the list, and the next undo
  // can try it again.
  EXPECT_EQ(document.GetNumUndoableOperations(), 2) << "a failed restore loses no step";
  document.m_failRestore = false;
  ASSERT_TRUE(document.UndoOperation());
  EXPECT_EQ(document.m_value, 1);
}

TEST(TUndoable, ItsStepsAreTheOperationsOfTheOneHistoryAndAStepThatCannotBeRestoredStopsIt)
{
  TValueDocument document;
  document.Edit("Cut", 1);
  // The last argument marks this step as one that cannot be undone; it sits between Cut and Paste.
  document.AddToUndoList(std::make_unique<TValueMemento>(document.m_counters, "Marker", 1, false, false));
  document.Edit("Paste", 2);
  // What the undo command sees of any document.
  TChiefOperator& history = document;
  ASSERT_EQ(history.GetNumUndoableOperations(), 3);
  EXPECT_EQ(history.FirstUndoableOperation()->GetShortDescription(), "Paste");
  // Three steps are asked for but only Paste goes back, from 2 to 1. The marker stops the rest,
  // and the result is true because something was undone.
  EXPECT_TRUE(history.UndoOperation(3)) << "the first step goes back";
  EXPECT_EQ(document.m_value, 1);
  EXPECT_EQ(history.GetNumUndoableOperations(), 2) << "the marker step cannot be restored";
  // Cut can no longer be reached, as the marker lies above it, yet both still count among the
  // steps.
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.UndoOperation());
  ASSERT_TRUE(history.RedoOperation());
  EXPECT_EQ(document.m_value, 2);
  EXPECT_EQ(document.GetLastUndoMemento()->GetName(), "Paste");
}

TEST(TUndoable, LimitAndRecordingByName)
{
  TValueDocument document;
  document.SetMaxOperations(2);
  for (int i = 1; i <= 4; ++i)
    document.Edit("Step", i);
  // Four edits were made with room for two, so two steps have been given up.
  EXPECT_EQ(document.GetNumUndoableOperations(), 2);

  document.DoNotSaveUndoMementosWithName("Delete");
  EXPECT_TRUE(document.IsUndoEnabledFor("Crop"));
  EXPECT_FALSE(document.IsUndoEnabledFor("Delete"));
  EXPECT_FALSE(document.Edit("Delete", 10));
  EXPECT_EQ(document.m_value, 10) << "the edit stays applied without a step";
  EXPECT_TRUE(document.Edit("Crop", 11));
  document.SaveUndoMementosWithAnyName();
  EXPECT_TRUE(document.IsUndoEnabledFor("Delete"));
}

TEST(TUndoable, ClearingTellsWhetherTheSavedStateIsLost)
{
  struct TCase
  {
    const char* m_what;
    int m_editsAfterSave;
    int m_undosAfterThat;
    bool m_closing;
    // The answer expected from ClearUndoRedoMementos, which differs from being modified: a closing
    // document may be modified and still report nothing lost.
    bool m_lost;
  };
  const TCase cases[] = {
      {"at the saved state", 0, 0, false, false},
      {"edited since the save", 1, 0, false, true},
      {"undone back to the saved state", 1, 1, false, false},
      {"undone past the saved state", 0, 1, false, true},
      {"closing never counts", 1, 0, true, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.m_what);
    TValueDocument document;
    // Made before the save so that the case that goes back past the saved state has a step to
    // undo.
    document.Edit("Gain", 1);
    document.MarkSavedState();
    for (int i = 0; i < c.m_editsAfterSave; ++i)
      document.Edit("Gain", 10 + i);
    for (int i = 0; i < c.m_undosAfterThat; ++i)
      document.UndoOperation();
    // In the closing case the document does count as modified, although nothing is to be reported
    // as lost.
    EXPECT_EQ(document.HasMajorModification(), c.m_lost || (c.m_closing && c.m_editsAfterSave > 0));
    // Starts as the opposite of the expected answer, so the check below passes only if the call
    // writes it.
    bool lost = !c.m_lost;
    document.ClearUndoRedoMementos(c.m_closing, &lost);
    EXPECT_EQ(lost, c.m_lost);
    EXPECT_FALSE(document.CanUndo() || document.CanRedo());
  }
}

TEST(TUndoMemento, TellsTheTimeOfDayItWasMadeOrTheOneGiven)
{
  TCounters counters;
  const QTime before = QTime::currentTime();
  const TValueMemento now(counters, "Cut", 1);
  const QTime after = QTime::currentTime();
  // Across midnight the time of day starts again.
  if (before <= after) {
    // One millisecond of leeway on each side allows for rounding between the clock readings.
    EXPECT_GE(now.GetTime(), before.addMSecs(-1));
    EXPECT_LE(now.GetTime(), after.addMSecs(1));
  }

  // Uses the constructor that takes a time, which must be kept as given and not replaced by the
  // current one.
  struct TGivenTime : TUndoMemento
  {
    TGivenTime() : TUndoMemento("Render", QTime(9, 30, 15), 0, false, true) {}
    bool IsEqual(const TUndoMemento&) const override { return true; }
  } given;
  EXPECT_EQ(given.GetTime(), QTime(9, 30, 15));
}
