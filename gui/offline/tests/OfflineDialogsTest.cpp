// The offline tool dialogs offscreen: the fields of time stretching derive
// from one factor, one way of giving the result is checked at a time, the
// normalizer's stereo options exclude each other, a dialog of a kind is
// made once, and the sample-rate question keeps the caller's rate when it
// is refused.
#include "engine/offline/TGainConfig.h"
#include "engine/offline/TNormalizerConfig.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/appkit/TMainWindow.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/appkit/tests/DocumentFixtures.h"
#include "gui/envelopeeditor/TWaveEnvelopeControl.h"
#include "gui/envelopeeditor/TWaveEnvelopeScene.h"
#include "gui/offline/ExplicitPresetCommands.h"
#include "gui/offline/OfflinePresetLinks.h"
#include "gui/offline/StretchEngineControls.h"
#include "gui/offline/TGainDialog.h"
#include "gui/offline/TLevelEnvelopeDialog.h"
#include "gui/offline/TNormalizerDialog.h"
#include "gui/offline/TPitchCorrectionDialog.h"
#include "gui/offline/TSampleRateDialog.h"
#include "gui/offline/TSilenceDialog.h"
#include "gui/offline/TTimeStretchingDialog.h"
#include "gui/widgets/TAudioLevelEditControl.h"
#include "gui/widgets/TFileNameControl.h"
#include "gui/widgets/TTimeEditControl.h"
#include "gui/widgets/TTimeSignature.h"
#include "model/document/TWave.h"
#include "model/document/tests/WaveTestAudio.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>

namespace {

// Ctrl+A selects the old text so that the typed text replaces it, and Return finishes the edit.
// Checks that follow a call therefore see the committed value; TypeOnly below leaves the edit open
// instead.
void Type(QWidget* control, const QString& text)
{
  control->setFocus();
  QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(control, text);
  QTest::keyClick(control, Qt::Key_Return);
}

// The three ways of giving the result are views of one factor, so a value typed into one must show
// up in the others. Here 66150 / 44100 gives 1.5, which is 150 percent.
TEST(OfflineDialogs, TypingATargetDurationOfOneAndAHalfTimesTheSourceSetsOneHundredAndFiftyPercent)
{
  QMainWindow window;
  auto* dialog = ShowToolDialog<TTimeStretchingDialog>(&window, QStringLiteral("TimeStretching"));
  // Without an audio file the source is one second at 44100 Hz.
  ASSERT_EQ(dialog->SourceLength(), 44100);
  // The group is checked before anything is typed, and checking it has to clear the other two
  // ways.
  dialog->TargetDurationGroup()->setChecked(true);
  EXPECT_FALSE(dialog->TargetFactorGroup()->isChecked());
  EXPECT_FALSE(dialog->TargetTempoGroup()->isChecked());
  // The parent is a plain QMainWindow, which supplies no time format, so MainSupplier answers null
  // and LengthToText falls back to bare frame counts. That is why the duration is typed as a
  // number of frames.
  Type(dialog->FinalTimeControl(), QStringLiteral("66150"));
  EXPECT_DOUBLE_EQ(dialog->Factor(), 1.5);
  EXPECT_DOUBLE_EQ(dialog->PercentageControl()->Value(), 150.0);
  // The tempo runs against the factor: material stretched to 1.5 times its length drops from 120
  // to 80 bpm.
  EXPECT_DOUBLE_EQ(dialog->FinalTempoControl()->Value(), 120.0 / 1.5);
  // Unchecking the only checked way checks it again.
  dialog->TargetDurationGroup()->setChecked(false);
  EXPECT_TRUE(dialog->TargetDurationGroup()->isChecked());
  // The same command finds the same dialog.
  EXPECT_EQ(ShowToolDialog<TTimeStretchingDialog>(&window, QStringLiteral("TimeStretching")), dialog);
  // ShowToolDialog searches by type and object name, so the name passed here has to equal the one
  // the dialog's constructor sets. If the two differed, each call would make another dialog and
  // this count would grow.
  EXPECT_EQ(window.findChildren<TTimeStretchingDialog*>().size(), 1);
}

// The steps build on one another in a single dialog: the tempo reached in one is the starting
// point of the next, so reordering them changes the expected numbers.
TEST(OfflineDialogs, TheSourceTempoFollowsItsLengthTypedInBarsAndBeats)
{
  QMainWindow window;
  auto* dialog = ShowToolDialog<TTimeStretchingDialog>(&window, QStringLiteral("TimeStretching"));
  // One second at 120 bpm in 4/4: two beats.
  const QString twoBeats = dialog->SourceBarsControl()->text();
  // Opening the bars group says that the source is described musically, so the result switches to
  // a target tempo without a further click.
  dialog->EditBarsGroup()->setChecked(true);
  EXPECT_TRUE(dialog->TargetTempoGroup()->isChecked());
  EXPECT_FALSE(dialog->TargetFactorGroup()->isChecked());
  EXPECT_TRUE(dialog->findChild<QLabel*>("m_labSourceTime")->isHidden()) << "the bars give the length";
  // At 120 bpm a beat lasts half a second, so one second is two beats. That is less than a 4/4
  // bar, hence 0 bars and 2.000 beats.
  EXPECT_EQ(twoBeats, "0:2.000");

  // The second lasts one bar: the source runs at 240 bpm.
  Type(dialog->SourceBarsControl(), QStringLiteral("1:0.000"));
  // The length in seconds is fixed, so new bars can only mean a new tempo: 4 beats in one second
  // are 240 in a minute.
  EXPECT_NEAR(dialog->SourceTempoControl()->Value(), 240.0, 1e-9);
  Type(dialog->FinalTempoControl(), QStringLiteral("120"));
  // The factor is source tempo over target tempo, 240 / 120 = 2.0.
  EXPECT_NEAR(dialog->Factor(), 2.0, 1e-9);
  EXPECT_NEAR(dialog->PercentageControl()->Value(), 200.0, 1e-9);

  // In 3/4 the same second is a bar and a beat.
  Type(dialog->SourceSignatureControl(), QStringLiteral("3/4"));
  // The signature changes how beats are grouped, not how many there are: the 4 beats of the second
  // become one bar of 3 and 1 beat over, written 1:1.000.
  EXPECT_EQ(dialog->Metrics().m_music.beatsPerBar, 3);
  EXPECT_EQ(dialog->SourceBarsControl()->text(), "1:1.000");
  EXPECT_NEAR(dialog->SourceTempoControl()->Value(), 240.0, 1e-9) << "the tempo stays";

  // A target duration takes over from the source fields and the tempo.
  dialog->TargetDurationGroup()->setChecked(true);
  // The source groups serve the target tempo, so choosing a duration has to close both of them
  // along with the tempo group.
  EXPECT_FALSE(dialog->EditBarsGroup()->isChecked());
  EXPECT_FALSE(dialog->EditTempoGroup()->isChecked());
  EXPECT_FALSE(dialog->TargetTempoGroup()->isChecked());
  EXPECT_FALSE(dialog->TargetFactorGroup()->isChecked());
  // isHidden asks about the label's own state. It was hidden while the bars gave the length and
  // has to come back once they no longer do.
  EXPECT_FALSE(dialog->findChild<QLabel*>("m_labSourceTime")->isHidden());
  // Editing the tempo aims at a target tempo.
  dialog->EditTempoGroup()->setChecked(true);
  // The dependency works in this direction too: opening a source group picks the target tempo and
  // closes the other source group, since bars and tempo are not edited together.
  EXPECT_TRUE(dialog->TargetTempoGroup()->isChecked());
  EXPECT_FALSE(dialog->TargetDurationGroup()->isChecked());
  EXPECT_FALSE(dialog->EditBarsGroup()->isChecked());
  // Back to the factor: the source groups close.
  dialog->TargetFactorGroup()->setChecked(true);
  EXPECT_FALSE(dialog->TargetTempoGroup()->isChecked());
  EXPECT_FALSE(dialog->EditTempoGroup()->isChecked());
  // The single engine keeps its own controls out of sight.
  for (const char* name : {"m_engine", "m_labelRhythmAccuracy", "m_rhythmAccuracy", "m_quantizeStretch"})
    EXPECT_FALSE(dialog->findChild<QWidget*>(name)->isVisible()) << name;
}

// Two limits that need no audio: the percentage stays within its upper bound, and Apply stays off
// without a target.
TEST(OfflineDialogs, TheFactorIsHeldToItsRangeAndNoFileMeansNoApply)
{
  QMainWindow window;
  auto* dialog = ShowToolDialog<TTimeStretchingDialog>(&window, QStringLiteral("TimeStretching"));
  // 300 lies above the upper bound of 200. The check asks just for a value within the bound, so it
  // holds whether the field clamps the entry or refuses it.
  Type(dialog->PercentageControl(), QStringLiteral("300"));
  EXPECT_LE(dialog->PercentageControl()->Value(), 200.0);
  // The active file comes from TWaveSignaler::Instance(), which all tests in the process share. A
  // test that left a file active would change what this one sees.
  EXPECT_FALSE(dialog->ApplyButton()->isEnabled()) << "no active audio file";
}

TEST(OfflineDialogs, StereoLinkAndMixToMonoExcludeEachOther)
{
  QMainWindow window;
  auto* dialog = ShowToolDialog<TNormalizerDialog>(&window, QStringLiteral("Normalizer"));
  // Both boxes are enabled by hand because a disabled widget ignores mouse clicks, and the
  // exclusion could then not be exercised.
  dialog->StereoLinkBox()->setEnabled(true);
  dialog->MixToMonoBox()->setEnabled(true);
  dialog->StereoLinkBox()->setChecked(true);
  // On the boxes themselves: a box may be wider than its text.
  const auto onTheBox = [](QWidget* box) { return QPoint(6, box->height() / 2); };
  // A real click is used because QAbstractButton emits clicked for it as well as toggled, while
  // setChecked emits toggled alone. The exclusion is thus tested the way a user triggers it.
  QTest::mouseClick(dialog->MixToMonoBox(), Qt::LeftButton, {}, onTheBox(dialog->MixToMonoBox()));
  EXPECT_TRUE(dialog->MixToMonoBox()->isChecked());
  EXPECT_FALSE(dialog->StereoLinkBox()->isChecked());
  // The exclusion is checked in the other direction too, starting from the state the first click
  // left.
  QTest::mouseClick(dialog->StereoLinkBox(), Qt::LeftButton, {}, onTheBox(dialog->StereoLinkBox()));
  EXPECT_FALSE(dialog->MixToMonoBox()->isChecked());
}

TEST(OfflineDialogs, TheGainDialogOpensAtZeroDecibelsWithApplyOff)
{
  QMainWindow window;
  auto* dialog = ShowToolDialog<TGainDialog>(&window, QStringLiteral("Gain"));
  // The control answers a linear factor, not decibels: 0 dB is 10^(0/20) = 1.0.
  EXPECT_DOUBLE_EQ(dialog->GainControl()->GetGain(), 1.0);
  EXPECT_FALSE(dialog->ApplyButton()->isEnabled());
  EXPECT_TRUE(dialog->windowFlags() & Qt::Tool);
}

// The question is modal and blocks its caller, so the refusal has to be arranged before the
// question is asked.
TEST(OfflineDialogs, ARefusedSampleRateQuestionKeepsTheRate)
{
  int rate = 44100;
  // The zero timer fires once an event loop runs, which here is the dialog's own. Set after
  // AskSampleRate it would come too late, as that call does not return until the dialog closes.
  QTimer::singleShot(0, [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
      dialog->reject();
  });
  // The rate is passed by reference; a refusal answers false and must leave the caller's variable
  // as it was.
  EXPECT_FALSE(TSampleRateDialog::AskSampleRate(nullptr, rate, QStringLiteral("Audio File Sample Rate")));
  EXPECT_EQ(rate, 44100);
}

} // namespace

namespace {

TEST(OfflineDialogs, TheShiftToATargetKeyIsRoundedToWholeCents)
{
  // Both outputs start at a value that neither expected result has, so an output left unwritten
  // fails the test.
  int semitones = 9, cents = 9;
  // 12 * log2(415.3 / 440) is about -1.0002 semitones, or -100.02 cents. Rounded to -100 cents it
  // splits into -1 semitone and 0 cents, with no stray remainder.
  TPitchCorrectionDialog::ShiftToTarget(440.0, 415.3, semitones, cents);
  EXPECT_EQ(semitones, -1);
  EXPECT_EQ(cents, 0);
  // The target lies exactly 7.5 semitones up, so 750 cents split into 7 semitones and 50 cents.
  TPitchCorrectionDialog::ShiftToTarget(440.0, 440.0 * std::pow(2.0, 7.5 / 12), semitones, cents);
  EXPECT_EQ(semitones, 7);
  EXPECT_EQ(cents, 50);
}

TEST(OfflineDialogs, TheStretchModesAndQualitiesCarryTheirValues)
{
  QComboBox modes, quality;
  // An entry put in beforehand shows that filling the quality list does not clear it. It also
  // moves the two qualities to the indexes 1 and 2.
  quality.addItem(QStringLiteral("kept"));
  FillStretchModeCombos(&modes, &quality);
  ASSERT_EQ(modes.count(), 6);
  // The item data, not the position, identifies a mode: the six entries carry 200 to 205 in list
  // order.
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(modes.itemData(i).toInt(), 200 + i);
  EXPECT_EQ(modes.itemText(0), "Auto/Preview");
  EXPECT_EQ(modes.itemText(5), "Frequency Localization ++ (Complex Mixes)");
  EXPECT_TRUE(modes.whatsThis().contains("<b>Average Time/Frequency Localization</b>"));
  // The qualities are appended.
  ASSERT_EQ(quality.count(), 3);
  // The data counts from 0 among the qualities themselves, so it is one less than the index here,
  // where the entry put in first takes index 0.
  EXPECT_EQ(quality.itemData(1).toInt(), 0);
  EXPECT_EQ(quality.itemText(2), "Standard Quality");
}

// Runs the public show functions rather than ShowToolDialog, so it also covers the object name
// each function looks its dialog up by.
TEST(OfflineDialogs, EveryToolDialogOpensOnce)
{
  QMainWindow window;
  // The second member of each pair must equal the dialog's object name, since the search below
  // uses it.
  const std::pair<void (*)(QWidget*), const char*> shows[] = {
      {&ShowGainDialog, "Gain"},
      {&ShowNormalizerDialog, "Normalizer"},
      {&ShowTimeStretchingDialog, "TimeStretching"},
      {&ShowSilenceDialog, "Silence"},
      {&ShowLevelEnvelopeDialog, "LevelEnvelope"},
      {&ShowPitchBendDialog, "PitchBend"},
      {&ShowPitchCorrectionDialog, "PitchCorrection"},
  };
  for (const auto& [show, name] : shows) {
    // The first call makes the dialog and the second must find it again, even though it is already
    // visible.
    show(&window);
    show(&window);
    const auto dialogs = window.findChildren<TWaveBaseDialog*>(QString::fromLatin1(name));
    ASSERT_EQ(dialogs.size(), 1) << name;
    EXPECT_TRUE(dialogs.front()->isVisible()) << name;
    // A tool window stays open after Apply and closes by its frame.
    auto* buttons = dialogs.front()->findChild<QDialogButtonBox*>("m_buttonBox");
    // The Close button has to exist and yet be invisible: BuildFrame creates it with the others
    // and then hides it. The assertion also guards the dereferences that follow.
    ASSERT_TRUE(buttons && buttons->button(QDialogButtonBox::Close)) << name;
    EXPECT_FALSE(buttons->button(QDialogButtonBox::Close)->isVisible()) << name;
    EXPECT_TRUE(buttons->button(QDialogButtonBox::Apply)->isVisible()) << name;
  }
  EXPECT_EQ(window.findChildren<TLevelEnvelopeDialog*>().size(), 1);
  // This count ignores names, so it catches a second dialog that was made under a different object
  // name and slipped past the search by name.
  EXPECT_EQ(window.findChildren<TWaveBaseDialog*>().size(), 7);
  auto* pitch = window.findChild<TPitchCorrectionDialog*>();
  EXPECT_FALSE(pitch->ApplyButton()->isEnabled()) << "0 semitones and no file";
  // The single stretch engine keeps its own controls out of sight, and its
  // quality list is the one of time stretching.
  for (const char* name : {"m_engine", "m_engineMode", "m_labelRhythmAccuracy", "m_rhythmAccuracy",
                           "m_quantizeStretch", "m_useEnvelope"})
    EXPECT_FALSE(pitch->findChild<QWidget*>(name)->isVisible()) << name;
  auto* quality = pitch->findChild<QComboBox*>("m_quality");
  // Two entries here against three in the combo box test above, because nothing was put into this
  // list beforehand. The index and the data therefore agree.
  ASSERT_EQ(quality->count(), 2);
  EXPECT_EQ(quality->itemText(0), "Quick Process");
  EXPECT_EQ(quality->itemData(1).toInt(), 1);
}

} // namespace

namespace {

// Without an audio file there is no selection to replace, so the destination has to fall back to
// one that can be chosen.
TEST(OfflineDialogs, WithoutAFileTheSilenceGoesToTheCursor)
{
  QMainWindow window;
  auto* dialog = ShowToolDialog<TSilenceDialog>(&window, QStringLiteral("Silence"));
  EXPECT_FALSE(dialog->DestinationButton(TSilenceConfig::kReplaceSelection)->isEnabled());
  EXPECT_TRUE(dialog->DestinationButton(TSilenceConfig::kInsertAtCursor)->isChecked());
  EXPECT_FALSE(dialog->DestinationButton(TSilenceConfig::kUntilCursor)->isEnabled());
  // The preset must agree with the checked button; otherwise the dialog would show one destination
  // and apply another.
  EXPECT_EQ(dialog->Preset().m_destination, TSilenceConfig::kInsertAtCursor);
}

// A stored silence preset run as a command: the silence replaces the
// selection as one step; a preset that cannot be read is named and changes
// nothing.
TEST(ExplicitPresetCommands, AStoredSilencePresetReplacesTheSelectionAndAnUnreadableOneChangesNothing)
{
  // A constant 0.5 in both channels makes each zero found later the work of the silence, and each
  // 0.5 a sample it left alone.
  auto wave = WaveTestAudio::MakeWave(2, 10000, [](int, frame_t) { return 0.5f; });
  // The end of the selection is inclusive: 1000 to 2999 covers 2000 frames, so 2999 must turn
  // silent and 3000 must not.
  wave->SetSelection(1000, 2999, false);
  TSilenceConfig preset;
  preset.m_destination = TSilenceConfig::kReplaceSelection;
  // The silence takes its length from the selection, which is why the file still has 10000 frames
  // afterwards.
  preset.m_asSelection = true;
  // Without fades the edges are hard, so the neighbours 999 and 1000 can be compared with exact
  // levels.
  preset.m_fades = false;
  const QString file = preset.UserFolder() + QStringLiteral("/Explicit Silence.dat");
  ASSERT_TRUE(preset.SaveWithName(file));
  // Saving took a full path, while the command takes the bare file name and has to find the preset
  // itself.
  ApplySilencePresetFile(nullptr, wave.get(), QStringLiteral("Explicit Silence.dat"), 0);
  const WaveTestAudio::TChannels samples = WaveTestAudio::ReadChannels(*wave);
  ASSERT_EQ(wave->GetLength(), 10000);
  for (const auto& channel : samples) {
    EXPECT_FLOAT_EQ(channel[999], 0.5f);
    EXPECT_FLOAT_EQ(channel[1000], 0.0f);
    EXPECT_FLOAT_EQ(channel[2999], 0.0f);
    EXPECT_FLOAT_EQ(channel[3000], 0.5f);
  }
  // The replacement has to be one undo step, so that a single undo brings the old audio back.
  EXPECT_EQ(wave->GetNumUndoableOperations(), 1);
  {
    // The scripted messages catch the error box, which would otherwise wait for a user. They end
    // with this block.
    TScopedScriptedMessages messages;
    ApplySilencePresetFile(nullptr, wave.get(), QStringLiteral("No Such Silence.dat"), 0);
    // An assertion rather than an expectation, because first() on an empty list is not allowed.
    ASSERT_EQ(messages->Shown().size(), 1);
    EXPECT_TRUE(messages->Shown().first().contains(QStringLiteral("No Such Silence.dat")));
  }
  EXPECT_EQ(wave->GetNumUndoableOperations(), 1) << "nothing more was done";
  // The preset was written to the user's preset folder and would otherwise remain there after the
  // test.
  QFile::remove(file);
}

TEST(OfflineDialogs, TheSilenceTakesItsBackgroundNoiseFileAndGainFromTheTypeOfSilence)
{
  QMainWindow window;
  auto* dialog = ShowToolDialog<TSilenceDialog>(&window, QStringLiteral("Silence"));
  auto* noise = dialog->findChild<QWidget*>(QStringLiteral("widget"));
  ASSERT_TRUE(dialog->findChild<QGroupBox*>(QStringLiteral("m_ambiance"))->isVisible());
  EXPECT_TRUE(dialog->findChild<QRadioButton*>(QStringLiteral("m_trueSilence"))->isChecked());
  EXPECT_FALSE(noise->isEnabled()) << "true silence needs no file";
  // The click lands near the left edge, where the radio button's indicator is, instead of at the
  // widget's centre, which may lie beyond its text.
  QTest::mouseClick(dialog->BackgroundNoiseButton(), Qt::LeftButton, {}, QPoint(5, 5));
  // The steps that follow click and type inside this widget, which would have no effect if it were
  // still disabled.
  ASSERT_TRUE(noise->isEnabled());
  {
    TScopedScriptedMessages messages;
    // Queues the answer to the file dialog before Browse is clicked, since the click opens it and
    // waits for a result.
    messages->ExpectFiles(EMessageKind::kOpenFiles, QString(), {QStringLiteral("/music/rain.wav")});
    QTest::mouseClick(dialog->NoiseFileControl()->BrowseButton(), Qt::LeftButton);
    EXPECT_TRUE(messages->Unexpected().isEmpty());
  }
  Type(dialog->NoiseGainControl(), QStringLiteral("-6"));
  const TSilenceConfig& preset = dialog->Preset();
  EXPECT_EQ(preset.m_kind, TSilenceConfig::kBackgroundNoise);
  EXPECT_EQ(preset.m_noiseFile, QStringLiteral("/music/rain.wav"));
  // The field shows decibels and the preset stores a factor: -6 dB is 10^(-6/20), about 0.5012.
  EXPECT_NEAR(preset.m_noiseGain, std::pow(10.0, -6.0 / 20.0), 1e-4);
  QTest::mouseClick(dialog->findChild<QRadioButton*>(QStringLiteral("m_trueSilence")), Qt::LeftButton, {},
                    QPoint(5, 5));
  EXPECT_EQ(dialog->Preset().m_kind, TSilenceConfig::kTrueSilence);
  EXPECT_FALSE(noise->isEnabled());
}

} // namespace

namespace {

// Types into the field without leaving it, as a user who goes straight to
// the preset menu does.
void TypeOnly(QWidget* control, const QString& text)
{
  // Deliberately without a Return: the edit is still open when this function ends, which is the
  // state the callers want to test.
  control->setFocus();
  QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(control, text);
}

// Matches by object name, so the result does not depend on the translated text. It looks at the
// menu's own actions, not into submenus, and answers null when none matches.
QAction* MenuEntry(QMenu& menu, const QString& objectName)
{
  for (QAction* action : menu.actions())
    if (action->objectName() == objectName)
      return action;
  return nullptr;
}

// Follows one typed level through the whole path: from the open field into the preset, from there
// to disk, and back into the control.
TEST(OfflineDialogs, APresetSavedFromTheBoxHoldsWhatTheControlsShowAndTheTitleMarksTheEdit)
{
  struct TCase
  {
    const char* name;
    std::function<TWaveBaseDialog*(QWidget*)> open;
    std::function<TAudioLevelEditControl*(TWaveBaseDialog*)> level;
    // Reads the saved file into a fresh preset, so the check sees what is on disk and not what the
    // dialog holds in memory. A failed load gives -1, which no expected level equals.
    std::function<float(const QString&)> stored;
  };
  const TCase cases[] = {
      {"Gain", [](QWidget* w) { return ShowToolDialog<TGainDialog>(w, QStringLiteral("Gain")); },
       [](TWaveBaseDialog* d) { return static_cast<TGainDialog*>(d)->GainControl(); },
       [](const QString& file) {
         TGainConfig preset;
         return preset.Load(file) ? preset.m_gain : -1.0f;
       }},
      {"Normalizer",
       [](QWidget* w) { return ShowToolDialog<TNormalizerDialog>(w, QStringLiteral("Normalizer")); },
       [](TWaveBaseDialog* d) { return d->findChild<TAudioLevelEditControl*>(QStringLiteral("m_level")); },
       [](const QString& file) {
         TNormalizerConfig preset;
         return preset.Load(file) ? preset.m_level : -1.0f;
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    QMainWindow window;
    TWaveBaseDialog* dialog = c.open(&window);
    TAudioLevelEditControl* level = c.level(dialog);
    ASSERT_TRUE(level);
    TypeOnly(level, QStringLiteral("-6"));
    // Opening the box's menu takes the controls in, as a save from it does.
    std::unique_ptr<TMenu> menu(dialog->PresetBox()->BuildMenu());
    // Building the menu runs AddPresetMenuEntries, which calls OnPresetChanged and then refreshes
    // the title. The mark therefore appears although the field has not been left.
    EXPECT_TRUE(dialog->PresetBox()->ShownTitle().endsWith(QStringLiteral(" *"))) << "the edit is marked";
    // Supplies the name that Save would otherwise ask the user for.
    dialog->PresetBox()->SetNameRequest([] { return QStringLiteral("Minus Six"); });
    ASSERT_TRUE(dialog->PresetBox()->Save(true));
    const QString file = dialog->PresetBox()->Preset()->FileName();
    EXPECT_NEAR(c.stored(file), std::pow(10.0, -6.0 / 20), 1e-4) << "the typed level, not the old one";
    EXPECT_FALSE(dialog->PresetBox()->ShownTitle().endsWith(QStringLiteral(" *")));
    // Loaded again from the box, the preset shows in the controls.
    level->SetGain(std::pow(10.0, -12.0 / 20));
    ASSERT_TRUE(dialog->PresetBox()->LoadPresetAndSignal(file));
    // The control was moved to -12 dB, about 0.251, just before loading. A return to about 0.501
    // therefore proves that the loaded preset reached it.
    EXPECT_NEAR(level->GetGain(), std::pow(10.0, -6.0 / 20), 1e-4);
    EXPECT_FALSE(dialog->PresetBox()->ShownTitle().endsWith(QStringLiteral(" *")));
    QFile::remove(file);
  }
}

// A curve drawn in the level envelope or the pitch bend counts as an edit of
// the preset, as a typed value does.
TEST(OfflineDialogs, ADrawnEnvelopeEditMarksThePresetAsChanged)
{
  QMainWindow window;
  for (TWaveBaseDialog* dialog : {static_cast<TWaveBaseDialog*>(ShowToolDialog<TLevelEnvelopeDialog>(
                                      &window, QStringLiteral("LevelEnvelope"))),
                                  static_cast<TWaveBaseDialog*>(ShowToolDialog<TPitchBendDialog>(
                                      &window, QStringLiteral("PitchBend")))}) {
    SCOPED_TRACE(dialog->objectName().toStdString());
    // The mark must be absent at first, or finding it at the end would prove nothing.
    ASSERT_FALSE(dialog->PresetBox()->ShownTitle().endsWith(QStringLiteral(" *")));
    auto* editor = dialog->findChild<TWaveEnvelopeControl*>(QStringLiteral("m_envelopeControl"));
    ASSERT_TRUE(editor);
    // What a drag of a point leaves in the editor's envelopes.
    TAbstractPreset* preset = dialog->PresetBox()->Preset();
    // The cast follows the object name, since the two dialogs bind presets of different types that
    // each hold their own envelope set.
    TEnvelopeSet* envelopes = dialog->objectName() == "LevelEnvelope"
                                  ? &static_cast<TLevelEnvelopeConfig*>(preset)->m_envelopes
                                  : &static_cast<TPitchBendConfig*>(preset)->m_envelopes;
    // A fresh preset may hold no envelope, and front() needs at least one.
    if (envelopes->empty())
      envelopes->emplace_back();
    envelopes->front().Points().push_back({0.0, 0.5f, 0});
    // Changing the points directly notifies nobody, so the scene's signal is sent by hand, as the
    // edit it stands in for would do.
    emit editor->Scene()->SignalEnvelopeChange();
    EXPECT_TRUE(dialog->PresetBox()->ShownTitle().endsWith(QStringLiteral(" *")));
  }
}

// A tool that keeps one particular audio file hears of its closing by the
// file's id; documents of other kinds are no concern of the tools.
class TFileKeepingTool : public TWaveBaseDialog
{
public:
  explicit TFileKeepingTool(QWidget* parent) : TWaveBaseDialog(parent, "Keeper", "Keeper") {}
  QList<QUuid> closed;

protected:
  // Records each id that reaches the hook, so the test can check which closings were reported as
  // well as how many.
  void OnDestroyedWave(const QUuid& id) override { closed << id; }
  // Apply is pure virtual in the base, so a concrete tool needs one even when it has nothing to
  // apply.
  void Apply() override {}
};

TEST(OfflineDialogs, AToolHearsWhichAudioFileClosed)
{
  // The tool tells kinds apart by the factory's TypeName, not by the document's class. A text
  // document from this default factory therefore counts as an audio file, while one from the Text
  // factory does not.
  TTextFactory waves;
  TTextFactory texts("Text", 1, "900");
  TFileKeepingTool tool(nullptr);
  auto* wave = new TTextDocument(&waves);
  // The id is copied while the document exists, because it is compared after the deletion.
  const QUuid id = wave->GetId();
  delete wave;
  delete new TTextDocument(&texts);
  // Comparing the whole list checks two things at once: the first document was reported once, and
  // the text document was not reported.
  EXPECT_EQ(tool.closed, QList<QUuid>{id});
}

TEST(OfflineDialogs, ANegativeLevelTypedIntoAFocusedFieldStaysAsTyped)
{
  QMainWindow window;
  auto* dialog = ShowToolDialog<TGainDialog>(&window, QStringLiteral("Gain"));
  // Focus needs an active window; without this the field might not hold the focus, and the case
  // under test would not arise.
  QApplication::setActiveWindow(dialog);
  TAudioLevelEditControl* level = dialog->GainControl();
  // Each key leads to OnPresetChanged, which sets m_takingControls around SaveData. CommitData
  // then returns at once, so the lone minus sign survives until the 6 is typed.
  TypeOnly(level, QStringLiteral("-6"));
  ASSERT_EQ(QApplication::focusWidget(), level);
  EXPECT_EQ(level->text(), "-6") << "each key is taken into the preset without finishing the field";
  QTest::keyClick(level, Qt::Key_Return);
  EXPECT_NEAR(level->GetGain(), std::pow(10.0, -6.0 / 20), 1e-6);
}

TEST(OfflineDialogs, MakeThisPresetACommandNeedsASavedUnchangedPresetAndTheMainWindowsCommands)
{
  // The links have to be registered first: CanMakePresetACommand looks one up by the preset's kind
  // and answers false when there is none.
  RegisterOfflinePresetLinks();
  // A real TMainWindow is needed because MainRegistry casts the dialog's parent to that class to
  // reach the action registry.
  TMainWindow window(nullptr, QStringLiteral("Main"), QStringLiteral("OfflineTest"), 0, {});
  auto* dialog = ShowToolDialog<TGainDialog>(&window, QStringLiteral("Gain"));
  std::unique_ptr<TMenu> menu(dialog->PresetBox()->BuildMenu());
  QAction* entry = MenuEntry(*menu, QStringLiteral("MakePresetACommand"));
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->text(), "Make This Preset a Command");
  EXPECT_FALSE(entry->isEnabled()) << "an untitled preset";

  TypeOnly(dialog->GainControl(), QStringLiteral("-3"));
  dialog->PresetBox()->SetNameRequest([] { return QStringLiteral("Minus Three"); });
  ASSERT_TRUE(dialog->PresetBox()->Save(true));
  // The entry's enabled state is set while the menu is built, so the menu has to be rebuilt after
  // saving. The old entry goes with the old menu and must be looked up again.
  menu.reset(dialog->PresetBox()->BuildMenu());
  entry = MenuEntry(*menu, QStringLiteral("MakePresetACommand"));
  ASSERT_TRUE(entry && entry->isEnabled());
  // Triggering a checkable entry flips it first, so the handler receives true and makes the
  // command; an entry that was already checked would remove it.
  entry->trigger();
  // The key joins the link's command and the preset's relative file name with a ">", so each
  // preset file gets a command of its own.
  TAction* command = window.GetActionRegistry()->Find("ActExplicitGain>Minus Three.dat");
  ASSERT_TRUE(command) << "the command exists at once";
  EXPECT_EQ(command->text(), "Minus Three");
  EXPECT_EQ(command->property("_zid_PresetFile").toString(), "Minus Three.dat");

  // The edit makes the box report a modified preset. A command made now would run the stored -3,
  // not the -4 on screen, so it is refused.
  TypeOnly(dialog->GainControl(), QStringLiteral("-4"));
  EXPECT_FALSE(dialog->CanMakePresetACommand()) << "changed since it was saved";
  QMainWindow plain;
  auto* orphan = ShowToolDialog<TGainDialog>(&plain, QStringLiteral("Gain"));
  orphan->PresetBox()->SetNameRequest([] { return QStringLiteral("Orphan"); });
  // The preset is saved first, so that the missing registry of the plain window is what remains to
  // refuse the command.
  ASSERT_TRUE(orphan->PresetBox()->Save(true));
  EXPECT_TRUE(orphan->MakePresetACommand().isEmpty()) << "no commands to join";
  QFile::remove(orphan->PresetBox()->Preset()->FileName());
  QFile::remove(dialog->PresetBox()->Preset()->FileName());
  // The command was stored for later runs and has to be taken out again. The true result also
  // confirms that making it had stored it.
  EXPECT_TRUE(TActionRegistry::RemoveStoredCustomAction("ActExplicitGain>Minus Three.dat"));
  // The dialogs are still shown when their main windows go.
}

} // namespace
