#include "engine/plugins/host/HostedPluginAnswers.h"
#include "engine/plugins/montage/IMontageEditedPlugin.h"
#include "engine/plugins/montage/MontagePluginAnswers.h"
#include "engine/plugins/qbx3/TQbx3Plugin.h"
#include "engine/plugins/qbx3/gain/GainPlugin.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TPlugin.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/montage/TDspUnitModel.h"
#include "gui/montage/tests/MontageWindowsFixture.h"
#include "gui/pluginwindow/PluginWindowAnswers.h"
#include "gui/pluginwindow/TGenericQbxPluginUi.h"
#include "gui/pluginwindow/TPluginUiOpenParams.h"
#include "gui/pluginwindow/TPluginWindow.h"
#include "model/audio/TPluginState.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QItemSelectionModel>
#include <QPointer>
#include <QSlider>

#include <functional>

namespace {

TPluginRef GainRef()
{
  char id[40] = {};
  Gain::kProcessorClassId.toRegistryString(id);
  return TPluginRef::Create(QStringLiteral("Gain"), kPluginTypeQbx3, id);
}

// The montage of the windows' tests with the engine's plug-in hosting in
// place of the fixture's: its slots run the built-in gain, whose editor is
// made of standard controls.
struct SlotEditorWindows : ::testing::Test, TMontageWindowsFixture
{
  SlotEditorWindows() : model(DspUnitModelOf(montage))
  {
    previousEngine = SetAudioEngine(&engine);
    InstallHostedPluginAnswers();
    InstallPluginWindowAnswers();
    InstallMontagePluginAnswers();
    engine.AddExternalPlugIn(GainRef(), QStringLiteral("Qbx3InternalPlugin/PluginSet-1002"),
                             QStringLiteral("Vantorell"), QString());
  }
  ~SlotEditorWindows() override
  {
    montage.Clips().At(0)->Slots().DeleteAll();
    RemoveMontagePluginAnswers();
    AnswerWithKnownPlugins();
    RemovePluginWindowAnswers();
    RemoveHostedPluginAnswers();
    SetAudioEngine(previousEngine);
  }

  TClip& Clip() { return *clips[0]; }
  // The clip's chain shown with a running gain in its first slot.
  void ShowClipWithGain()
  {
    TPluginSlot slot;
    slot.SetPlugin(montage, GainRef(), Clip().GetPluginContext());
    Clip().SetSlot(slot, -1, false);
    ASSERT_NE(Clip().Slots().At(0)->GetHostedPlugin(), nullptr) << "the gain runs";
    model.SetDspUnit(TDspUnitLocation(&Clip()), true);
  }
  static void Settle()
  {
    for (int i = 0; i < 5; ++i)
      QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  TAudioEngine engine;
  TAudioEngine* previousEngine = nullptr;
  TDspUnitModel& model;
};

} // namespace

TEST_F(SlotEditorWindows, ASlotsEditorOpensOnItsRunningPluginAndComesUpAgain)
{
  ASSERT_NO_FATAL_FAILURE(ShowClipWithGain());
  Clip().Slots().InsertEmptySlot(1);
  model.SetDspUnit(TDspUnitLocation(&Clip()), true);
  model.SelectRow(1, true);

  ASSERT_TRUE(model.OpenSlotEditor(0, true));
  QPointer<TPluginWindow> window = model.SlotEditorWindow(0);
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->GetContext(), PluginUiContext::kClipChain);
  EXPECT_EQ(window->GetChainId(), Clip().GetSerial());
  EXPECT_EQ(window->GetTitleLabelText().trimmed(), Clip().GetDisplayName(0)) << "the title names the chain";
  EXPECT_EQ(model.GetCurrentRow(), 0) << "the slot opened is the current one";
  EXPECT_EQ(Clip().GetCurrentSlotId(), Clip().Slots().At(0)->GetSerial());

  // The editor is the one of the element the streamer runs, and moves the
  // value of the instance that element shares.
  auto* editor = qobject_cast<TGenericQbxPluginUi*>(window->GetPluginUi());
  ASSERT_TRUE(editor);
  auto* edited = dynamic_cast<IMontageEditedPlugin*>(Clip().Slots().At(0)->GetHostedPlugin());
  ASSERT_TRUE(edited && edited->EditorHandle());
  EXPECT_EQ(edited->EditorHandle()->GetEditor(), editor);
  QSlider* gain = editor->Slider(0);
  ASSERT_TRUE(gain && editor->GetQbx3Plugin());
  gain->setValue(gain->maximum());
  EXPECT_NEAR(editor->GetQbx3Plugin()->GetParameterValue(QByteArray::number(0)), 1.0, 1e-6);
  gain->setValue(gain->minimum());
  EXPECT_NEAR(editor->GetQbx3Plugin()->GetParameterValue(QByteArray::number(0)), 0.0, 1e-6);

  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(window->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/montage-slot-editor-window.png"));

  // Opening it again brings up the same window, none other.
  window->hide();
  ASSERT_TRUE(model.OpenSlotEditor(0, false));
  EXPECT_EQ(model.SlotEditorWindow(0), window.data());
  EXPECT_TRUE(window->isVisible());
}

TEST_F(SlotEditorWindows, TheWindowGoesWithThePluginOfItsSlot)
{
  struct Case
  {
    const char* what;
    std::function<void(TDspUnitModel&)> change;
  };
  const Case cases[] = {
      {"removed", [](TDspUnitModel& m) { m.RemovePlugin(0); }},
      {"replaced", [](TDspUnitModel& m) { EXPECT_TRUE(m.ApplyMenuChoice(0, GainRef().GetKey(), false)); }},
      {"chain emptied", [this](TDspUnitModel&) { Clip().Slots().DeleteAll(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clip().Slots().DeleteAll();
    ASSERT_NO_FATAL_FAILURE(ShowClipWithGain());
    ASSERT_TRUE(model.OpenSlotEditor(0, false));
    QPointer<TPluginWindow> window = model.SlotEditorWindow(0);
    ASSERT_TRUE(window);
    c.change(model);
    Settle();
    EXPECT_TRUE(window.isNull() || !window->isVisible()) << "no window is left for the plug-in gone";
    if (window)
      delete window.data();
  }
}

TEST_F(SlotEditorWindows, SlotsWithoutARunningPluginOpenNoWindow)
{
  AddPlugin(Clip(), "Echo"); // known, but the engine cannot run it
  Clip().Slots().InsertEmptySlot(1);
  model.SetDspUnit(TDspUnitLocation(&Clip()), true);
  model.SelectRow(1, true);
  {
    TScopedScriptedMessages messages;
    messages->Expect(EMessageKind::kExclam, QStringLiteral("The plug-in can't be opened."));
    EXPECT_FALSE(model.OpenSlotEditor(0, true));
    EXPECT_EQ(messages->PendingSteps(), 0);
  }
  EXPECT_EQ(model.GetCurrentRow(), 1) << "the selection stays";
  for (int row : {1, 2, -1}) {
    SCOPED_TRACE(row);
    EXPECT_FALSE(model.OpenSlotEditor(row, true)) << "a free slot or a row outside the chain";
    EXPECT_EQ(model.SlotEditorWindow(row), nullptr);
  }
}
