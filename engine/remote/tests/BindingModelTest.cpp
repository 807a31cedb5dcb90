/*
 * Checks what the binding model shows for devices and controls set up through the shared fixture.
 * The tests pick an edited device, find a parameter's row through the manager, and read cells,
 * flags and row counts as a view would. Two recursive helpers flatten the tree, so expectations
 * can be written as text or as a count. The last test covers the static lookups for context
 * titles, icons and value kinds, which need no model instance.
 */
#include "engine/remote/ConditionNames.h"
#include "engine/remote/TRemoteBindingModel.h"
#include "engine/remote/tests/TRemoteFixture.h"
#include "framework/appkit/TAppIdentity.h"

#include <QAbstractItemModelTester>

using BindingModel = TRemoteFixture;

namespace {

// The rows of the model's parameters that show a binding, as
// "action | name | io | message | cond1 | cond2".
QStringList BoundRows(const TRemoteBindingModel& model, const QModelIndex& parent = {})
{
  // Walks the tree depth first from the invisible root. Rows that stand for no parameter are
  // passed over but still searched for children. A row counts as bound here when its control name
  // is not empty, so a binding to an unnamed control is left out.
  QStringList rows;
  for (int row = 0; row < model.rowCount(parent); ++row) {
    const QModelIndex index = model.index(row, 0, parent);
    if (model.ParameterOf(index) && !model.data(index.siblingAtColumn(1)).toString().isEmpty()) {
      QStringList cells;
      for (int column = 0; column < model.columnCount(); ++column)
        cells << model.data(index.siblingAtColumn(column)).toString();
      rows << cells.join(" | ");
    }
    rows << BoundRows(model, index);
  }
  return rows;
}

int ParameterRows(const TRemoteBindingModel& model, const QModelIndex& parent = {})
{
  int count = 0;
  for (int row = 0; row < model.rowCount(parent); ++row) {
    const QModelIndex index = model.index(row, 0, parent);
    // A grouping row adds nothing itself, but its children are still counted.
    count += (model.ParameterOf(index) ? 1 : 0) + ParameterRows(model, index);
  }
  return count;
}

} // namespace

// A foot switch bound to "SimulShift" names the Shift condition of the
// device's other controls; a second condition shows its generic short name.
TEST_F(BindingModel, TheColumnsShowTheEditedDevicesControlsAndTheirConditions)
{
  TMidiControlGerm foot = Control("Foot switch", 0xB0, 64, "Global", "SimulShift");
  TMidiControlGerm play = Control("Play", 0x90, 60, "Global", "StartPlayback");
  // Being a receiver as well makes the direction read "In/Out"; the foot switch, left as it is,
  // reads "In".
  play.isReceiver = true;
  // Two conditions fill both condition columns. The Shift bit takes the name of the control bound
  // to "SimulShift", here "Foot switch"; no control of this device is bound to the option bit, so
  // it shows as "Opt #1 Gr #1".
  play.conditions = 1u << Remote::kShiftBit | 1u << Remote::kFirstOptionGroup1Bit;
  TMidiControlGerm loop = Control("", 0x90, 61, "Global", "LoopPlayback");
  TMidiControlDevice* knobs = AddDevice("knobs", "Knobs", {foot, play, loop});
  AddDevice("faders", "Faders", {Control("Stop", 0x90, 62, "Global", "StopPlayback")});
  ASSERT_TRUE(knobs);

  TRemoteBindingModel model(*manager);
  // The tester watches the model's signals and structure through the changes below. In warning
  // mode it logs an inconsistency and does not fail the test.
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
  EXPECT_EQ(model.columnCount(), 1) << "no device: the parameters alone";
  const QString action = TAppIdentity::Current().displayName + " Action";
  EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), action);
  EXPECT_GT(ParameterRows(model), 50) << "unfiltered, every parameter shows";

  model.SetEditedDevice(knobs);
  ASSERT_EQ(model.columnCount(), 6);
  QStringList headers;
  for (int section = 0; section < 6; ++section)
    headers << model.headerData(section, Qt::Horizontal).toString();
  EXPECT_EQ(headers.join(","), action + ",Control Name,I/O,Message,Cond.1,Cond.2");
  // The rows follow the model's order, not the device's, where the foot switch comes first. "Stop"
  // is missing because it belongs to the other device, and the unnamed loop control because the
  // helper skips empty names.
  EXPECT_EQ(BoundRows(model).join("\n").toStdString(),
            "Play | Play | In/Out | Ch 1 Note 60 | Foot switch | Opt #1 Gr #1\n"
            "Shift | Foot switch | In | Ch 1 CC 64 |  | ");
  const QModelIndex loopRow = model.IndexOf(*manager->FindParameter({"Global", "LoopPlayback", 0}));
  EXPECT_EQ(model.data(loopRow.siblingAtColumn(2)), QVariant())
      << "a control without a name has no direction";
  EXPECT_EQ(model.data(loopRow.siblingAtColumn(3)).toString(), "Ch 1 Note 61");

  model.ShowAssignedParametersOnly(true);
  // The three are the foot switch, play and loop: the filter counts a binding even when its
  // control has no name.
  EXPECT_EQ(ParameterRows(model), 3) << "only the knobs' bindings, not the faders'";
  // The filter stays on when the device is cleared, so the count falls to 0 and does not return to
  // the full list.
  model.SetEditedDevice(nullptr);
  EXPECT_EQ(ParameterRows(model), 0) << "no edited device: nothing is assigned";
}

// The actions at the mouse need a port that lets a controller point: on
// another their rows are disabled and show no binding.
TEST_F(BindingModel, TheRowsOfTheActionsAtTheMouseAreDisabledOnAPortThatCannotPoint)
{
  TMidiControlDevice* knobs =
      AddDevice("knobs", "Knobs", {Control("AI", 0xB0, 20, "Global", "EditItemAtMouse")});
  ASSERT_TRUE(knobs);
  // The rest of the test depends on this: the fixture's device must be one that cannot point.
  ASSERT_FALSE(knobs->AllowsEditingAtMouse());
  TRemoteBindingModel model(*manager);
  model.SetEditedDevice(knobs);
  TControllableParameter* atMouse = manager->FindParameter({"Global", "EditItemAtMouse", 0});
  ASSERT_TRUE(atMouse && atMouse->HasFlag(Remote::kEditAtMouse));
  // The row remains in the model and can be found, but it is disabled and its name cell is empty
  // although the control "AI" is bound to it.
  const QModelIndex row = model.IndexOf(*atMouse);
  EXPECT_FALSE(model.flags(row) & Qt::ItemIsEnabled);
  EXPECT_EQ(model.data(row.siblingAtColumn(1)), QVariant());
  // A parameter without need of the mouse stays enabled for the same device, so the restriction
  // applies per row.
  const QModelIndex play = model.IndexOf(*manager->FindParameter({"Global", "StartPlayback", 0}));
  EXPECT_TRUE(model.flags(play) & Qt::ItemIsEnabled);
}

TEST_F(BindingModel, ContextsHaveTheirTitlesAndIconsAndARelativeControlNeedsSteps)
{
  // A context is matched as a whole string, so the combined "Wave|AudioMontage" has a title of its
  // own. "Plugin" stands for a context without a title, which must then have no icon either.
  const std::pair<QString, QString> contexts[] = {{"Global", "Global"},
                                                  {"AudioMontage", "Audio Montage"},
                                                  {"Wave", "Audio File"},
                                                  {"Wave|AudioMontage", "Audio File and Montage"},
                                                  {"StudioEqContext", "Studio EQ"},
                                                  {"Plugin", ""}};
  for (const auto& [context, title] : contexts) {
    EXPECT_EQ(TRemoteBindingModel::ContextTitle(context), title) << context.toStdString();
    EXPECT_EQ(TRemoteBindingModel::ContextIconName(context).isEmpty(), title.isEmpty());
  }
  TMidiControlDevice* knobs =
      AddDevice("knobs", "Knobs", {Control("Fader", 0xB0, 7, "Global", "MasterSectionFader")});
  // The device keeps ownership of the control; the pointer is borrowed for as long as the device
  // holds it.
  TMidiControl* fader = knobs->Controls().front().get();
  const TControllableParameter& parameter = *manager->FindParameter({"Global", "MasterSectionFader", 0});
  EXPECT_EQ(TRemoteBindingModel::EffectiveValueKind(*fader, parameter), parameter.ValueKind());
  // The flag is added to those already set. The same control and parameter first give the
  // parameter's own value kind, then relative values, so the control's flag takes precedence.
  fader->SetFlags(fader->Flags() | Remote::kSendsRelativeValues);
  EXPECT_EQ(TRemoteBindingModel::EffectiveValueKind(*fader, parameter), EControlRequirement::kRelativeValues);
}
