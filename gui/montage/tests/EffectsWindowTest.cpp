#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TTableView.h"
#include "gui/montage/EffectsMenu.h"
#include "gui/montage/MontageViewAnswers.h"
#include "gui/montage/TAddingPluginDialog.h"
#include "gui/montage/TDspUnitModel.h"
#include "gui/montage/TLevelPanWidget.h"
#include "gui/montage/TMontageDspUnitControl.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/tests/MontageFixtures.h"
#include "gui/montage/tests/MontageWindowsFixture.h"
#include "gui/plugins/TMontagePluginMenus.h"
#include "gui/pluginwindow/PluginWindowModes.h"
#include "model/audio/LevelMath.h"
#include "model/montage/ClipPropertyOperations.h"
#include "model/montage/EffectClipboard.h"
#include "model/montage/MontageRemote.h"
#include "model/montage/TAudioTrack.h"
#include "model/montage/TMontageSignaler.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCursor>
#include <QDial>
#include <QDoubleSpinBox>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <utility>

namespace {

struct EffectChainModel : ::testing::Test, TMontageWindowsFixture
{
  EffectChainModel() : model(DspUnitModelOf(montage)) { ClearEffectClipboard(); }
  ~EffectChainModel() override { ClearEffectClipboard(); }

  TClip& Clip() { return *clips[0]; }
  void Show(TDspUnit& chain) { model.SetDspUnit(TDspUnitLocation(&chain), true); }
  QModelIndex Cell(int row, int column) { return model.index(row, column); }
  // Every row says what the chain holds, in the chain's order.
  void ExpectRowsMatch(const TDspUnit& chain)
  {
    ASSERT_EQ(model.rowCount(), chain.Slots().Count());
    for (int row = 0; row < model.rowCount(); ++row) {
      const TPluginSlot& slot = *chain.Slots().At(row);
      SCOPED_TRACE(row);
      EXPECT_EQ(model.data(Cell(row, 0), Qt::DisplayRole).toString(),
                slot.IsOccupied() ? slot.GetIdentity().GetName() : QStringLiteral("free slot"));
      const bool active = slot.IsOccupied() && !slot.IsBypassed() && !chain.IsBypassAll();
      EXPECT_EQ(model.data(Cell(row, 0), Qt::CheckStateRole).toInt(), active ? Qt::Checked : Qt::Unchecked);
    }
  }
  void SelectRows(const QList<int>& rows)
  {
    model.SelectionModel()->clearSelection();
    for (int row : rows)
      model.SelectionModel()->select(Cell(row, 0), QItemSelectionModel::Select);
  }

  TDspUnitModel& model;
};

} // namespace

TEST_F(EffectChainModel, ColumnsFlagsAndTextsFollowTheShownChain)
{
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
  AddPlugin(Clip(), "Echo");
  Clip().Slots().InsertEmptySlot(1);
  Clip().Slots().At(0)->SetTail(44100);
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(model.flags(Cell(0, 0)), Qt::ItemIsDropEnabled);

  Show(Clip());
  EXPECT_EQ(model.ShownChain(), &Clip());
  ASSERT_EQ(model.columnCount(), 4);
  ExpectRowsMatch(Clip());
  EXPECT_EQ(model.headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Tail"));
  EXPECT_TRUE(model.flags(Cell(0, 0)) & Qt::ItemIsUserCheckable);
  EXPECT_FALSE(model.flags(Cell(1, 0)) & Qt::ItemIsUserCheckable);
  EXPECT_TRUE(model.flags(Cell(0, 3)) & Qt::ItemIsEditable);
  EXPECT_EQ(model.flags(Cell(1, 3)), Qt::NoItemFlags);
  EXPECT_FALSE(model.data(Cell(0, 3), Qt::DisplayRole).toString().isEmpty());
  EXPECT_DOUBLE_EQ(model.data(Cell(0, 3), TTableModel::kEditorMaximumRole).toDouble(), 44100 * 30.0);

  // A track's slots have no tail to edit.
  TAudioTrack& track = *montage.GetTrack(0);
  AddPlugin(track, "Gate");
  Show(track);
  ExpectRowsMatch(track);
  EXPECT_EQ(model.flags(Cell(0, 3)), Qt::NoItemFlags);
  EXPECT_TRUE(model.data(Cell(0, 3), Qt::DisplayRole).toString().isEmpty());
  EXPECT_EQ(montage.GetOptions().lastEffectsWindowClip, int(TDspUnit::kTrackChain));
}

TEST_F(EffectChainModel, AddingAPluginFillsTheSlotAsOneStepAndAFullChainRefusesWithTheCapacity)
{
  const TPluginRef echo = plugins.Add("Echo");
  const TPluginRef gate = plugins.Add("Gate");
  Show(Clip());
  const int before = montage.GetNumUndoableOperations();
  ASSERT_TRUE(model.ApplyMenuChoice(-1, echo.GetKey(), false));
  EXPECT_EQ(Names(Clip()), QStringList({"Echo"}));
  EXPECT_EQ(montage.GetNumUndoableOperations(), before + 1);
  ExpectRowsMatch(Clip());

  // The chosen slot row takes the plug-in; a free slot is reused first.
  ASSERT_TRUE(model.ApplyMenuChoice(-1, gate.GetKey(), false));
  EXPECT_EQ(Names(Clip()), QStringList({"Echo", "Gate"}));
  ASSERT_TRUE(model.ApplyMenuChoice(0, gate.GetKey(), false));
  EXPECT_EQ(Names(Clip()), QStringList({"Gate", "Gate"}));

  TScopedScriptedMessages messages;
  messages->Expect(EMessageKind::kStop, QStringLiteral("more than 2 plug-in slots per clip"));
  EXPECT_FALSE(model.ApplyMenuChoice(-1, echo.GetKey(), true));
  EXPECT_EQ(messages->PendingSteps(), 0);
  EXPECT_EQ(Names(Clip()), QStringList({"Gate", "Gate"}));

  // A plug-in that is no longer installed changes nothing and is told: it
  // does not count as chosen.
  messages->Expect(EMessageKind::kExclam, QStringLiteral("This plug-in is not installed."));
  const int steps = montage.GetNumUndoableOperations();
  EXPECT_FALSE(model.ApplyMenuChoice(1, QByteArray("{not-installed}"), false));
  EXPECT_EQ(messages->PendingSteps(), 0);
  EXPECT_EQ(Names(Clip()), QStringList({"Gate", "Gate"}));
  EXPECT_EQ(montage.GetNumUndoableOperations(), steps);

  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(Names(Clip()), QStringList({"Echo", "Gate"}));
  ExpectRowsMatch(Clip());
  ASSERT_TRUE(montage.UndoOperation(2));
  EXPECT_EQ(Names(Clip()), QStringList({"-", "-"}));
  ExpectRowsMatch(Clip());
}

TEST_F(EffectChainModel, TheCheckBoxBypassesUnlessTheChainBypassesAll)
{
  AddPlugin(Clip(), "Echo");
  AddPlugin(Clip(), "Gate");
  Show(Clip());
  ASSERT_TRUE(model.setData(Cell(1, 0), Qt::Unchecked, Qt::CheckStateRole));
  EXPECT_TRUE(Clip().Slots().At(1)->IsBypassed());
  ExpectRowsMatch(Clip());
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_FALSE(Clip().Slots().At(1)->IsBypassed());
  ExpectRowsMatch(Clip());

  Clip().SetBypassAll(1);
  ExpectRowsMatch(Clip());
  const int before = montage.GetNumUndoableOperations();
  EXPECT_FALSE(model.setData(Cell(0, 0), Qt::Unchecked, Qt::CheckStateRole));
  EXPECT_FALSE(Clip().Slots().At(0)->IsBypassed());
  EXPECT_EQ(montage.GetNumUndoableOperations(), before);
}

TEST_F(EffectChainModel, TheTailEditIsOneStepWithinThirtySeconds)
{
  AddPlugin(Clip(), "Echo");
  Show(Clip());
  EXPECT_DOUBLE_EQ(model.data(Cell(0, 3), Qt::EditRole).toDouble(), 0.0);
  ASSERT_TRUE(model.setData(Cell(0, 3), 22050.7, Qt::EditRole));
  EXPECT_EQ(Clip().Slots().At(0)->GetTail(), 22050);
  ASSERT_TRUE(model.setData(Cell(0, 3), 1e9, Qt::EditRole));
  EXPECT_EQ(Clip().Slots().At(0)->GetTail(), 44100 * 30);
  EXPECT_FALSE(model.setData(Cell(0, 3), QStringLiteral("1"), Qt::EditRole));
  // Edits of the same slot in a row are one step.
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(Clip().Slots().At(0)->GetTail(), 0);
  EXPECT_FALSE(montage.UndoOperation());
}

TEST_F(EffectChainModel, DraggingARowReordersTheChainOnlyInsideItsOwnTable)
{
  AddPlugin(Clip(), "Echo");
  AddPlugin(Clip(), "Gate");
  Show(Clip());
  EXPECT_EQ(model.mimeData({Cell(0, 0), Cell(1, 0)}), nullptr);
  std::unique_ptr<QMimeData> drag(model.mimeData({Cell(0, 0)}));
  ASSERT_TRUE(drag);

  // The same drag offered to another montage's table is refused.
  TMontage other(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QString());
  TDspUnitModel& otherModel = DspUnitModelOf(other);
  otherModel.SetDspUnit(TDspUnitLocation(&other.OutputTrack()), true);
  EXPECT_FALSE(otherModel.dropMimeData(drag.get(), Qt::MoveAction, 0, 0, QModelIndex()));

  // Dropped onto the second row, the first slot takes its place.
  ASSERT_TRUE(model.dropMimeData(drag.get(), Qt::MoveAction, -1, -1, Cell(1, 0)));
  EXPECT_EQ(Names(Clip()), QStringList({"Gate", "Echo"}));
  EXPECT_EQ(model.GetCurrentRow(), 1);
  ExpectRowsMatch(Clip());
  EXPECT_EQ(montage.FirstUndoableOperation()->GetShortDescription(), QStringLiteral("Swap Effects"));
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(Names(Clip()), QStringList({"Echo", "Gate"}));
  ExpectRowsMatch(Clip());
}

TEST_F(EffectChainModel, RemovingSelectedPluginsLeavesFreeSlotsInOneStep)
{
  AddPlugin(Clip(), "Echo");
  AddPlugin(Clip(), "Gate");
  Show(Clip());
  SelectRows({0, 1});
  const int before = montage.GetNumUndoableOperations();
  ASSERT_TRUE(model.setData(Cell(0, 0), true, TTableModel::kDeleteRole));
  EXPECT_EQ(Names(Clip()), QStringList({"-", "-"}));
  EXPECT_EQ(montage.GetNumUndoableOperations(), before + 1);
  ExpectRowsMatch(Clip());
  // A free slot has nothing to remove.
  model.RemovePlugin(0);
  EXPECT_EQ(montage.GetNumUndoableOperations(), before + 1);
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(Names(Clip()), QStringList({"Echo", "Gate"}));
  ExpectRowsMatch(Clip());
}

TEST_F(EffectChainModel, PastingInsertsUpToTheCapacityAndReplacingFillsOnlyTheSelectedRows)
{
  TAudioTrack& track = *montage.GetTrack(1);
  AddPlugin(track, "Echo");
  track.Slots().InsertEmptySlot(1);
  AddPlugin(track, "Gate");
  AddPlugin(track, "Limiter");
  Show(track);
  SelectRows({0, 1, 2, 3});
  ASSERT_TRUE(model.data(Cell(0, 0), TTableModel::kCopyRole).toBool());
  EXPECT_EQ(g_effectClipboard.Count(), 4); // the free slot is copied too

  Show(Clip());
  {
    TScopedScriptedMessages messages;
    messages->Expect(EMessageKind::kStop, QStringLiteral("more than 2 plug-in slots per clip"));
    model.Paste(false);
    EXPECT_EQ(messages->PendingSteps(), 0);
  }
  EXPECT_EQ(Names(Clip()), QStringList({"Echo", "Gate"}));
  ExpectRowsMatch(Clip());
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(Names(Clip()), QStringList({"-", "-"}));

  ASSERT_TRUE(montage.RedoOperation());
  SelectRows({1});
  model.Paste(true);
  EXPECT_EQ(Names(Clip()), QStringList({"Echo", "Echo"}));
  ExpectRowsMatch(Clip());
}

TEST_F(EffectChainModel, ADeletedClipGivesWayToTheRememberedKind)
{
  AddPlugin(Clip(), "Echo");
  Show(*clips[1]);
  Show(Clip());
  montage.Flags().pluginsInstantiated = true;
  montage.SetActiveClip(clips[1], false);
  // A clip that is still there stays shown after another goes.
  ASSERT_TRUE(montage.DetachClip(clips[2], false, true));
  EXPECT_EQ(model.ShownChain(), &Clip());
  ASSERT_TRUE(montage.DetachClip(clips[0], false, true));
  EXPECT_NE(model.ShownChain(), nullptr);
  EXPECT_NE(model.ShownChain(), static_cast<TDspUnit*>(clips[0]));
  delete clips[0];
  delete clips[2];
}

namespace {

struct EffectsWindow : EffectChainModel
{
  EffectsWindow() { window.resize(700, 260); }
  TMontageDspUnitControl window;
};

} // namespace

TEST_F(EffectsWindow, FollowsTheFocusedMontageAndItsShowCommands)
{
  EXPECT_EQ(TMontageDspUnitControl::Instance(), &window);
  EXPECT_EQ(window.Table()->model(), nullptr);
  EXPECT_FALSE(window.LevelPan()->ClipButton()->isEnabled());
  montage.SetActiveClip(clips[1], false);
  AddPlugin(*montage.GetTrack(0), "Gate");
  window._OnNewFocusedDocument(nullptr, &montage);
  ASSERT_EQ(window.Table()->model(), &model);
  window.show();

  window.LevelPan()->TrackButton()->click();
  EXPECT_EQ(model.ShownChain(), montage.GetTrack(0));
  EXPECT_TRUE(window.LevelPan()->TrackButton()->isChecked());
  EXPECT_TRUE(window.HostName()->text().contains(montage.GetTrack(0)->GetDisplayName(0)));
  EXPECT_EQ(window.Table()->model()->rowCount(), 1);

  window.LevelPan()->OutputButton()->click();
  EXPECT_EQ(model.ShownChain(), &montage.OutputTrack());
  EXPECT_TRUE(window.LevelPan()->PanSection()->isHidden());
  EXPECT_TRUE(window.LevelPan()->PrePost()->isVisible());

  window.LevelPan()->ClipButton()->click();
  EXPECT_EQ(model.ShownChain(), montage.GetFocusedClip());
  EXPECT_FALSE(window.LevelPan()->PanSection()->isHidden());
  // Another clip's chain shown (as the plug-in map does): the Clip button
  // keeps it and stays checked.
  model.ShowChain(clips[2]);
  window.LevelPan()->ClipButton()->click();
  EXPECT_EQ(model.ShownChain(), clips[2]);
  EXPECT_TRUE(window.LevelPan()->ClipButton()->isChecked());
  window.LevelPan()->ClipButton()->click();
  EXPECT_TRUE(window.LevelPan()->ClipButton()->isChecked()) << "a second click too";
  model.ShowChain(montage.GetFocusedClip());

  // Another document empties the window; the montage keeps its place.
  window._OnNewFocusedDocument(&montage, nullptr);
  EXPECT_EQ(window.Table()->model(), nullptr);
  EXPECT_TRUE(window.HostName()->text().isEmpty());
  window._OnNewFocusedDocument(nullptr, &montage);
  EXPECT_EQ(model.ShownChain(), montage.GetFocusedClip());
}

TEST_F(EffectsWindow, TheStripChangesTheShownPlacesGainAndPanAsUndoSteps)
{
  montage.SetActiveClip(clips[0], false);
  window._OnNewFocusedDocument(nullptr, &montage);
  window._ShowClipFx(false);
  TLevelPanWidget& strip = *window.LevelPan();
  EXPECT_EQ(strip.GainSlider()->value(), 1000);
  EXPECT_FALSE(strip.findChild<QToolButton*>(QStringLiteral("m_resetGain"))->isEnabled());

  // +10 dB set from elsewhere does not fit ±6 and switches the range to ±12.
  strip._RangeGain(1);
  ASSERT_TRUE(WasDone(
      TOp_ChangeClipValue::Submit(montage, Clip(), TOp_ChangeClipValue::EValue::kGain, DbToGain(10.0))));
  EXPECT_EQ(strip.GainRange(), 2);
  EXPECT_NEAR(strip.GainEdit()->value(), 10.0, 0.01);
  EXPECT_FALSE(strip.RangeButton()->menu()->actions()[1]->isEnabled());
  EXPECT_TRUE(strip.RangeButton()->menu()->actions()[2]->isEnabled());
  strip.GainEdit()->setValue(-3.0);
  EXPECT_NEAR(GainToDb(Clip().GetGain(), -144), -3.0, 0.01);
  EXPECT_EQ(montage.FirstUndoableOperation()->GetShortDescription(), QStringLiteral("Change clip gain"));

  strip.PanKnob()->setValue(1500);
  EXPECT_FLOAT_EQ(Clip().GetPanValue(), 0.5f);
  strip.PanKnob()->setValue(2000);
  EXPECT_FLOAT_EQ(Clip().GetPanValue(), 0.0f) << "the knob's right end is hard right";
  EXPECT_TRUE(strip.PanLevelsText().startsWith(QStringLiteral("Left (-inf)")))
      << strip.PanLevelsText().toStdString();
  ASSERT_TRUE(montage.UndoOperation(2));
  EXPECT_FLOAT_EQ(Clip().GetGain(), 1.0f);
  EXPECT_FLOAT_EQ(Clip().GetPanValue(), 1.0f);
  EXPECT_EQ(strip.GainSlider()->value(), 1000);
  EXPECT_EQ(strip.PanKnob()->value(), 1000);

  // The output's gain, and where it applies.
  window._ShowMasterTrackFx();
  strip.GainSlider()->setValue(0);
  EXPECT_NEAR(GainToDb(montage.OutputTrack().GetGain(), -144), -12.0, 0.01);
  strip.PrePost()->click();
  EXPECT_EQ(montage.GetProperties().masterGainPosition, 1);
}

TEST_F(EffectsWindow, TheTailIsTypedInSecondsUpToThirty)
{
  AddPlugin(Clip(), "Echo");
  montage.SetActiveClip(&Clip(), false);
  window._OnNewFocusedDocument(nullptr, &montage);
  window.show();
  window._ShowClipFx(true);
  const QModelIndex tail = Cell(0, TDspUnitModel::kTailColumn);
  window.Table()->setCurrentIndex(tail);
  window.Table()->edit(tail);
  auto* editor = window.Table()->viewport()->findChild<QDoubleSpinBox*>();
  ASSERT_TRUE(editor);
  EXPECT_DOUBLE_EQ(editor->maximum(), 30.0);
  editor->setValue(0.5);
  QAbstractItemDelegate* delegate = window.Table()->itemDelegateForColumn(TDspUnitModel::kTailColumn);
  emit delegate->commitData(editor);
  emit delegate->closeEditor(editor);
  EXPECT_EQ(Clip().Slots().At(0)->GetTail(), 22050);
}

TEST_F(EffectsWindow, TheKeysPasteCopyAndTheMenuRemoves)
{
  AddPlugin(*montage.GetTrack(0), "Gate");
  montage.SetActiveClip(clips[0], false);
  window._OnNewFocusedDocument(nullptr, &montage);
  window.show();
  window._ShowTrackFx();
  SelectRows({0});
  ASSERT_TRUE(model.CopySelected());

  window._ShowClipFx(true);
  QTest::keyClick(window.Table(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Names(Clip()), QStringList({"Gate"}));
  SelectRows({0});
  QTest::keyClick(window.Table(), Qt::Key_Delete);
  EXPECT_EQ(Names(Clip()), QStringList({"-"}));
  QTest::keyClick(window.Table(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Names(Clip()), QStringList({"Gate"})) << "a free selected slot takes the pasted plug-in";
  // The application keeps the modifiers of the last key event: let Control go,
  // or the next view opened in this program believes it held.
  QTest::keyRelease(window.Table(), Qt::Key_Control);
  ExpectRowsMatch(Clip());

  // The plug-in menu's remove entry empties the pressed slot.
  TScriptedModalRunner runner;
  runner.onMenu = [](const QStringList&) { return QStringLiteral("Remove Plug-in"); };
  ASSERT_TRUE(model.PluginMenu(0, QPoint(10, 10), false));
  EXPECT_EQ(Names(Clip()), QStringList({"-"}));
  ExpectRowsMatch(Clip());
  ASSERT_EQ(runner.menus.size(), 1);

  // Opened from the adding dialog, the menu cannot remove.
  runner.onMenu = [](const QStringList&) { return QString(); };
  EXPECT_FALSE(model.PluginMenu(-1, QPoint(10, 10), true));
}

TEST_F(EffectChainModel, AClipWithoutPluginsAsksAndAddsTheOneChosenInTheDialogsMenu)
{
  const TPluginRef echo = plugins.Add("Echo");
  montage.SetActiveClip(&Clip(), false);
  // The program's menu lists the installed plug-ins; here one entry stands
  // in for them.
  TMontagePluginMenus& menus = MontagePluginMenus();
  menus.EnsureCreated();
  QMenu* menu = menus.ShowClipMenu(QPoint());
  ASSERT_NE(menu, nullptr);
  QAction* entry = menu->addAction(QStringLiteral("Echo"));
  entry->setData(echo.GetKey());

  TScriptedModalRunner runner;
  QString asked;
  bool removeEnabled = true;
  runner.onDialog = [&](QDialog& dialog) {
    auto& adding = static_cast<TAddingPluginDialog&>(dialog);
    asked = adding.Text()->text();
    adding.MenuButton()->pressed();
  };
  QString choice;
  runner.onMenu = [&](const QStringList&) {
    for (QAction* action : menu->actions())
      if (action->data().toString() == QLatin1String("RemovePlugin"))
        removeEnabled = action->isEnabled();
    return choice;
  };

  // No choice: the dialog stays until cancelled and the clip is unchanged.
  ASSERT_TRUE(EditActiveClipPlugins(model, nullptr));
  EXPECT_EQ(asked, QStringLiteral("This clip has no plug-in. Do you want to add one?"));
  EXPECT_FALSE(removeEnabled);
  EXPECT_EQ(model.ShownChain(), &Clip());
  EXPECT_TRUE(Clip().Slots().IsEmpty());

  choice = QStringLiteral("Echo");
  ASSERT_TRUE(EditActiveClipPlugins(model, nullptr));
  EXPECT_EQ(Names(Clip()), QStringList({"Echo"}));
  EXPECT_EQ(runner.dialogs, 2);
  delete entry;

  // With a plug-in, no question.
  ASSERT_TRUE(EditActiveClipPlugins(model, nullptr));
  EXPECT_EQ(runner.dialogs, 2);
  montage.SetActiveClip(nullptr, false);
  EXPECT_FALSE(EditActiveClipPlugins(model, nullptr));
}

TEST_F(EffectChainModel, TheEffectsMenuAndToolTipListTheChainsPlugins)
{
  TAudioTrack& track = *montage.GetTrack(0);
  EXPECT_TRUE(EffectsToolTipText(track).contains(QStringLiteral("No effect")));
  EXPECT_TRUE(EffectsToolTipText(track).contains(QStringLiteral("_EditFx_")));
  AddPlugin(track, "Echo");
  track.Slots().InsertEmptySlot(1);
  AddPlugin(track, "Gate");
  track.Slots().At(2)->PresetState().name = QStringLiteral("Tight");
  const QString tip = EffectsToolTipText(track);
  EXPECT_TRUE(tip.contains(QStringLiteral("<b>Track effects:</b><br>Echo<br>Gate (Tight)")))
      << tip.toStdString();
  EXPECT_FALSE(tip.contains(QStringLiteral("No effect")));

  TScriptedModalRunner runner;
  runner.onMenu = [](const QStringList&) { return QStringLiteral("Add Effect"); };
  // The output's "Add Effect" leaves the effects window alone.
  ShowEffectsMenu(montage.OutputTrack(), nullptr, QPoint());
  ASSERT_EQ(runner.menus.size(), 1);
  EXPECT_TRUE(runner.menus[0].endsWith(QStringLiteral("Add Effect")));
  EXPECT_EQ(model.ShownChain(), nullptr);

  // A slot entry shows the chain with that slot current.
  runner.onMenu = [](const QStringList&) {
    return QStringLiteral("Gate") + QChar(0x00A0) + QStringLiteral("Tight)");
  };
  ShowEffectsMenu(track, nullptr, QPoint());
  ASSERT_EQ(runner.menus.size(), 2);
  EXPECT_TRUE(runner.menus[1].contains(QStringLiteral("Echo")));
  EXPECT_EQ(model.ShownChain(), &track);
  EXPECT_EQ(model.GetCurrentRow(), 2);

  // "Add Effect" takes a free slot, and on a full chain says so and adds nothing.
  runner.onMenu = [](const QStringList&) { return QStringLiteral("Add Effect"); };
  ShowEffectsMenu(track, nullptr, QPoint());
  EXPECT_EQ(model.GetCurrentRow(), 1);
  AddPlugin(Clip(), "Echo");
  AddPlugin(Clip(), "Gate");
  TScopedScriptedMessages messages;
  messages->Expect(EMessageKind::kStop, QStringLiteral("more than 2 plug-in slots per clip"));
  ShowEffectsMenu(Clip(), nullptr, QPoint());
  EXPECT_EQ(messages->PendingSteps(), 0);
  EXPECT_EQ(model.ShownChain(), &Clip());
  EXPECT_EQ(Clip().Slots().Count(), 2);
}

// The montage's gain faders and envelopes work in the strip's gain range:
// minus and plus the range chosen, and -48 to +6 dB without a montage or
// without an effects window; the remote gain commands are given it.
TEST_F(EffectChainModel, TheMontagesGainRangeIsTheEffectsWindowsStripRange)
{
  const auto range = [](const TMontage* m) {
    double low = 0, high = 0;
    GetEnvelopeGainRange(m, low, high);
    return std::make_pair(low, high);
  };
  ASSERT_EQ(TMontageDspUnitControl::Instance(), nullptr);
  EXPECT_EQ(range(&montage), std::make_pair(-48.0, 6.0)) << "no effects window";
  EXPECT_EQ(EnvelopeGainRangeOf(&montage).minDb, -48.0);
  {
    TMontageDspUnitControl window;
    window._OnNewFocusedDocument(nullptr, &montage);
    struct TCase
    {
      int range;
      double dB;
    };
    for (const TCase c : {TCase{0, 3}, TCase{2, 12}, TCase{5, 32}, TCase{8, 56}, TCase{9, 64}}) {
      SCOPED_TRACE(c.range);
      window.LevelPan()->_RangeGain(c.range);
      EXPECT_EQ(range(&montage), std::make_pair(-c.dB, c.dB));
      const TTrackGainRange asked = EnvelopeGainRangeOf(&montage);
      EXPECT_EQ(asked.minDb, -c.dB);
      EXPECT_EQ(asked.maxDb, c.dB);
    }
    EXPECT_EQ(range(nullptr), std::make_pair(-48.0, 6.0)) << "no montage";
    // A remote fader at its top gives the range's maximum.
    window.LevelPan()->_RangeGain(3);
    (void)ApplyMontageControllerValue(montage, QStringLiteral("TrackGain"), 1.0,
                                      EnvelopeGainRangeOf(&montage));
    EXPECT_NEAR(GainToDb(GetFocusedTrackRecord(montage)->GetGain(), -144), 18.0, 0.01);
    window._OnNewFocusedDocument(&montage, nullptr);
  }
  EXPECT_EQ(range(&montage), std::make_pair(-48.0, 6.0)) << "the window gone";
}

// A press on the host-name label renames the clip or the track shown, as
// an undo step; the output has no name to give. A click on a row's header
// makes that slot current.
TEST_F(EffectsWindow, TheHostNameRenamesTheShownClipOrTrackAndARowHeaderChoosesItsSlot)
{
  std::unique_ptr<TMontageView> view = ShowView(montage);
  montage.SetActiveClip(clips[0], false);
  window._OnNewFocusedDocument(nullptr, &montage);
  window.show();
  window._ShowClipFx(false);
  TScriptedModalRunner runner;
  runner.onDialog = [](QDialog& dialog) {
    if (auto* input = qobject_cast<QInputDialog*>(&dialog)) {
      input->setTextValue(input->windowTitle() == QStringLiteral("Clip Name") ? QStringLiteral("Verse")
                                                                              : QStringLiteral("Drums"));
      input->accept();
    }
  };
  const auto press = [&] {
    QTest::mouseClick(window.HostName(), Qt::LeftButton);
    QApplication::processEvents();
  };
  press();
  EXPECT_EQ(Clip().GetName(), QStringLiteral("Verse"));
  EXPECT_TRUE(window.HostName()->text().contains(QStringLiteral("Verse")));
  window._ShowTrackFx();
  press();
  EXPECT_EQ(montage.GetTrack(montage.GetFocusedTrack())->GetName(), QStringLiteral("Drums"));
  EXPECT_EQ(runner.dialogs, 2);
  window._ShowMasterTrackFx();
  press();
  EXPECT_EQ(runner.dialogs, 2) << "the output is not renamed";
  ASSERT_TRUE(montage.UndoOperation(2));
  EXPECT_NE(Clip().GetName(), QStringLiteral("Verse"));

  // Two slots on the clip: the second row's header makes it current.
  AddPlugin(Clip(), "Gate");
  AddPlugin(Clip(), "Echo");
  window._ShowClipFx(false);
  ASSERT_EQ(model.rowCount(), 2);
  model.SelectRow(0, false);
  {
    TScopedScriptedMessages messages;
    messages->Expect(EMessageKind::kExclam, QStringLiteral("The plug-in can't be opened."));
    window._SelectOpenPlugin(1);
    EXPECT_EQ(messages->PendingSteps(), 0) << "its editor was asked for (the test's plug-in has none)";
  }
  EXPECT_EQ(model.GetCurrentRow(), 1);
  window._OnNewFocusedDocument(&montage, nullptr);
}

// A click on the name of the slot already selected offers the plug-in
// menu; a click that selects a cell, or one on the preset or latency of the
// selected slot, does not; a double click is no such click.
TEST_F(EffectsWindow, AClickOnTheSelectedSlotOffersThePluginMenu)
{
  AddPlugin(Clip(), "Gate");
  Clip().Slots().InsertEmptySlot(1);
  montage.SetActiveClip(clips[0], false);
  window._OnNewFocusedDocument(nullptr, &montage);
  window.show();
  window._ShowClipFx(false);
  ASSERT_EQ(model.rowCount(), 2);
  model.SelectRow(0, false);
  TScriptedModalRunner runner;
  runner.onMenu = [](const QStringList&) { return QString(); };
  TTableView& table = *window.Table();
  const auto click = [&](int row, int column) {
    const QPoint centre = table.visualRect(model.index(row, column)).center();
    QCursor::setPos(table.viewport()->mapToGlobal(centre));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    // The double-click time passes, then the menu runs.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QApplication::processEvents();
  };
  click(0, TDspUnitModel::kNameColumn);
  EXPECT_EQ(runner.menus.size(), 1) << "the name of the selected slot";
  for (int column : {int(TDspUnitModel::kPresetColumn), int(TDspUnitModel::kLatencyColumn)}) {
    SCOPED_TRACE(column);
    click(0, column); // selects the cell
    click(0, column); // the cell selected: the menu is for the name only
    EXPECT_EQ(runner.menus.size(), 1);
  }
  // The free slot, not selected: the press offers the menu (a free slot's
  // own way), the click only selects it.
  click(1, TDspUnitModel::kNameColumn);
  EXPECT_EQ(runner.menus.size(), 2);
  EXPECT_EQ(model.GetCurrentRow(), 1);

  // A double click on the selected occupied slot opens its editor only.
  model.SelectRow(0, false);
  const int menus = runner.menus.size();
  {
    TScopedScriptedMessages messages;
    messages->Expect(EMessageKind::kExclam, QStringLiteral("The plug-in can't be opened."));
    const QPoint centre = table.visualRect(model.index(0, 0)).center();
    QCursor::setPos(table.viewport()->mapToGlobal(centre));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QApplication::processEvents();
    EXPECT_EQ(messages->PendingSteps(), 0) << "the editor was asked for";
  }
  EXPECT_EQ(runner.menus.size(), menus) << "no menu from the double click";
  window._OnNewFocusedDocument(&montage, nullptr);
}

// Once the main window has laid out its windows, the montage shown runs its
// plug-ins (without one, nothing happens).
TEST_F(EffectsWindow, TheLayoutRestoredStartsTheShownMontagesPlugins)
{
  AddPlugin(Clip(), "Gate");
  montage.SetActiveClip(clips[0], false);
  window._AfterRestoreLayout();
  window._OnNewFocusedDocument(nullptr, &montage);
  montage.Flags().pluginsInstantiated = false;
  window._AfterRestoreLayout();
  EXPECT_TRUE(montage.GetFlags().pluginsInstantiated);
  window._OnNewFocusedDocument(&montage, nullptr);
}

// The plug-in map's pick makes the row current in the active montage's
// effects model, whose row the window shows; without an active montage,
// nothing changes.
TEST_F(EffectChainModel, SelectingASlotMakesItsRowCurrentInTheActiveMontage)
{
  AddPlugin(Clip(), "Gate");
  AddPlugin(Clip(), "Echo");
  Show(Clip());
  model.SelectRow(0, false);
  TMontageDspUnitControl::SelectSlot(TDspUnit::kClipChain, 1);
  EXPECT_EQ(model.GetCurrentRow(), 0) << "no active montage";
  std::unique_ptr<TMontageView> view = ShowView(montage);
  ASSERT_TRUE(TMontageSignaler::Instance().SetActiveView(view.get()));
  ASSERT_EQ(ActiveDspUnitModel(), &model);
  QSignalSpy current(model.SelectionModel(), &QItemSelectionModel::currentChanged);
  TMontageDspUnitControl::SelectSlot(TDspUnit::kClipChain, 1);
  EXPECT_EQ(model.GetCurrentRow(), 1);
  EXPECT_EQ(current.count(), 1) << "with its signals, so that the slot's editor follows";
  (void)TMontageSignaler::Instance().SetActiveView(nullptr);
  EXPECT_EQ(ActiveDspUnitModel(), nullptr);
}

// With the plug-in windows' "asw" on, the effects window follows the clip
// the user focuses even while it shows a track's chain; off, the track's
// chain stays.
TEST_F(EffectChainModel, AClipFocusedShowsItsChainOverATracksWhenTheWindowsFollowEveryFocus)
{
  const TPluginWindowModes kept = PluginWindowModes();
  TAudioTrack& track = *montage.GetTrack(0);
  for (bool follow : {false, true}) {
    SCOPED_TRACE(follow);
    PluginWindowModes().asw = follow;
    montage.SetActiveClip(nullptr, false);
    Show(track);
    montage.SetActiveClip(clips[1], false);
    QApplication::processEvents();
    EXPECT_EQ(model.ShownChain(), follow ? static_cast<TDspUnit*>(clips[1]) : &track);
  }
  PluginWindowModes() = kept;
}
