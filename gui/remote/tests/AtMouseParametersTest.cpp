#include "gui/remote/RemoteAtMouseParameters.h"
#include "gui/remote/tests/TRemoteDialogFixture.h"

#include "engine/remote/RemoteControlSettings.h"
#include "gui/appkit/TDecimalNumberEditControl.h"

using AiKnob = RemoteDevicesDialogTest;

// The AI knob steps the focused numeric field (ten times the steps when
// coarse) and its default-value button puts the field's default back; with
// the option off the field is left alone.
TEST_F(AiKnob, TheKnobStepsTheFocusedNumericFieldAndResetsItsDefault)
{
  TControllableParameter* knob = manager->FindParameter({"Global", "EditItemAtMouse", 0});
  TControllableParameter* reset = manager->FindParameter({"Global", "SetDefValueAtMouse", 0});
  ASSERT_TRUE(knob && reset);
  TDecimalNumberEditControl field;
  field.setProperty("max", 1000);
  field.SetDefaultValue(50);
  field.SetInitValueInt(10);
  field.show();
  field.activateWindow();
  field.setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
  ASSERT_EQ(QApplication::focusWidget(), &field);

  IControllableParameterProxy& parameters = AtMouseParameters();
  parameters.StepChange(*knob, EChangeModifier::kNormal, 3);
  EXPECT_EQ(field.GetSafeValueInt(), 13);
  parameters.StepChange(*knob, EChangeModifier::kCoarse, -1);
  EXPECT_EQ(field.GetSafeValueInt(), 3);
  parameters.AbsoluteChange(*reset, 1.0);
  EXPECT_EQ(field.GetSafeValueInt(), 50);

  TRemoteControlSettings& settings = RemoteControlSettings::Current();
  const TRemoteControlSettings saved = settings;
  settings.knobEditsNumericControls = false;
  settings.knobEmulatesMouseWheel = false;
  parameters.StepChange(*knob, EChangeModifier::kNormal, 3);
  EXPECT_EQ(field.GetSafeValueInt(), 50) << "the options keep the knob off the field";
  settings = saved;
}
