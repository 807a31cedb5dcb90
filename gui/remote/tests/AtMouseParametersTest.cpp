#include "gui/remote/RemoteAtMouseParameters.h"
#include "gui/remote/RemoteCommandParameters.h"
#include "gui/remote/tests/TRemoteDialogFixture.h"

#include "engine/processing/TPluginUi.h"
#include "engine/remote/RemoteControlSettings.h"
#include "gui/appkit/TDecimalNumberEditControl.h"

#include <QCursor>
#include <QDialog>
#include <QHash>
#include <QWheelEvent>

namespace {

// An editor that writes down what reaches its parameters.
class TRecordingEditor : public TPluginUi
{
public:
  void StepParameter(const QByteArray& id, double delta) override { steps.push_back({id, delta}); }
  void SetParameterValue(const QByteArray& id, double value) override { values.push_back({id, value}); }

  std::vector<std::pair<QByteArray, double>> steps;
  std::vector<std::pair<QByteArray, double>> values;
};

// Plug-in windows whose editors find parameter 7 in the left half of the
// window and parameter 9 in the right half.
class TFakePluginWindows : public IRemotePluginWindows
{
public:
  bool IsPluginWindow(const QWidget* window) const override { return editors.contains(window); }
  TPluginUi* EditorOf(QWidget* window) const override { return editors.value(window); }
  bool FindsParametersByPosition(QWidget*) const override { return true; }
  QByteArray ParameterAt(QWidget* window, const QPoint& global, QWidget*) const override
  {
    return window->mapFromGlobal(global).x() < window->width() / 2 ? "7" : "9";
  }

  QHash<const QWidget*, TPluginUi*> editors;
};

// A widget that writes down the wheel turns it gets.
class TWheelWidget : public QWidget
{
public:
  TWheelWidget() { setFocusPolicy(Qt::WheelFocus); }
  std::vector<QPoint> turns;

protected:
  void wheelEvent(QWheelEvent* event) override { turns.push_back(event->angleDelta()); }
};

// The AI knob of the devices page's manager, with its parameters attached,
// a plug-in window and the mouse away from every window.
class AiKnob : public RemoteDevicesDialogTest
{
protected:
  AiKnob()
  {
    AttachRemoteCommandParameters(*manager);
    knob = manager->FindParameter({"Global", "EditItemAtMouse", 0});
    reset = manager->FindParameter({"Global", "SetDefValueAtMouse", 0});
    lock = manager->FindParameter({"Global", "LockParamAtMouse", 0});
    pluginWindow = std::make_unique<QWidget>();
    pluginWindow->setGeometry(100, 100, 400, 200);
    windows.editors.insert(pluginWindow.get(), &editor);
    SetRemotePluginWindows(&windows);
    QCursor::setPos(1500, 900);
  }
  ~AiKnob() override
  {
    SetRemotePluginWindows(nullptr);
    RemoteControlSettings::Current() = m_savedSettings;
  }

  IParametersAtMouse& AtMouse() const { return *manager->ParametersAtMouse(); }
  static void Show(QWidget& window)
  {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  // The mouse over the left or the right half of a window.
  static void Point(QWidget& window, bool left)
  {
    QCursor::setPos(window.mapToGlobal(QPoint(left ? 50 : window.width() - 50, window.height() / 2)));
  }
  // The first slot on "Desk" with a light bound to the lock.
  void ConnectLockLight()
  {
    TMidiControlGerm light;
    light.name = "Lock";
    light.isSender = light.isReceiver = true;
    light.midi = {0x90, 0, 0, 0, 62, 0, 0, 127, 0};
    light.parameters = {{"Global", "LockParamAtMouse", 0}};
    const QString file =
        TAppSettings::GetUserPresetRoot() + "Remote control devices/MIDI/midiControlDevice1.xml";
    ASSERT_TRUE(DeviceMapFile::WriteDeviceMapFile(file, {"Lock light", {light}}));
    Entry().active = true;
    Entry().inputPort = Entry().outputPort = "Desk";
    ASSERT_TRUE(manager->AddDevice(Entry(), false, true));
    fake->ClearSent("Desk");
  }
  // The light's last message, once its output thread sent it.
  bool LightSent(const QByteArray& packet) const
  {
    return QTest::qWaitFor([&] {
      const std::vector<QByteArray> sent = fake->Sent("Desk");
      return !sent.empty() && sent.back() == packet;
    });
  }

  TControllableParameter* knob = nullptr;
  TControllableParameter* reset = nullptr;
  TControllableParameter* lock = nullptr;
  TRecordingEditor editor;
  TFakePluginWindows windows;
  std::unique_ptr<QWidget> pluginWindow;

private:
  TRemoteControlSettings m_savedSettings = RemoteControlSettings::Current();
};

} // namespace

// The AI knob steps the focused numeric field (ten times the steps when
// coarse) and its default-value button puts the field's default back; with
// the option off the field is left alone.
TEST_F(AiKnob, TheKnobStepsTheFocusedNumericFieldAndResetsItsDefault)
{
  ASSERT_TRUE(knob && reset && lock);
  TDecimalNumberEditControl field;
  field.setProperty("max", 1000);
  field.SetDefaultValue(50);
  field.SetInitValueInt(10);
  field.show();
  field.activateWindow();
  field.setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
  ASSERT_EQ(QApplication::focusWidget(), &field);

  IControllableParameterProxy& parameters = AtMouse();
  parameters.StepChange(*knob, EChangeModifier::kNormal, 3);
  EXPECT_EQ(field.GetSafeValueInt(), 13);
  parameters.StepChange(*knob, EChangeModifier::kCoarse, -1);
  EXPECT_EQ(field.GetSafeValueInt(), 3);
  parameters.AbsoluteChange(*reset, 1.0);
  EXPECT_EQ(field.GetSafeValueInt(), 50);

  TRemoteControlSettings& settings = RemoteControlSettings::Current();
  settings.knobEditsNumericControls = false;
  settings.knobEmulatesMouseWheel = false;
  parameters.StepChange(*knob, EChangeModifier::kNormal, 3);
  EXPECT_EQ(field.GetSafeValueInt(), 50) << "the options keep the knob off the field";
}

// Over a plug-in window the knob steps the parameter under the mouse, the
// setting's steps making the parameter's whole range (ten times coarser or
// finer with the modifier); a focused numeric field goes first all the same.
TEST_F(AiKnob, TheKnobStepsThePluginParameterUnderTheMouse)
{
  RemoteControlSettings::Current().stepsPerQbxParameterRange = 100;
  Show(*pluginWindow);
  Point(*pluginWindow, true);
  struct TCase
  {
    EChangeModifier modifier;
    double delta;
  };
  for (const TCase& c : {TCase{EChangeModifier::kNormal, 0.01}, TCase{EChangeModifier::kCoarse, 0.1},
                         TCase{EChangeModifier::kFine, 0.001}}) {
    SCOPED_TRACE(int(c.modifier));
    editor.steps.clear();
    AtMouse().StepChange(*knob, c.modifier, 1);
    ASSERT_EQ(editor.steps.size(), 1u);
    EXPECT_EQ(editor.steps[0].first, "7");
    EXPECT_NEAR(editor.steps[0].second, c.delta, 1e-12);
  }
  Point(*pluginWindow, false);
  AtMouse().StepChange(*knob, EChangeModifier::kNormal, -2);
  ASSERT_EQ(editor.steps.size(), 2u);
  EXPECT_EQ(editor.steps[1], std::make_pair(QByteArray("9"), -0.02)) << "the parameter under the mouse now";
  AtMouse().AbsoluteChange(*knob, 0.25);
  ASSERT_EQ(editor.values.size(), 1u);
  EXPECT_EQ(editor.values[0], std::make_pair(QByteArray("9"), 0.25));

  TDecimalNumberEditControl field;
  field.setProperty("max", 1000);
  field.SetInitValueInt(10);
  field.move(700, 500);
  field.show();
  field.activateWindow();
  field.setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
  AtMouse().StepChange(*knob, EChangeModifier::kNormal, 1);
  EXPECT_EQ(field.GetSafeValueInt(), 11) << "the focused field, the mouse over the plug-in";
  EXPECT_EQ(editor.steps.size(), 2u);
}

// The lock keeps the knob on the plug-in parameter it was over, and the
// controls bound to "Lock" light while it holds; pressed again over that
// parameter it lets go, and the window's closing takes it away.
TEST_F(AiKnob, TheLockHoldsThePluginParameterUntilPressedAgainOrItsWindowCloses)
{
  ConnectLockLight();
  Show(*pluginWindow);
  Point(*pluginWindow, true);
  manager->ToggleLockAtMouse();
  EXPECT_EQ(lock->GetValue(), 1.0);
  EXPECT_TRUE(LightSent(Packet({0x90, 62, 127}))) << "the light is on";

  Point(*pluginWindow, false);
  AtMouse().StepChange(*knob, EChangeModifier::kNormal, 1);
  ASSERT_EQ(editor.steps.size(), 1u);
  EXPECT_EQ(editor.steps[0].first, "7") << "the locked parameter, the mouse elsewhere";

  Point(*pluginWindow, true);
  manager->ToggleLockAtMouse();
  EXPECT_EQ(lock->GetValue(), 0.0);
  EXPECT_TRUE(LightSent(Packet({0x90, 62, 0}))) << "the light is off";
  Point(*pluginWindow, false);
  AtMouse().StepChange(*knob, EChangeModifier::kNormal, 1);
  ASSERT_EQ(editor.steps.size(), 2u);
  EXPECT_EQ(editor.steps[1].first, "9") << "free again";

  manager->ToggleLockAtMouse();
  ASSERT_EQ(lock->GetValue(), 1.0);
  ASSERT_TRUE(LightSent(Packet({0x90, 62, 127})));
  windows.editors.clear();
  pluginWindow.reset();
  EXPECT_EQ(lock->GetValue(), 0.0) << "the window went";
  EXPECT_TRUE(LightSent(Packet({0x90, 62, 0})));
}

// Over an ordinary widget the knob turns its wheel, after giving it the
// focus: -120 a step to the right. Locked on it, the knob keeps turning it
// wherever the mouse is, until the widget goes.
TEST_F(AiKnob, TheKnobTurnsTheWheelOfTheWidgetUnderTheMouseAndTheLockHoldsIt)
{
  auto widget = std::make_unique<TWheelWidget>();
  widget->setGeometry(100, 400, 300, 100);
  Show(*widget);
  Show(*pluginWindow);
  Point(*widget, true);
  AtMouse().StepChange(*knob, EChangeModifier::kNormal, 1);
  ASSERT_EQ(widget->turns.size(), 1u);
  EXPECT_EQ(widget->turns[0], QPoint(-120, 0));
  EXPECT_EQ(widget->focusWidget(), widget.get()) << "it has the focus first";

  manager->ToggleLockAtMouse();
  ASSERT_EQ(lock->GetValue(), 1.0);
  Point(*pluginWindow, true);
  AtMouse().StepChange(*knob, EChangeModifier::kCoarse, 1);
  ASSERT_EQ(widget->turns.size(), 2u);
  EXPECT_EQ(widget->turns[1], QPoint(-1200, 0)) << "the locked widget, coarse";
  EXPECT_TRUE(editor.steps.empty());

  widget.reset();
  EXPECT_EQ(lock->GetValue(), 0.0) << "the widget went";
  AtMouse().StepChange(*knob, EChangeModifier::kNormal, 1);
  EXPECT_EQ(editor.steps.size(), 1u) << "the plug-in parameter under the mouse";
}

// While a modal dialog is up, a widget below it is not turned; once the
// dialog is gone it is again.
TEST_F(AiKnob, AWidgetBelowAModalDialogIsNotTurned)
{
  TWheelWidget widget;
  widget.setGeometry(100, 400, 300, 100);
  Show(widget);
  QDialog dialog;
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.setGeometry(900, 100, 200, 100);
  Show(dialog);
  ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
  Point(widget, true);
  AtMouse().StepChange(*knob, EChangeModifier::kNormal, 1);
  EXPECT_TRUE(widget.turns.empty()) << "the dialog is up";

  dialog.close();
  AtMouse().StepChange(*knob, EChangeModifier::kNormal, 1);
  EXPECT_EQ(widget.turns.size(), 1u) << "the dialog is gone";
}
