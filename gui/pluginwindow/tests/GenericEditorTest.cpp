#include "engine/plugins/qbx2/TQbxInstance.h"
#include "foundation/base/plugins/AEffect.h"
#include "gui/pluginwindow/TGenericQbxPluginUi.h"
#include "gui/pluginwindow/TPluginUiOpenParams.h"
#include "gui/pluginwindow/TPluginWindow.h"

#include <QPointer>
#include <QSlider>

#include <gtest/gtest.h>

#include <vector>

namespace {

QString GainFixturePath()
{
  return QStringLiteral(SONMIRA_EDITOR_FIXTURES "/GainFixture.qbx");
}

// One block of a constant signal through the effect the editor shares.
std::vector<float> Process(AEffect* effect, float level)
{
  std::vector<float> left(64, level), right(64, level), outLeft(64), outRight(64);
  float* inputs[] = {left.data(), right.data()};
  float* outputs[] = {outLeft.data(), outRight.data()};
  effect->processFloat(effect, inputs, outputs, 64);
  return outLeft;
}

TEST(GenericEditorTest, EveryParameterGetsASliderAndASliderMoveChangesTheOutput)
{
  const TPluginRef ref = TPluginRef::Create(QStringLiteral("Gain Fixture"), 7, "3005");
  QPointer<TGenericQbxPluginUi> host = new TGenericQbxPluginUi(ref, GainFixturePath(), nullptr, 2);
  AEffect* effect = host->GetQbx2Effect();
  ASSERT_NE(effect, nullptr);
  ASSERT_EQ(host->RowCount(), 3);
  EXPECT_EQ(host->GetResizeMode(), TPluginUi::kGeneratedEditor);

  TPluginUiOpenParams params;
  params.context = PluginUiContext::kClipChain;
  ASSERT_TRUE(TPluginEditorHost::OpenEditorWindow(nullptr, host, nullptr, params, false));
  QPointer<TPluginWindow> window = host->GetWindow();
  ASSERT_TRUE(window);
  ASSERT_NE(window->GetScrollArea(), nullptr) << "a generated editor lies in a scroll area";

  struct TRowCase
  {
    const char* name;
    int position;
    const char* text;
  };
  const TRowCase rows[] = {{"Gain", 500, "1.00"}, {"Tone", 250, "0.50"}, {"Mix", 1000, "2.00"}};
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(host->NameOf(r), QLatin1String(rows[r].name));
    ASSERT_NE(host->Slider(r), nullptr);
    EXPECT_EQ(host->Slider(r)->maximum(), 1000);
    EXPECT_EQ(host->Slider(r)->tickInterval(), 50);
    EXPECT_EQ(host->Slider(r)->value(), rows[r].position);
    EXPECT_EQ(host->ValueTextOf(r), QLatin1String(rows[r].text));
  }

  EXPECT_FLOAT_EQ(Process(effect, 0.25f)[10], 0.25f) << "unity gain at the middle";
  host->Slider(0)->setValue(1000);
  EXPECT_FLOAT_EQ(effect->getParameter(effect, 0), 1.0f);
  EXPECT_EQ(host->ValueTextOf(0), QStringLiteral("2.00"));
  EXPECT_FLOAT_EQ(Process(effect, 0.25f)[10], 0.5f) << "the slider doubled the output";
  host->Slider(0)->setValue(0);
  EXPECT_FLOAT_EQ(Process(effect, 0.25f)[10], 0.0f);

  // Values set elsewhere (a program load) come back into the sliders.
  effect->setParameter(effect, 2, 0.1f);
  host->ReadAllValues();
  EXPECT_EQ(host->Slider(2)->value(), 100);

  host->_DestroyUi(true, true);
  EXPECT_TRUE(host.isNull());
  delete window.data();
}

} // namespace
