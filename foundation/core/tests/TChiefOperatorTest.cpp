/*
 * Drives an undo history with small operations on a plain model and checks what is run, recorded,
 * merged, dropped and taken back. An operation is either submitted, which runs and then records
 * it, or recorded after the caller has made the change itself. Undo and redo then walk the
 * recorded steps, and the model logs the calls and counts the operations destroyed. The history
 * owns its operations, and their destructors write to the model, so each test declares the model
 * before the history.
 */
#include "foundation/core/TChiefOperator.h"
#include "foundation/core/TException.h"
#include "foundation/core/TStringOperation.h"
#include "foundation/core/TToggleOperation.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A template is found by name at its own address, and operations refer to it, so these live as
// long as the program.
const TOperation::TTemplate s_setValue("TOp_SetValue", 8, "Set value");
const TOperation::TTemplate s_otherValue("TOp_OtherValue", 9, "Other value");
const TOperation::TTemplate s_macro("TOp_Macro", 10, "Several changes");
const TOperation::TTemplate s_rename("TOp_Rename", 8, "Rename");
const TOperation::TTemplate s_mute("TOp_Mute", 8, "Mute");

// The data the operations change, with a record of what was called.
struct TModel
{
  int m_value = 0;
  QString m_name = "Clip";
  bool m_muted = false;
  std::vector<QString> m_calls;
  int m_destroyed = 0;
};

// What a TSetValue does when submitted. The last two both come back as an error, but kThrows has
// been run by then and kForbidden has not.
enum EOutcome
{
  kSucceeds,
  kChangesNothing,
  kThrows,
  kForbidden
};

// Sets the model to a fixed value and keeps the one it replaced. Undo and redo write absolute
// values, so they are right only while the history calls them in strict order.
class TSetValue : public TOperation
{
public:
  TSetValue(TModel& model, int value, qint64 key = 0, const TTemplate& tmpl = s_setValue,
            EOutcome outcome = kSucceeds, bool acceptsMerge = true, bool trivial = false)
      : TOperation(tmpl, nullptr, key), m_model(model), m_value(value), m_outcome(outcome),
        m_acceptsMerge(acceptsMerge), m_trivial(trivial)
  {
  }
  // Lets a test see when the history lets go of an operation, whether it was refused, merged or
  // dropped.
  ~TSetValue() override { ++m_model.m_destroyed; }

  bool Execute(int notify) override
  {
    // Logged before the outcome is decided, so an attempt that fails or changes nothing still
    // shows in the log.
    m_model.m_calls.push_back(QString("do %1 n%2").arg(m_value).arg(notify));
    if (m_outcome == kThrows)
      throw TException("Not enough memory.");
    if (m_outcome == kChangesNothing)
      return false;
    // Reached only on success: the other outcomes leave the model as it was, so there is nothing
    // to undo for them.
    m_before = m_model.m_value;
    m_model.m_value = m_value;
    return true;
  }
  void Redo(int) override
  {
    m_model.m_calls.push_back(QString("redo %1").arg(m_value));
    // m_before is left alone. After a merge it holds the value from before the earlier step, and
    // taking it anew is not needed because redo starts from that same value.
    m_model.m_value = m_value;
  }
  void Undo(int) override
  {
    m_model.m_calls.push_back(QString("undo %1").arg(m_value));
    m_model.m_value = m_before;
  }
  bool MergeWithPreviousOperation(TOperation* previous) override
  {
    if (!m_acceptsMerge)
      return false;
    // Takes over the older starting value: with 10 to 11 merged with 11 to 12, undo goes from 12
    // straight to 10. The cast relies on the history offering only a step of the same template,
    // and the templates used with this class have no other.
    m_before = static_cast<TSetValue*>(previous)->m_before;
    return true;
  }
  bool IsTrivial() const override { return m_trivial; }
  // Large enough to test a limit of 1 MiB: two steps take 800 KiB and fit, three take 1200 KiB and
  // do not.
  qint64 GetMemorySize() const override { return 400 * 1024; }
  TStatus CheckAllowed() const override
  {
    // Answers without touching the model or the log, so a test can tell that Execute was not
    // called.
    if (m_outcome == kForbidden)
      return TError{"The clip is locked."};
    return {};
  }

  int m_before = 0;

private:
  TModel& m_model;
  int m_value;
  EOutcome m_outcome;
  bool m_acceptsMerge;
  bool m_trivial;
};

// Records a value already set by the caller.
std::unique_ptr<TSetValue> AlreadyDone(TModel& model, int value, qint64 key = 0)
{
  auto operation = std::make_unique<TSetValue>(model, value, key);
  // Must be noted before the value changes: Execute, which does this otherwise, does not run for a
  // recorded operation.
  operation->m_before = model.m_value;
  model.m_value = value;
  return operation;
}

// Supplies only access to the text; the base class does the swapping and keeps the other text for
// undo and redo.
class TRename : public TStringOperation
{
public:
  TRename(TModel& model, const QString& name) : TStringOperation(s_rename, nullptr, name, 1), m_model(model)
  {
  }

protected:
  QString GetString() const override { return m_model.m_name; }
  void SetString(const QString& text) override { m_model.m_name = text; }
  // Logs the name as it stands at the call, so the log also shows that the text was set before the
  // notice.
  void NotifyChanged(int) override { m_model.m_calls.push_back("renamed " + m_model.m_name); }

private:
  TModel& m_model;
};

// Keeps no earlier state. Undo is simply another flip, which is right as long as each step is
// undone and redone in turn.
class TMute : public TToggleOperation
{
public:
  explicit TMute(TModel& model) : TToggleOperation(s_mute, nullptr), m_model(model) {}
  void Toggle(int) override { m_model.m_muted = !m_model.m_muted; }

private:
  TModel& m_model;
};

// Counts the history's hooks.
class TCountingChief : public TChiefOperator
{
public:
  using TChiefOperator::TChiefOperator;
  std::vector<qint64> m_done;
  int m_moved = 0;
  int m_discards = 0;

protected:
  void OnOperationDone(qint64 id) override { m_done.push_back(id); }
  void OnHistoryMoved() override { ++m_moved; }
  void BeginHistoryDiscard() override { ++m_discards; }
};

} // namespace

TEST(TChiefOperator, SubmitExecutesAndRecordsRecordOnlyRecords)
{
  TModel model;
  TCountingChief chief("Montage", -1, 0);
  EXPECT_EQ(TOperation::TTemplate::Find("TOp_SetValue"), &s_setValue);
  EXPECT_EQ(chief.FirstUndoableOperation(), nullptr);

  ASSERT_EQ(chief.SubmitOperation(std::make_unique<TSetValue>(model, 5)).Value(), ESubmitted::kDone);
  EXPECT_EQ(model.m_value, 5);
  // Key 1 differs from the first operation's key 0, so the two stay separate steps and need two
  // undos.
  chief.RecordOperation(AlreadyDone(model, 9, 1));
  EXPECT_EQ(model.m_calls, std::vector<QString>{"do 5 n1"}) << "recording does not run the operation";
  EXPECT_EQ(chief.FirstUndoableOperation()->GetState(), TOperation::kDone);
  EXPECT_EQ(chief.FirstUndoableOperation()->GetShortDescription(), "Set value");
  EXPECT_EQ(chief.m_done.size(), 2u);

  ASSERT_TRUE(chief.UndoOperation(1));
  EXPECT_EQ(model.m_value, 5);
  ASSERT_TRUE(chief.UndoOperation(1));
  EXPECT_EQ(model.m_value, 0);
  EXPECT_FALSE(chief.UndoOperation(1)) << "nothing left to undo";
  // Redoes the older step first, 0 to 5 and then 5 to 9, so the model ends at the newer value.
  ASSERT_TRUE(chief.RedoOperation(2));
  EXPECT_EQ(model.m_value, 9);
  // One notice per call that moved, not per step: two undos and one redo of two steps make three,
  // and the undo that found nothing adds none.
  EXPECT_EQ(chief.m_moved, 3);
  EXPECT_FALSE(chief.RedoOperation(1));
}

TEST(TChiefOperator, SubmitTellsDoneNothingToChangeAndRefusedApartAndRecordsOnlyWhatWasDone)
{
  const struct
  {
    EOutcome m_outcome;
    bool m_done;
    bool m_ran;
    QString m_reason; // empty: not refused
  } cases[] = {
      {kSucceeds, true, true, {}},
      {kChangesNothing, false, true, {}},
      {kThrows, false, true, "Not enough memory."},
      {kForbidden, false, false, "The clip is locked."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_outcome);
    TModel model;
    TCountingChief chief;
    // A first step from 0 to 3 for each case to build on; its key differs from that of the second,
    // so a merge cannot hide the count.
    ASSERT_TRUE(WasDone(chief.SubmitOperation(std::make_unique<TSetValue>(model, 3, 1))));
    const TSubmitResult result =
        chief.SubmitOperation(std::make_unique<TSetValue>(model, 5, 2, s_setValue, c.m_outcome));
    EXPECT_EQ(WasDone(result), c.m_done);
    // An operation that changes nothing is not an error: the result is fine and only its value
    // tells it from a finished one.
    EXPECT_EQ(!result.IsOk(), !c.m_reason.isEmpty());
    if (result.IsOk())
      EXPECT_EQ(result.Value(), c.m_done ? ESubmitted::kDone : ESubmitted::kNothingToChange);
    else
      EXPECT_EQ(result.Error().text, c.m_reason);
    EXPECT_EQ(model.m_calls.size(), c.m_ran ? 2u : 1u) << "a forbidden operation does not run";
    EXPECT_EQ(chief.GetNumUndoableOperations(), c.m_done ? 2 : 1);
    EXPECT_EQ(chief.m_done.size(), c.m_done ? 2u : 1u) << "only a recorded step is announced";
    EXPECT_EQ(model.m_destroyed, c.m_done ? 0 : 1) << "a dropped operation is deleted";
    EXPECT_FALSE(chief.IsBusy());
    // If the second operation was recorded, this goes from 5 to 3; if not, it takes back the first
    // step and goes from 3 to 0.
    chief.UndoOperation(1);
    EXPECT_EQ(model.m_value, c.m_done ? 3 : 0) << "undo takes back the last recorded step";
  }
}

// A sets 10, B sets 11 and C sets 12. A's key 7 is never used by C, so C can join B or nobody.
TEST(TChiefOperator, MergesOnlyWithTheDirectlyPrecedingSameTemplateAndKeys)
{
  // Steps: A (key 7), B (key 1), then C; C may merge into B.
  struct TCase
  {
    const char* m_what;
    qint64 m_key;
    const TOperation::TTemplate* m_template;
    bool m_accepts;
    bool m_undoB; // B is undone before C is submitted
    int m_steps;
    bool m_grouping = true;
  };
  const TCase cases[] = {
      {"same template and keys", 1, &s_setValue, true, false, 2},
      {"other key", 2, &s_setValue, true, false, 3},
      {"other template", 1, &s_otherValue, true, false, 3},
      {"operation declines", 1, &s_setValue, false, false, 3},
      {"B was undone, so A precedes", 1, &s_setValue, true, true, 2},
      {"grouping switched off", 1, &s_setValue, true, false, 3, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.m_what);
    TModel model;
    TChiefOperator chief;
    chief.SetGrouping(c.m_grouping);
    ASSERT_TRUE(WasDone(chief.SubmitOperation(std::make_unique<TSetValue>(model, 10, 7))));
    ASSERT_TRUE(WasDone(chief.SubmitOperation(std::make_unique<TSetValue>(model, 11, 1))));
    if (c.m_undoB)
      chief.UndoOperation(1);
    ASSERT_TRUE(WasDone(chief.SubmitOperation(
        std::make_unique<TSetValue>(model, 12, c.m_key, *c.m_template, kSucceeds, c.m_accepts))));
    // Two steps can arise in two ways: C merged into B, or B was undone and then dropped as a redo
    // step when C came in. Both delete one operation and leave A's 10 as the value before C.
    EXPECT_EQ(chief.GetNumUndoableOperations(), c.m_steps);
    EXPECT_EQ(chief.GetNumRedoableOperations(), 0) << "a new step drops the redo steps";
    EXPECT_EQ(model.m_destroyed, 3 - c.m_steps) << "a merged or dropped step is deleted";
    chief.UndoOperation(1);
    EXPECT_EQ(model.m_value, c.m_steps == 2 ? 10 : 11) << "one undo goes back before the merged pair";
  }
}

TEST(TChiefOperator, MacroIsOneStepAndACancelledMacroTakesBackItsSteps)
{
  TModel model;
  TCountingChief chief;
  ASSERT_TRUE(WasDone(chief.SubmitOperation(std::make_unique<TSetValue>(model, 1, 5))));

  chief.StartMacroRecording(s_macro);
  ASSERT_TRUE(WasDone(chief.SubmitOperation(std::make_unique<TSetValue>(model, 2, 1))));
  chief.StartMacroRecording(s_macro); // nested: joins the outer macro
  chief.RecordOperation(AlreadyDone(model, 3, 2));
  // False here means only that an inner level was closed; the macro goes on, and the outer call
  // below records it.
  EXPECT_FALSE(chief.ValidateMacroRecording(true));
  EXPECT_TRUE(chief.IsRecordingMacro());
  ASSERT_TRUE(chief.ValidateMacroRecording(true));
  // The step before the macro and the macro itself, whatever the number of operations inside it.
  EXPECT_EQ(chief.GetNumUndoableOperations(), 2);
  EXPECT_EQ(chief.FirstUndoableOperation()->GetShortDescription(), "Several changes");

  model.m_calls.clear();
  ASSERT_TRUE(chief.UndoOperation(1));
  EXPECT_EQ(model.m_value, 1);
  // The parts are undone last to first, from 3 to 2 to 1; the other order would leave the model at
  // 2.
  EXPECT_EQ(model.m_calls, (std::vector<QString>{"undo 3", "undo 2"}));
  ASSERT_TRUE(chief.RedoOperation(1));
  EXPECT_EQ(model.m_value, 3);

  // A step fails inside a macro: the caller cancels it, here from a nested level.
  model.m_calls.clear();
  chief.StartMacroRecording(s_macro);
  ASSERT_TRUE(WasDone(chief.SubmitOperation(std::make_unique<TSetValue>(model, 4, 1))));
  chief.StartMacroRecording(s_macro);
  ASSERT_TRUE(WasDone(chief.SubmitOperation(std::make_unique<TSetValue>(model, 5, 2))));
  // Runs, so the log gets its line, but is not recorded; that is why the undo calls below begin
  // with 5 and not with 6.
  EXPECT_EQ(
      chief.SubmitOperation(std::make_unique<TSetValue>(model, 6, 3, s_setValue, kChangesNothing)).Value(),
      ESubmitted::kNothingToChange);
  // Refusing a nested level condemns the whole macro, including the step of the outer level that
  // had succeeded.
  chief.ValidateMacroRecording(false);
  EXPECT_FALSE(chief.ValidateMacroRecording(true)) << "the outer level cannot revive it";
  EXPECT_EQ(model.m_value, 3) << "the cancelled macro's steps were taken back";
  EXPECT_EQ(model.m_calls, (std::vector<QString>{"do 4 n1", "do 5 n1", "do 6 n1", "undo 5", "undo 4"}));
  EXPECT_EQ(chief.GetNumUndoableOperations(), 2);

  // With no step inside, even the outermost level answers false and the history keeps its two
  // steps.
  chief.StartMacroRecording(s_macro);
  EXPECT_FALSE(chief.ValidateMacroRecording()) << "an empty macro records nothing";
  EXPECT_EQ(chief.GetNumUndoableOperations(), 2);
}

TEST(TChiefOperator, LimitsTrivialStepsAndCleanup)
{
  TModel model;
  TCountingChief chief("WaveControl", 3, 1); // 3 steps, 1 MiB
  ASSERT_TRUE(WasDone(chief.SubmitOperation(std::make_unique<TSetValue>(model, 1, 1))));
  ASSERT_TRUE(WasDone(chief.SubmitOperation(std::make_unique<TSetValue>(model, 2, 2))));
  EXPECT_EQ(chief.GetNumUndoableOperations(), 2);
  // The count of three would still be allowed; it is the memory limit that pushes out the oldest
  // step.
  ASSERT_TRUE(WasDone(chief.SubmitOperation(std::make_unique<TSetValue>(model, 3, 3))));
  EXPECT_EQ(chief.GetNumUndoableOperations(), 2) << "three steps of 400 KiB exceed 1 MiB";
  // Noted before the trivial step goes on top, since the search below has to look past that one
  // and find this id.
  const qint64 lastReal = chief.FirstUndoableOperation()->GetId();
  ASSERT_TRUE(WasDone(
      chief.SubmitOperation(std::make_unique<TSetValue>(model, 4, 4, s_setValue, kSucceeds, true, true))));
  EXPECT_EQ(chief.FindLastNonTrivialUndoableOperationId(), lastReal);

  // A memory limit of 0 means none: the three steps kept here take 1200 KiB. The keys 0 to 4 all
  // differ, so no steps merge and the count alone decides.
  TChiefOperator counted("View", 3, 0);
  for (int i = 0; i < 5; ++i)
    ASSERT_TRUE(WasDone(counted.SubmitOperation(std::make_unique<TSetValue>(model, i, i))));
  EXPECT_EQ(counted.GetNumUndoableOperations(), 3);

  chief.CleanupHistory(true);
  EXPECT_EQ(chief.FirstUndoableOperation(), nullptr);
  // Zero is the answer for no such step.
  EXPECT_EQ(chief.FindLastNonTrivialUndoableOperationId(), 0);
  EXPECT_GT(chief.m_discards, 0);
}

TEST(TStringOperation, SwapsTheTextAndMergesOnlyWhenAllowed)
{
  TModel model;
  TChiefOperator chief;
  ASSERT_TRUE(WasDone(chief.SubmitOperation(std::make_unique<TRename>(model, "Intro"))));
  EXPECT_EQ(model.m_name, "Intro");
  // Both texts are still known after the change, since the operation holds the old one for undo.
  EXPECT_EQ(chief.FirstUndoableOperation()->GetDetailedDescription(), "Rename: \"Clip\" → \"Intro\"");
  ASSERT_TRUE(WasDone(chief.SubmitOperation(std::make_unique<TRename>(model, "Intro 2"))));
  EXPECT_EQ(chief.GetNumUndoableOperations(), 2) << "plain renames stay separate steps";

  auto typing = std::make_unique<TRename>(model, "Intro 22");
  // Set before the operation is submitted, because merging is decided then. The flag on the newer
  // operation is enough; the rename to Intro 2 before it has none.
  typing->SetFlags(TOperation::kMayMerge);
  ASSERT_TRUE(WasDone(chief.SubmitOperation(std::move(typing))));
  EXPECT_EQ(chief.GetNumUndoableOperations(), 2);
  chief.UndoOperation(1);
  // The merged step reaches from Intro to Intro 22, so undo skips the text in between.
  EXPECT_EQ(model.m_name, "Intro");
  chief.RedoOperation(1);
  EXPECT_EQ(model.m_name, "Intro 22");
  EXPECT_EQ(model.m_calls.back(), "renamed Intro 22");
}

TEST(TToggleOperation, EveryDirectionToggles)
{
  TModel model;
  TChiefOperator chief;
  ASSERT_TRUE(WasDone(chief.SubmitOperation(std::make_unique<TMute>(model))));
  EXPECT_TRUE(model.m_muted);
  chief.UndoOperation(1);
  EXPECT_FALSE(model.m_muted);
  // Three flips in all, from off to on, off and on again, one each for execute, undo and redo.
  chief.RedoOperation(1);
  EXPECT_TRUE(model.m_muted);
}
