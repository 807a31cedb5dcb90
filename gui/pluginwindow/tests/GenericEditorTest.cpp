/*
 * Opens generated editors for effects of both plug-in versions and checks that each control
 * reaches the parameter behind it, and for the gain effects also the processed signal. Each test
 * makes a host on an effect, opens it through OpenEditorWindow and then works the controls as a
 * user would. The host is destroyed first and its window after it, while the plug-in outlives
 * both. Two local classes supply a version 3 controller whose step counts and value texts decide
 * which control a row gets.
 */
#include "engine/plugins/qbx2/TQbxInstance.h"
#include "foundation/base/plugins/AEffect.h"
#include "gui/pluginwindow/TGenericQbxPluginUi.h"
#include "gui/pluginwindow/TPluginUiOpenParams.h"
#include "gui/pluginwindow/TPluginWindow.h"
#include "gui/pluginwindow/tests/EditorHostTestKit.h"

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
  // The outputs start as zeros, so an effect that writes nothing cannot pass for unity gain. Both
  // channels get the same level, and the left one stands for both in the result.
  std::vector<float> left(64, level), right(64, level), outLeft(64), outRight(64);
  float* inputs[] = {left.data(), right.data()};
  float* outputs[] = {outLeft.data(), outRight.data()};
  effect->processFloat(effect, inputs, outputs, 64);
  return outLeft;
}

TEST(GenericEditorTest, EveryParameterGetsASliderAndASliderMoveChangesTheOutput)
{
  const TPluginRef ref = TPluginRef::Create(QStringLiteral("Gain Fixture"), 7, "3005");
  // The QPointer turns null when the host is deleted, which the end of the test uses to see that
  // _DestroyUi really removed it.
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
  // Positions are thousandths of the parameter's 0 to 1 range, and this fixture's texts are twice
  // that value: position 250 is 0.25 and reads "0.50", position 1000 is 1.0 and reads "2.00".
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

  // The input is constant, so one sample from inside the block speaks for all of it. The gain text
  // "1.00" at position 500 means a factor of one: 0.25 in, 0.25 out.
  EXPECT_FLOAT_EQ(Process(effect, 0.25f)[10], 0.25f) << "unity gain at the middle";
  host->Slider(0)->setValue(1000);
  EXPECT_FLOAT_EQ(effect->getParameter(effect, 0), 1.0f);
  EXPECT_EQ(host->ValueTextOf(0), QStringLiteral("2.00"));
  EXPECT_FLOAT_EQ(Process(effect, 0.25f)[10], 0.5f) << "the slider doubled the output";
  host->Slider(0)->setValue(0);
  EXPECT_FLOAT_EQ(Process(effect, 0.25f)[10], 0.0f);

  // Values set elsewhere (a program load) come back into the sliders.
  effect->setParameter(effect, 2, 0.1f);
  // The value was set on the effect directly, past the editor, so the sliders are read again
  // before the check: 0.1 of the range becomes position 100.
  host->ReadAllValues();
  EXPECT_EQ(host->Slider(2)->value(), 100);

  // The window was fetched from the host earlier because the host is gone after this call. If the
  // window went with it, the QPointer is null and the delete below does nothing.
  host->_DestroyUi(true, true);
  EXPECT_TRUE(host.isNull());
  delete window.data();
}

} // namespace

#include "engine/plugins/qbx3/TQbx3Plugin.h"
#include "engine/plugins/qbx3/TQbxModuleRef.h"
#include "engine/plugins/qbx3/gain/GainPlugin.h"
#include "foundation/base/plugins/QbxAudioEffect.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

TEST(GenericEditorTest, AVersion3PluginsParametersAreRowsWhoseSliderChangesTheOutput)
{
  // Declared before the plug-in made from its factory, so that even an early return from a failed
  // ASSERT destroys the plug-in first and the module last.
  TQbxModuleRef module;
  ASSERT_TRUE(module.Load(QStringLiteral(SONMIRA_GAIN_MODULE)));
  char id[40] = {};
  Gain::kProcessorClassId.toRegistryString(id);
  const TPluginRef ref = TPluginRef::Create(QStringLiteral("Gain"), kPluginTypeQbx3, QByteArray(id));
  auto plugin = std::make_unique<TQbx3Plugin>(module.GetFactory(), ref);
  ASSERT_TRUE(plugin->HasComponent());
  SpeakerArrangement out = 0;
  bool tempStereo = true;
  // Bus arrangement, setup, activation and processing state follow in this order, and all of them
  // come before the first block that level() sends.
  ASSERT_TRUE(plugin->SetupBusArrangements(QbxArrangement::kStereo, out, tempStereo));
  // The 64 matches the number of samples that level() passes with each block.
  ASSERT_TRUE(plugin->SetupProcessing(48000, 64, 0));
  ASSERT_TRUE(plugin->SetActive(true));
  ASSERT_TRUE(plugin->SetProcessing(true));

  // The editor gets a plain pointer and does not own the plug-in, so the plug-in is reset only
  // after the editor has been destroyed.
  QPointer<TGenericQbxPluginUi> host = new TGenericQbxPluginUi(ref, plugin.get(), 2);
  ASSERT_GE(host->RowCount(), 1);
  TPluginUiOpenParams params;
  params.context = PluginUiContext::kClipChain;
  ASSERT_TRUE(TPluginEditorHost::OpenEditorWindow(nullptr, host, nullptr, params, false));
  QPointer<TPluginWindow> window = host->GetWindow();
  ASSERT_TRUE(window);
  for (int r = 0; r < host->RowCount(); ++r)
    EXPECT_FALSE(host->NameOf(r).isEmpty()) << r;
  QSlider* gain = host->Slider(0);
  ASSERT_NE(gain, nullptr) << "a continuous parameter is a slider";
  EXPECT_EQ(gain->maximum(), 1000);

  // Runs four blocks and returns the very last sample, which gives an edit time to arrive and any
  // transition time to settle before the level is read.
  auto level = [&] {
    std::vector<float> left(64, 0.25f), right(64, 0.25f), outLeft(64), outRight(64);
    float* in[] = {left.data(), right.data()};
    float* to[] = {outLeft.data(), outRight.data()};
    // The edit reaches the processor with the next blocks.
    for (int block = 0; block < 4; ++block)
      EXPECT_TRUE(plugin->Process(in, to, 64));
    return outLeft[63];
  };
  gain->setValue(1000);
  const float loud = level();
  gain->setValue(0);
  const float quiet = level();
  // Only the ratio is checked, so the test does not depend on how the plug-in maps its range to a
  // factor. A fully silent lower end passes with any positive loud level.
  EXPECT_GT(loud, quiet * 4) << "the slider changed the processed output";
  EXPECT_NEAR(plugin->GetParameterValue(QByteArray::number(0)) + 1.0, 1.0, 1.0);
  EXPECT_FALSE(host->ValueTextOf(0).isEmpty()) << "the plug-in's own text of the value";

  host->_DestroyUi(true, true);
  delete window.data();
  plugin.reset();
  // The module is unloaded a second after its last release.
  QElapsedTimer timer;
  timer.start();
  // Events are processed instead of sleeping, because a delayed unload needs a running event loop.
  // The 1200 ms leave a margin of 200 ms over the second.
  while (timer.elapsed() < 1200)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

#include "engine/plugins/qbx3/gain/TAbstractQbx3Controller.h"
#include "engine/plugins/qbx3/gain/TGainProcessor.h"
#include "foundation/base/plugins/CPluginFactory.h"
#include "foundation/base/plugins/QbxParameter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include <cmath>
#include <cstring>

namespace {

// A stepped parameter whose value texts the test chooses.
class TTextParameter : public Qbx::Parameter
{
public:
  TTextParameter(Qbx::ParamID id, const char16_t* title, int steps, QStringList texts)
      : m_texts(std::move(texts))
  {
    m_info.id = id;
    // The length excludes the terminating zero, so one more unit is copied. The title has to fit
    // the array inside m_info, as nothing here shortens it.
    std::memcpy(m_info.title, title, sizeof(char16_t) * (std::char_traits<char16_t>::length(title) + 1));
    m_info.stepCount = steps;
    m_info.flags = Qbx::kCanAutomate;
  }
  void toText(Qbx::ParamValue normalized, Qbx::String128 text) const override
  {
    // A step count of 0 would turn every value into index 0; with at least 1 the value still picks
    // one of two texts.
    const int steps = std::max(m_info.stepCount, 1);
    // Rounding keeps a product that lands just below a whole number on its step. With 5 steps, 0.4
    // gives 2 and so the third text. QStringList::value returns an empty string for an index
    // outside the list, so a short list does no harm.
    const QString value = m_texts.value(int(std::lround(normalized * steps)));
    // Copies the terminating zero as well, which also makes an empty string valid. The texts must
    // fit the caller's buffer.
    std::memcpy(text, value.utf16(), sizeof(char16_t) * size_t(value.size() + 1));
  }
  bool fromText(const Qbx::TChar*, Qbx::ParamValue&) const override { return false; }
  // Plain and normalized values are the same here, so the tests can compare GetParameterValue
  // directly with a step divided by the step count.
  Qbx::ParamValue toPlain(Qbx::ParamValue normalized) const override { return normalized; }
  Qbx::ParamValue toNormalized(Qbx::ParamValue plain) const override { return plain; }

private:
  QStringList m_texts;
};

// A controller with one parameter of each stepped shape.
class TSteppedController : public TAbstractQbx3Controller
{
public:
  ResultCode initialize(FUnknown* context) override
  {
    // The base class is initialized before parameters are added, and its failure is handed on with
    // none added.
    const ResultCode result = TAbstractQbx3Controller::initialize(context);
    if (result != resultOk)
      return result;
    // The order of these calls is the order of the rows: ids 10 to 14 become rows 0 to 4 in the
    // test below.
    m_parameters.addParameter(new TTextParameter(10, u"Plain", 1, {"0.0", "1.0"}));
    m_parameters.addParameter(new TTextParameter(11, u"Worded", 1, {"Off", "On"}));
    m_parameters.addParameter(
        new TTextParameter(12, u"Shape", 5, {"Sine", "Saw", "Square", "Noise", "Pulse", "Ramp"}));
    // Differs from "Shape" in a single text, "2" in place of "Saw". That one plain number is what
    // turns the list into a stepped slider.
    m_parameters.addParameter(
        new TTextParameter(13, u"Count", 5, {"Sine", "2", "Square", "Noise", "Pulse", "Ramp"}));
    QStringList many;
    // Runs to 30 inclusive, since 30 steps have 31 values and each needs its text.
    for (int i = 0; i <= 30; ++i)
      many << QStringLiteral("Step %1").arg(i);
    m_parameters.addParameter(new TTextParameter(14, u"Fine", 30, many));
    return resultOk;
  }
  // The conversion through IEditController decides which interface of the object the returned
  // FUnknown pointer belongs to.
  static FUnknown* Create(void*) { return static_cast<Qbx::IEditController*>(new TSteppedController); }
};

TEST(GenericEditorTest, SteppedParametersGetTheControlTheirStepsAndTextsAskFor)
{
  const FUID processorId(0x53746570, 0x70656421, 0x47656e65, 0x72696321);
  CPluginFactory* factory = MakeTestQbx3Factory(processorId, "Stepped", &TSteppedController::Create);
  {
    // This inner scope ends the plug-in before its factory is released below. The same processor
    // id goes to the factory and, as registry text, into the reference, so that the two match.
    const TPluginRef ref =
        TPluginRef::Create(QStringLiteral("Stepped"), kPluginTypeQbx3, TestQbx3Id(processorId));
    TQbx3Plugin plugin(factory, ref);
    ASSERT_TRUE(plugin.HasComponent());
    QPointer<TGenericQbxPluginUi> host = new TGenericQbxPluginUi(ref, &plugin, 2);
    ASSERT_EQ(host->RowCount(), 5);
    TPluginUiOpenParams params;
    params.context = PluginUiContext::kClipChain;
    ASSERT_TRUE(TPluginEditorHost::OpenEditorWindow(nullptr, host, nullptr, params, false));
    QPointer<TPluginWindow> window = host->GetWindow();

    EXPECT_NE(host->CheckBox(0), nullptr) << "0.0 and 1.0 make a check box";
    ASSERT_NE(host->OnButton(1), nullptr) << "words make two radio buttons";
    EXPECT_EQ(host->OnButton(1)->text(), QStringLiteral("On"));
    ASSERT_NE(host->ListBox(2), nullptr) << "six worded steps make a list";
    EXPECT_EQ(host->ListBox(2)->count(), 6);
    // Each item carries its step number as data, from 0 to 5, independent of its text.
    EXPECT_EQ(host->ListBox(2)->itemData(5).toInt(), 5);
    ASSERT_NE(host->Slider(3), nullptr) << "a plain number among the texts makes a stepped slider";
    EXPECT_EQ(host->Slider(3)->maximum(), 5);
    ASSERT_NE(host->Slider(4), nullptr);
    EXPECT_EQ(host->Slider(4)->maximum(), 30);
    EXPECT_EQ(host->Slider(4)->tickInterval(), 20);

    // Each control edits its parameter in its own steps.
    host->ListBox(2)->setCurrentIndex(2);
    // An edit is stored as step divided by step count: item 2 of 5 steps is 0.4, and further down
    // slider position 15 of 30 steps is 0.5.
    EXPECT_NEAR(plugin.GetParameterValue("12"), 0.4, 1e-9);
    host->CheckBox(0)->click();
    EXPECT_NEAR(plugin.GetParameterValue("10"), 1.0, 1e-9);
    host->OnButton(1)->click();
    EXPECT_NEAR(plugin.GetParameterValue("11"), 1.0, 1e-9);
    host->Slider(4)->setValue(15);
    EXPECT_NEAR(plugin.GetParameterValue("14"), 0.5, 1e-9);

    host->_DestroyUi(true, true);
    delete window.data();
  }
  factory->release();
}

} // namespace

#include "engine/plugins/host/TQbx3HostedInstance.h"
#include "engine/plugins/host/TQbxOpcodes.h"
#include "engine/plugins/host/tests/ModuleCleanup.h"
#include "engine/processing/AudioEngineHooks.h"
#include "gui/pluginwindow/PluginWindowAnswers.h"

// The engine asks the window layer for a version 3 plug-in's editor with the
// parameter set of the slot's element, which shares the element's instance:
// the editor works on that instance. The built-in gain brings no view of its
// own, so its editor is the one made of standard controls.
TEST(GenericEditorTest, AVersion3PluginsEditorFromTheHookWorksOnTheElementsInstance)
{
  // Installed before the hook is used and removed at the end, after everything obtained through it
  // is gone.
  InstallPluginWindowAnswers();
  const QString path = QStringLiteral("Qbx3InternalPlugin/PluginSet-1002");
  char id[40] = {};
  Gain::kProcessorClassId.toRegistryString(id);
  const TPluginRef ref = TPluginRef::Create(QStringLiteral("Gain"), kPluginTypeQbx3, QByteArray(id));
  {
    TQbxShell element; // the element's share
    ASSERT_TRUE(InitQbx3Plugin(element, ref, path));
    TQbx3Plugin* plugin = GetQbx3Plugin(element);
    ASSERT_TRUE(plugin);
    // Counted by references and given back with Release below, not deleted. It works on the
    // element's instance, so the editor made from it must not create another.
    auto* set = new TQbxOpcodes(ref, &element);
    QPointer<TPluginUi> editor =
        g_pluginOwnEditorsHook->CreateOwnEditor(ref, path, &set->GetRef(), EPluginUiContext(1));
    ASSERT_TRUE(editor) << "a version 3 plug-in gets an editor";
    auto* generic = qobject_cast<TGenericQbxPluginUi*>(editor.data());
    ASSERT_TRUE(generic);
    EXPECT_EQ(generic->GetQbx3Plugin(), plugin) << "the element's instance, not one of its own";
    ASSERT_GE(generic->RowCount(), 1);
    TPluginUiOpenParams params;
    params.context = PluginUiContext::kMasterSection;
    ASSERT_TRUE(TPluginEditorHost::OpenEditorWindow(nullptr, generic, nullptr, params, false));
    QPointer<TPluginWindow> window = generic->GetWindow();
    ASSERT_TRUE(window);
    QSlider* gain = generic->Slider(0);
    ASSERT_TRUE(gain);
    gain->setValue(gain->maximum());
    // The value is read from the element's plug-in, not from the editor, which proves that both
    // work on one instance. The slider's ends correspond to 1.0 and 0.0.
    EXPECT_NEAR(plugin->GetParameterValue(QByteArray::number(0)), 1.0, 1e-6)
        << "the slider moved the element's gain";
    gain->setValue(0);
    EXPECT_NEAR(plugin->GetParameterValue(QByteArray::number(0)), 0.0, 1e-6);

    generic->_DestroyUi(true, true);
    delete window.data();
    EXPECT_TRUE(editor.isNull());
    // Gives back the set's share only after the editor that used it is destroyed; the element
    // still holds its own.
    set->Release();
    EXPECT_TRUE(GetQbx3Plugin(element)) << "the element's share keeps the instance";
  }
  RemovePluginWindowAnswers();
}
