/*
 * Checks the editor that is generated for the program's own processors: which control a parameter
 * gets, how values are shown and typed, and how edits reach an element. The fixture makes a
 * private engine current and enters the built-ins into it, so that editors find their plug-ins
 * there. Open() makes a host from a parameter set, opens its window and records it, and TearDown
 * closes what a test left open. Edits go to the editor's own copy of the set, and on to an element
 * if one is linked. Two local sets provide units and stepped values that the built-ins do not
 * combine in this way.
 */
#include "engine/processing/ElementCodes.h"
#include "engine/processing/TAudioBlockBuffer.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TBuiltInOpcodes.h"
#include "engine/processing/TPluginRegistry.h"
#include "engine/processors/builtin/DitherOpcodes.h"
#include "engine/processors/builtin/LimiterRegistration.h"
#include "engine/processors/builtin/MasteringRegistration.h"
#include "engine/processors/builtin/PseudoStereoOpcodes.h"
#include "engine/processors/builtin/PseudoStereoRegistration.h"
#include "engine/processors/builtin/ResamplerRegistration.h"
#include "engine/processors/builtin/TChannelExtractorOpcodes.h"
#include "engine/processors/builtin/TLevelerOpcodes.h"
#include "engine/processors/builtin/TLevelerPlugin.h"
#include "engine/processors/builtin/TLimiterOpcodes.h"
#include "engine/processors/builtin/TResamplerOpcodes.h"
#include "engine/remote/RemoteParameterTables.h"
#include "engine/remote/TFakeMidiBackend.h"
#include "engine/remote/TRemoteControlManager.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/pluginwindow/PluginWindowAnswers.h"
#include "gui/pluginwindow/PluginWindowLook.h"
#include "gui/pluginwindow/TGenericPluginUi.h"
#include "gui/pluginwindow/TPluginParameterValue.h"
#include "gui/pluginwindow/TPluginUiOpenParams.h"
#include "gui/pluginwindow/TPluginWindow.h"
#include "gui/pluginwindow/TPluginWindowHelp.h"
#include "gui/remote/RemoteAtMouseParameters.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// A set with the units the editor converts, in the letter cases users
// write them: a fraction shown as percent, a frequency as a fraction of
// the sample rate.
class TUnitOpcodes : public TBuiltInOpcodes<TUnitOpcodes>
{
public:
  TUnitOpcodes() : TBuiltInOpcodes(3) { SetPluginRef(TPluginRef::Create(QStringLiteral("Units"), 3)); }
  QString GetParameterName(int index) const override { return QStringLiteral("P%1").arg(index); }
  const char* GetParameterTag(int) const override { return "p"; }
  // The index must be 0 to 2, since it picks the unit without a check. All three parameters share
  // the stored range 0 to 1, so the display differs by unit alone.
  void GetParameterInfo(int index, TParameterInfo& info) const override
  {
    static const char* const kUnits[] = {"%", "hz", "KHZ"};
    info.kind = 2;
    info.minimum = 0;
    info.maximum = 1;
    info.step = 0.01;
    info.unit = QLatin1String(kUnits[index]);
  }
  // An index out of range reads as 0 and is ignored when written, so neither call touches memory
  // outside m_values.
  double GetValue(int index) override { return IsValidIndex(index) ? m_values[index] : 0; }
  void SetValue(int index, double value) override
  {
    if (IsValidIndex(index))
      m_values[index] = value;
  }

private:
  // At 48000 Hz these show as 25.00 %, 24000.00 Hz and 4.80 kHz, the numbers the test of the units
  // expects.
  double m_values[3] = {0.25, 0.5, 0.1};
};

class GenericPluginUiTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The earlier engine is kept and put back in TearDown, so that a test leaves the global
    // pointer as it found it.
    m_previous = SetAudioEngine(&m_engine);
    TPluginRegistry builtIns;
    // The registrations fill a local registry first, whose entries are then copied one by one into
    // the engine. The loop over a braced list compiles only while all the functions have the same
    // type.
    for (auto enter : {RegisterLeveler, RegisterChannelExtractor, RegisterDither, RegisterLimiter,
                       RegisterPseudoStereo, RegisterResampler})
      enter(builtIns);
    for (const TPluginInfo& entry : builtIns.GetEntries())
      m_engine.AddInternalPlugIn(entry.Ref, entry.Vendor, entry.Category, entry.Factories(),
                                 entry.SpecialGroup);
  }
  void TearDown() override
  {
    // Editors are closed while the fixture's engine is still the current one. Those a test has
    // already closed are null here, and Close() skips them.
    for (const QPointer<TGenericPluginUi>& host : m_hosts)
      Close(host);
    SetAudioEngine(m_previous);
  }
  static void Close(TGenericPluginUi* host)
  {
    if (!host)
      return;
    // Read before _DestroyUi, because the host cannot be asked for its window afterwards.
    QPointer<TPluginWindow> window = host->GetWindow();
    host->_DestroyUi(false, true);
    delete window.data();
  }

  // An editor of the set, opened in its window; with an element its
  // changes go there.
  TGenericPluginUi* Open(TOpcodes& set, TPlugin* element = nullptr, int context = PluginUiContext::kClipChain)
  {
    auto* host = new TGenericPluginUi(&set.GetRef(), set.GetRef().ref);
    // Recorded before the window opens, so that TearDown also closes a host whose opening fails.
    m_hosts.append(host);
    if (element)
      host->SetHandleLink(element);
    TPluginUiOpenParams params;
    params.context = context;
    params.pluginRef = set.GetRef().ref;
    // An EXPECT and not an ASSERT, because gtest's ASSERT macros return without a value and this
    // function has to return the host.
    EXPECT_TRUE(TPluginEditorHost::OpenEditorWindow(element, host, nullptr, params, false));
    return host;
  }

  TAudioEngine m_engine;
  TAudioEngine* m_previous = nullptr;
  QList<QPointer<TGenericPluginUi>> m_hosts;
};

// The kind of control found in a row. The last value also stands for a hidden parameter, which
// keeps its row but has no control.
enum class EShown
{
  kSlider,
  kList,
  kCheckBox,
  kRadios,
  kNothing
};

// Relies on the host returning null for each control a row does not have; the first one present
// decides. The "on" button alone identifies a pair of radio buttons.
EShown ShownControl(TGenericPluginUi* host, int row)
{
  if (host->Slider(row))
    return EShown::kSlider;
  if (host->ListBox(row))
    return EShown::kList;
  if (host->CheckBox(row))
    return EShown::kCheckBox;
  if (host->OnButton(row))
    return EShown::kRadios;
  return EShown::kNothing;
}

TEST_F(GenericPluginUiTest, EveryParameterOfEachBuiltInGetsItsRowAndControl)
{
  struct TRowCase
  {
    // An empty name means that the name is not compared, not that the row must have none.
    const char* name;
    EShown control;
    const char* valueText; // of a slider row
  };
  struct TSetCase
  {
    // Held through the base class so that sets of different types fit one table. The table dies
    // when the test returns, before TearDown closes the editors, which is possible because each
    // editor works on its own copy.
    std::unique_ptr<TOpcodes> set;
    std::vector<TRowCase> rows;
  };
  TSetCase cases[] = {
      {std::make_unique<TLevelerOpcodes>(),
       {{"Volume Left", EShown::kSlider, "0.00"},
        {"Volume Right", EShown::kSlider, "LINKED"},
        {"Stereo Link", EShown::kCheckBox, ""},
        {"Mix to Mono", EShown::kCheckBox, ""}}},
      {std::make_unique<TLimiterOpcodes>(),
       {{"Input Gain", EShown::kSlider, "0.00"},
        {"Out Ceiling", EShown::kSlider, "0.00"},
        {"Softness", EShown::kSlider, "0.00"}}},
      // "Keep left" is no off text: two radio buttons.
      {std::make_unique<TChannelExtractorOpcodes>(), {{"\u00a0Channel", EShown::kRadios, ""}}},
      // The bit depths and the types are words: lists; "Active" is hidden.
      {std::make_unique<DitherOpcodes>(),
       {{"", EShown::kList, ""},
        {"", EShown::kList, ""},
        {"", EShown::kList, ""},
        {"", EShown::kNothing, ""}}},
      {std::make_unique<TResamplerOpcodes>(), {{"", EShown::kList, ""}, {"", EShown::kRadios, ""}}},
      // Only the width is published.
      {std::make_unique<PseudoStereoOpcodes>(), {{"", EShown::kSlider, "25.00"}}},
  };
  for (TSetCase& c : cases) {
    SCOPED_TRACE(c.set->GetRef().ref.GetName().toStdString());
    TGenericPluginUi* host = Open(*c.set);
    // Stops the test on a different count, since the loop below uses the host's row number as an
    // index into the expected rows.
    ASSERT_EQ(host->RowCount(), int(c.rows.size()));
    for (int r = 0; r < host->RowCount(); ++r) {
      SCOPED_TRACE(r);
      const TRowCase& row = c.rows[size_t(r)];
      if (*row.name)
        EXPECT_EQ(host->NameOf(r), QString::fromUtf8(row.name));
      EXPECT_EQ(ShownControl(host, r), row.control);
      if (row.control == EShown::kSlider)
        EXPECT_EQ(host->ValueTextOf(r), QLatin1String(row.valueText));
    }
  }
  // Each row's controls sit in the rows of the view's grid.
  TGenericPluginUi* single = m_hosts.last();
  // The editor opened last belongs to the pseudo-stereo set with its single row, so this check
  // needs that set to stay last in the table.
  auto* grid = qobject_cast<QGridLayout*>(single->GetViewWidget()->layout());
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->rowStretch(0), 1) << "a single row sits at the top";
}

TEST_F(GenericPluginUiTest, ControlsShowTheSetsTextsAndValues)
{
  DitherOpcodes dither;
  // Set before the editor is opened, which takes its first values from the set. The same order is
  // used for the resampler and the extractor below.
  dither.SetValue(DitherOpcodes::kBits, 16);
  TGenericPluginUi* ditherUi = Open(dither);
  QComboBox* bits = ditherUi->ListBox(0);
  ASSERT_NE(bits, nullptr);
  ASSERT_EQ(bits->count(), 5);
  EXPECT_EQ(bits->itemText(0).trimmed(), QStringLiteral("8 Bits"));
  // The item's data is the bit depth itself, so the check does not depend on where 16 stands in
  // the list.
  EXPECT_EQ(bits->currentData().toInt(), 16);

  TResamplerOpcodes resampler;
  resampler.SetValue(TResamplerOpcodes::kRate, 48000);
  TGenericPluginUi* resamplerUi = Open(resampler);
  QComboBox* rates = resamplerUi->ListBox(0);
  ASSERT_NE(rates, nullptr);
  // Compared with the set's own list instead of a fixed number, so that a new rate does not break
  // the test.
  EXPECT_EQ(rates->count(), resampler.GetValueList(TResamplerOpcodes::kRate).size());
  EXPECT_EQ(rates->currentText(), QStringLiteral("48 kHz"));

  TChannelExtractorOpcodes extractor;
  extractor.SetValue(TChannelExtractorOpcodes::kLeftOrRight, 1);
  TGenericPluginUi* extractorUi = Open(extractor);
  EXPECT_EQ(extractorUi->OffButton(0)->text(), QStringLiteral("Keep left"));
  EXPECT_EQ(extractorUi->OnButton(0)->text(), QStringLiteral("Keep right"));
  EXPECT_TRUE(extractorUi->OnButton(0)->isChecked());
  EXPECT_FALSE(extractorUi->OffButton(0)->isChecked());
  extractorUi->OffButton(0)->click();
  // Read from the editor's own parameters, as the click does not change the extractor object the
  // test made.
  EXPECT_EQ(TOpcodes::From(extractorUi->OwnParameters())->GetValue(0), 0.0);
  EXPECT_FALSE(extractorUi->OnButton(0)->isChecked());

  TLevelerOpcodes leveler;
  TGenericPluginUi* levelerUi = Open(leveler);
  EXPECT_TRUE(levelerUi->CheckBox(2)->isChecked()) << "linked by default";
  EXPECT_EQ(levelerUi->CheckBox(2)->text(), QStringLiteral("Stereo Link"));
  EXPECT_EQ(levelerUi->ValueTextOf(1), QStringLiteral("LINKED"));
  EXPECT_EQ(levelerUi->UnitOf(1), QString()) << "a word is shown without the unit of a number";
  // The leveler's rows follow each other: unlinking shows the right
  // volume's number instead of "LINKED".
  levelerUi->CheckBox(2)->click();
  // Follows from the click on row 2 alone: one edit renews the texts and units of the other rows
  // too.
  EXPECT_EQ(levelerUi->ValueTextOf(1), QStringLiteral("0.00"));
  EXPECT_EQ(levelerUi->UnitOf(1), QStringLiteral("dB"));
  // The copy is unlinked by now while the set of the test still holds its default of 1.
  EXPECT_EQ(leveler.GetValue(TLevelerOpcodes::kLink), 1.0) << "the editor works on its own copy";
}

TEST_F(GenericPluginUiTest, UnitsAreShownAndTypedInTheirDisplayForm)
{
  TUnitOpcodes units;
  TGenericPluginUi* host = Open(units);
  // Frequencies are stored as fractions of the sample rate and need it for display: 0.5 * 48000 is
  // 24000 Hz, and 0.1 * 48000 / 1000 is 4.8 kHz. The controls are renewed after the rate is known.
  host->SetStreamFormat(48000, 2, 16);
  host->_UpdateControls(&units.GetRef());
  EXPECT_EQ(host->ValueTextOf(0), QStringLiteral("25.00"));
  EXPECT_EQ(host->UnitOf(0), QStringLiteral("%"));
  EXPECT_EQ(host->ValueTextOf(1), QStringLiteral("24000.00")) << "small letters count as Hz";
  EXPECT_EQ(host->ValueTextOf(2), QStringLiteral("4.80")) << "capitals count as kHz";

  // Typed in kHz, stored as a fraction of the sample rate.
  double shown = 0;
  // The callback takes the place of the user: it gets the prepared dialog, may type into the field
  // and returns the result the dialog would have closed with.
  host->EditValue(2, [&](TPluginParameterValue& dialog) {
    shown = dialog.Field()->Value();
    dialog.Field()->setText(QStringLiteral("12"));
    return int(QDialog::Accepted);
  });
  // The variable starts at 0, so this also fails if the callback was never called.
  EXPECT_DOUBLE_EQ(shown, 4.8);
  // 12 kHz at a rate of 48 kHz is a quarter, the form in which the set stores it.
  EXPECT_DOUBLE_EQ(host->ValueOf(2), 0.25);
  EXPECT_EQ(host->ValueTextOf(2), QStringLiteral("12.00"));
  // Beyond the bounds the field's safe value stays within them; a text
  // that is no number keeps the value; Cancel changes nothing.
  host->EditValue(0, [](TPluginParameterValue& dialog) {
    dialog.Field()->setText(QStringLiteral("250"));
    return int(QDialog::Accepted);
  });
  // 250 % would be 2.5, which is limited to the maximum of 1. The two edits after it start from
  // this 1.0, so an unwanted change would show.
  EXPECT_DOUBLE_EQ(host->ValueOf(0), 1.0);
  host->EditValue(0, [](TPluginParameterValue& dialog) {
    dialog.Field()->setText(QStringLiteral("many"));
    return int(QDialog::Accepted);
  });
  EXPECT_DOUBLE_EQ(host->ValueOf(0), 1.0);
  host->EditValue(0, [](TPluginParameterValue& dialog) {
    dialog.Field()->setText(QStringLiteral("10"));
    return int(QDialog::Rejected);
  });
  EXPECT_DOUBLE_EQ(host->ValueOf(0), 1.0);
}

// One block of a constant stereo signal through the leveler.
float LeftOutput(TLevelerPlugin& element, float level)
{
  TAudioBlockBuffer block(44100, 64, 2, TAudioBlockBuffer::kSeparateOutput);
  // The block gets its length before the inputs are filled; 64 samples use up the size it was made
  // with.
  block.SetLength(64);
  for (int c = 0; c < 2; ++c)
    std::fill(block.inputs[c], block.inputs[c] + 64, level);
  element.Process(block, 0);
  // The result is read from the work buffers, apart from the inputs. Any sample would do for a
  // constant signal.
  return block.Work()[0][10];
}

TEST_F(GenericPluginUiTest, SliderTypingAndResetReachTheElementAndChangeItsOutput)
{
  TLevelerPlugin element(nullptr, nullptr);
  qint32 rate = 44100, channels = 2, reserved = 0, flags = 0;
  ASSERT_EQ(element.OnInsertElement(rate, channels, reserved, flags), 0);
  TLevelerOpcodes set;
  TGenericPluginUi* host = Open(set, &element.Handle());
  // The starting point: default settings pass the signal unchanged, so later differences come from
  // the editor.
  EXPECT_FLOAT_EQ(LeftOutput(element, 0.5f), 0.5f);
  // QSignalSpy can record an argument of this pointer type only once the type is registered, so
  // this comes before the spy is made.
  qRegisterMetaType<TRefOpcodes*>("TRefOpcodes*");
  QSignalSpy changes(host, &TPluginUi::SignalParameterChange);

  // Volume Left from -48 to 12 dB: position 700 is -6 dB.
  host->Slider(0)->setValue(700);
  // The slider's 1000 positions cover 60 dB: -48 + 0.7 * 60 is -6 dB, a factor of about 0.501 and
  // so an output near 0.251.
  EXPECT_NEAR(host->ValueOf(0), -6.0, 1e-6);
  EXPECT_EQ(host->ValueTextOf(0), QStringLiteral("-6.00"));
  EXPECT_NEAR(LeftOutput(element, 0.5f), 0.5f * std::pow(10.0f, -6.0f / 20), 1e-5);
  EXPECT_EQ(changes.count(), 1) << "a moved control announces the change";

  host->EditValue(0, [](TPluginParameterValue& dialog) {
    EXPECT_EQ(dialog.Field()->Decimals(), 3);
    EXPECT_EQ(dialog.Field()->Suffix().trimmed(), QStringLiteral("dB"));
    dialog.Field()->setText(QStringLiteral("-20"));
    return int(QDialog::Accepted);
  });
  // -20 dB is a factor of 0.1, which brings 0.5 down to 0.05.
  EXPECT_NEAR(LeftOutput(element, 0.5f), 0.05f, 1e-5);
  // (-20 + 48) / 60 of 1000 positions is 466.7, rounded to 467. The 0 dB checked after the reset
  // gives exactly 800 in the same way.
  EXPECT_EQ(host->Slider(0)->value(), 467) << "the slider follows the typed value";

  // A double click on the slider asks for the default: 0 dB.
  host->_SliderReset(0);
  EXPECT_FLOAT_EQ(LeftOutput(element, 0.5f), 0.5f);
  EXPECT_EQ(host->Slider(0)->value(), 800);
  // The count still stands at the one slider move, though the value has changed twice since and
  // the slider with it.
  EXPECT_EQ(changes.count(), 1) << "typing and reset announce nothing";
  // The element is a local of this test and ends with it, so the editor linked to it has to go
  // here; TearDown would be too late.
  Close(host);
}

TEST_F(GenericPluginUiTest, StateMovesBetweenTheEditorAndOtherSets)
{
  DitherOpcodes set;
  TGenericPluginUi* host = Open(set);
  DitherOpcodes source;
  source.SetValue(DitherOpcodes::kBits, 20);
  source.SetValue(DitherOpcodes::kActive, 1);
  // Brings a whole foreign set into the editor, including parameters without a control. SaveState
  // below goes the other way, from the editor into a set.
  host->RestoreState(&source.GetRef());
  EXPECT_EQ(host->ListBox(0)->currentData().toInt(), 20);
  EXPECT_EQ(host->ValueOf(3), 1.0) << "a hidden row follows too";
  DitherOpcodes target;
  host->SaveState(&target.GetRef());
  EXPECT_EQ(target.GetValue(DitherOpcodes::kBits), 20);

  source.SetValue(DitherOpcodes::kBits, 8);
  // Another way for values to come in: the controls are renewed from the set that is passed,
  // without a restore.
  host->_UpdateControls(&source.GetRef());
  EXPECT_EQ(host->ListBox(0)->currentData().toInt(), 8);
}

TEST_F(GenericPluginUiTest, RemoteControlFindsStepsAndSetsParameters)
{
  TLimiterOpcodes set;
  TGenericPluginUi* host = Open(set);
  // The widget decides the answer, as the point is the same in both calls. A slider leads to its
  // row, whose number as text is the parameter's id, while the bare view leads to an empty id.
  EXPECT_EQ(host->FindParameterAt(QPoint(), host->Slider(1), 0), QByteArray("1"));
  EXPECT_TRUE(host->FindParameterAt(QPoint(), host->GetViewWidget(), 0).isEmpty());
  // The row is called "Out Ceiling", so the search ignores letter case.
  EXPECT_EQ(host->FindParameterByTitle(QStringLiteral("out ceiling")), QByteArray("1"));
  EXPECT_TRUE(host->FindParameterByTitle(QStringLiteral("Release")).isEmpty());

  // Input Gain -12 ... 24 dB: 0 dB is a third of the range.
  EXPECT_NEAR(host->GetParameterValue("0"), 1.0 / 3, 1e-6);
  // Remote values are fractions of the range: -12 + 0.5 * 36 is 6 dB, and the slider stands in the
  // middle.
  host->SetParameterValue("0", 0.5);
  EXPECT_NEAR(host->ValueOf(0), 6.0, 1e-5);
  EXPECT_EQ(host->Slider(0)->value(), 500);
  // A step is added to the present fraction: 0.5 + 0.6 would be 1.1, which is cut to 1.0 and so to
  // 24 dB.
  host->StepParameter("0", 0.6);
  EXPECT_NEAR(host->ValueOf(0), 24.0, 1e-5) << "limited to the range";
  EXPECT_EQ(host->GetParameterValue("7"), 0.0);
  host->StepParameter("7", 0.1);
  // A text that is no number converts to 0 in Qt, which is also a valid row. If the id were not
  // rejected, row 0 would drop to -8.4 dB, and the check below would notice it.
  host->SetParameterValue("x", 0.1);
  EXPECT_NEAR(host->ValueOf(0), 24.0, 1e-5) << "an unknown id changes nothing";
}

// The AI knob over a built-in's window steps the parameter whose control
// is under the mouse, by a hundredth of its range a step (coarse: a tenth).
TEST_F(GenericPluginUiTest, TheAiKnobStepsTheParameterWhoseControlIsUnderTheMouse)
{
  TLimiterOpcodes set;
  TGenericPluginUi* host = Open(set);
  host->GetWindow()->show();
  // The positions below are global screen coordinates, so the window has to be on the screen
  // before they are taken.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(host->GetWindow()));
  // The fake backend has empty device lists, so the manager runs without any MIDI hardware.
  TMidiPorts ports(std::make_unique<TFakeMidiBackend>(QStringList{}, QStringList{}));
  TRemoteControlManager manager(ports);
  RegisterBuiltInParameters(manager);
  // A global setting, cleared again at the end of the test so that later tests do not reach this
  // window through it.
  SetRemotePluginWindows(&RemotePluginWindows());
  const std::unique_ptr<IParametersAtMouse> atMouse = MakeParametersAtMouse(manager);
  TControllableParameter* knob = manager.FindParameter({"Global", "EditItemAtMouse", 0});
  ASSERT_TRUE(knob);

  QSlider* gain = host->Slider(0);
  // The parameter is found through the real cursor position, so the pointer is put on the middle
  // of the slider.
  QCursor::setPos(gain->mapToGlobal(gain->rect().center()));
  const double before = host->GetParameterValue("0");
  // One coarse step up adds a tenth: from 1/3 of the range, 0 dB, to about 0.433. The normal step
  // on the other slider takes away a hundredth.
  atMouse->StepChange(*knob, EChangeModifier::kCoarse, 1);
  EXPECT_NEAR(host->GetParameterValue("0"), before + 0.1, 1e-6);
  QSlider* ceiling = host->Slider(1);
  QCursor::setPos(ceiling->mapToGlobal(ceiling->rect().center()));
  const double ceilingBefore = host->GetParameterValue("1");
  atMouse->StepChange(*knob, EChangeModifier::kNormal, -1);
  EXPECT_NEAR(host->GetParameterValue("1"), ceilingBefore - 0.01, 1e-6);
  EXPECT_NEAR(host->GetParameterValue("0"), before + 0.1, 1e-6) << "the other row stays";
  SetRemotePluginWindows(nullptr);
}

TEST_F(GenericPluginUiTest, TheTypingDialogIsTheForm)
{
  TPluginParameterValue dialog(nullptr);
  EXPECT_EQ(dialog.objectName(), QStringLiteral("PluginParameterValue"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Value"));
  EXPECT_TRUE(dialog.property("NoAutoWhatsThis").toBool());
  // findChild matches the class as well as the object name, so this fails if either of them
  // changes.
  EXPECT_NE(dialog.findChild<TDecimalNumberEditControl*>(QStringLiteral("m_value")), nullptr);
  EXPECT_NE(dialog.findChild<QDialogButtonBox*>(QStringLiteral("m_buttonBox")), nullptr);
}

} // namespace

namespace {

TEST_F(GenericPluginUiTest, ABuiltInsWindowOffersHelpAndWhatsThisRequestsAreOneEveryTwoSeconds)
{
  TLimiterOpcodes set;
  TGenericPluginUi* host = Open(set);
  TPluginWindow* window = host->GetWindow();
  ASSERT_TRUE(window);
  const QByteArray address = PluginWindowLook::HelpAddressOf(set.GetRef().ref);
  ASSERT_FALSE(address.isEmpty());
  // The address must be one plain word: no separators of either kind and no blanks.
  for (char c : {'/', '\\', ' '})
    EXPECT_FALSE(address.contains(c)) << address.constData();
  // The window carries address and title as dynamic properties, which can be read by name without
  // knowing the window's class.
  EXPECT_EQ(window->property("_zid_HelpUrl").toByteArray(), address);
  EXPECT_EQ(window->property("_zid_HelpTitle").toString(), set.GetRef().ref.GetName());
  EXPECT_FALSE(window->whatsThis().isEmpty());
  // A window may have no help action; if there is one, it must be visible for a built-in.
  if (window->Help().Action())
    EXPECT_TRUE(window->Help().Action()->isVisible());
  EXPECT_TRUE(
      PluginWindowLook::HelpAddressOf(TPluginRef::Create(QStringLiteral("Room Verb"), 7, "11")).isEmpty())
      << "only the program's own plug-ins have help pages";

  // The time is passed in as milliseconds, so the test does not wait. 11500 comes 1500 after the
  // accepted request and is refused. 12100 comes 2100 after it but only 600 after the refused one,
  // so a refusal must not start the interval anew.
  EXPECT_TRUE(window->Help().RequestFromWhatsThis(10000));
  EXPECT_FALSE(window->Help().RequestFromWhatsThis(11500)) << "a second request within two seconds";
  EXPECT_TRUE(window->Help().RequestFromWhatsThis(12100));
}

} // namespace

namespace {

// A set of stepped parameters whose texts the case chooses, entered into
// the engine so that the editor can make its default sets.
struct TSteppedCase
{
  const char* what;
  int kind;
  double minimum, maximum, step;
  const char* wordAt; // the text of the value 1; the others are their numbers
  // Whether the set offers a value list of its own, in which case the control is built from that
  // list.
  bool valueList;
};

class TSteppedOpcodes : public TBuiltInOpcodes<TSteppedOpcodes>
{
public:
  // Static because the factory function that makes sets for the editor takes no arguments: the
  // test's set and those made by the engine must all describe the same case.
  static TSteppedCase s_case;

  TSteppedOpcodes() : TBuiltInOpcodes(1) { SetPluginRef(TPluginRef::Create(QStringLiteral("Stepped"), 1)); }
  QString GetParameterName(int) const override { return QStringLiteral("Mode"); }
  const char* GetParameterTag(int) const override { return "mode"; }
  void GetParameterInfo(int, TParameterInfo& info) const override
  {
    info.kind = s_case.kind;
    info.minimum = s_case.minimum;
    info.maximum = s_case.maximum;
    info.step = s_case.step;
  }
  double GetValue(int) override { return m_value; }
  void SetValue(int, double value) override { m_value = value; }
  // With the word "Soft" and a range of 0 to 4 the texts are 0, Soft, 2, 3 and 4; without a word
  // they are all plain numbers.
  QString GetValueText(int) override
  {
    if (s_case.wordAt && m_value == 1)
      return QString::fromLatin1(s_case.wordAt);
    return QString::number(int(m_value));
  }
  // An empty list means the set has none of its own. Otherwise there are three entries whatever
  // the range, so the count tells which source the control used.
  TParameterValueList GetValueList(int) const override
  {
    if (!s_case.valueList)
      return {};
    return {{0, QStringLiteral("None")}, {1, QStringLiteral("Some")}, {2, QStringLiteral("All")}};
  }

private:
  double m_value = 0;
};
TSteppedCase TSteppedOpcodes::s_case{};

TEST_F(GenericPluginUiTest, TheControlOfASteppedParameterFollowsItsValuesAndTexts)
{
  TPluginFactories factories;
  // Makes a new set on each call, which reads the case that is current at that time.
  factories.createOpcodes = [] { return &(new TSteppedOpcodes)->GetRef(); };
  // The temporary set only lends its plug-in reference. The entry has to exist before the first
  // editor is opened.
  m_engine.AddInternalPlugIn(TSteppedOpcodes().GetRef().ref, QString(), QString(), factories);
  // Neighbouring cases differ in few points. The range 0 to 1 gives radio buttons for kind 7 but a
  // check box for kinds 5 and 1, and 25 values give a slider despite a word among the texts,
  // unless the set brings its own list.
  const TSteppedCase cases[] = {
      {"two values, whatever the texts", 7, 0, 1, 1, "Left", false},
      {"numbers only", 7, 0, 4, 1, nullptr, false},
      {"a word among the texts", 7, 0, 4, 1, "Soft", false},
      {"25 values", 7, 0, 24, 1, "Soft", false},
      {"25 values with a list of its own", 7, 0, 24, 1, nullptr, true},
      {"an on-off value", 5, 0, 1, 1, "ON", false},
      {"an integer switch", 1, 0, 1, 1, nullptr, false},
      {"an integer range", 1, 0, 10, 1, nullptr, false},
  };
  // Runs parallel to the cases by index, so a case added to one array needs its entry at the same
  // place in the other.
  const EShown expected[] = {EShown::kRadios, EShown::kSlider,   EShown::kList,     EShown::kSlider,
                             EShown::kList,   EShown::kCheckBox, EShown::kCheckBox, EShown::kSlider};
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    // Has to be set before the set is made and the editor opened, as both read the case from here.
    TSteppedOpcodes::s_case = cases[i];
    TSteppedOpcodes set;
    TGenericPluginUi* host = Open(set);
    ASSERT_EQ(host->RowCount(), 1);
    EXPECT_EQ(ShownControl(host, 0), expected[i]);
    if (cases[i].valueList) {
      ASSERT_TRUE(host->ListBox(0));
      EXPECT_EQ(host->ListBox(0)->count(), 3) << "the set's own list";
      EXPECT_EQ(host->ListBox(0)->itemText(2), QStringLiteral("All"));
    } else if (expected[i] == EShown::kList) {
      // The range 0 to 4 in steps of 1 makes five items, and item 1 shows the case's word.
      EXPECT_EQ(host->ListBox(0)->count(), 5);
      EXPECT_EQ(host->ListBox(0)->itemText(1), QStringLiteral("Soft"));
    }
    // Closed before the next round changes s_case, which a living editor's sets would read as
    // well.
    Close(host);
  }
}

} // namespace

namespace {

TEST_F(GenericPluginUiTest, TheMasterSectionsResamplerFollowingTheConnectionShowsItsRate)
{
  TResamplerOpcodes set;
  // The value 0 stands for following the connection and is set before the editor opens, because it
  // decides what the list holds.
  set.SetValue(TResamplerOpcodes::kRate, 0);
  TGenericPluginUi* host = Open(set, nullptr, PluginUiContext::kMasterSection);
  QComboBox* rates = host->ListBox(0);
  ASSERT_NE(rates, nullptr);
  ASSERT_EQ(rates->count(), 1) << "one item: the audio connection's rate";
  // The item shows a rate but keeps 0 as its data, so choosing it does not replace the setting
  // with a fixed rate.
  EXPECT_EQ(rates->itemData(0).toInt(), 0);
  EXPECT_FALSE(rates->currentText().isEmpty());

  // The same value of 0, opened in the default context of Open(), the clip chain. The context
  // alone makes the difference between one item and the full list.
  TResamplerOpcodes other;
  other.SetValue(TResamplerOpcodes::kRate, 0);
  TGenericPluginUi* elsewhere = Open(other);
  EXPECT_GT(elsewhere->ListBox(0)->count(), 1)
      << "only the master section's resampler follows the connection";
}

} // namespace
