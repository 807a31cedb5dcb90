// The Process tab's tools as a user meets them: each opens its dialog from
// the ribbon (once), Apply changes the active file as one undo step and
// undo brings the samples back; the sample-rate conversion asks for the
// rate and converts the whole file. Each dialog leaves its picture in
// build/screenshots/.
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/offline/TGainConfig.h"
#include "engine/offline/TPitchCorrectionConfig.h"
#include "engine/offline/TSilenceConfig.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/PresetLinks.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/commands/ShellCommandTables.h"
#include "gui/offline/TGainDialog.h"
#include "gui/offline/TLevelEnvelopeDialog.h"
#include "gui/offline/TNormalizerDialog.h"
#include "gui/offline/TPitchCorrectionDialog.h"
#include "gui/offline/TSampleRateDialog.h"
#include "gui/offline/TSilenceDialog.h"
#include "gui/offline/TTimeStretchingDialog.h"
#include "gui/waveview/TWaveScene.h"
#include "gui/waveview/TWaveView.h"
#include "gui/widgets/TAudioLevelEditControl.h"
#include "gui/widgets/TFileNameControl.h"
#include "gui/widgets/TTimeEditControl.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"
#include "model/document/TWaveAnalyses.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include <cmath>
#include <memory>

using namespace TRunningProgram;

namespace {

// The folder is made on each call because QPixmap::save creates no directories; mkpath also
// succeeds when the folder is already there. A picture that cannot be written fails the test
// without stopping it, so the steps after it still run.
void KeepPicture(QWidget* widget, const QString& name)
{
  const QString pictures = QStringLiteral(SONMIRA_SCREENSHOT_DIR);
  QDir().mkpath(pictures);
  EXPECT_TRUE(widget->grab().save(pictures + "/" + name + ".png")) << name.toStdString();
}

// Makes a 16-bit stereo tone on disk first and then opens it as a document. Null means the tone
// could not be made or OpenFiles gave no document, so callers assert the pointer before they use
// it. At 44100 Hz the default two seconds are 88200 frames.
TWave* OpenTone(const QString& name, double seconds = 2.0)
{
  const QString path = NewFolder(QStringLiteral("offline")) + "/" + name;
  if (!MakeToneFile(path, 2, QStringLiteral("-b 16 -e signed-integer"), seconds))
    return nullptr;
  return OpenFiles({path});
}

// Searches the whole file over all its channels, with the last frame's index, length - 1, as the
// end of the range. A failed search gives -1, which no expected level in these tests comes near,
// so the comparison fails instead of passing by chance.
float Peak(TWave& wave)
{
  float first = 0, second = 0;
  if (!TWaveAnalyses::FindPeaks(wave, 0, wave.GetChannelMask(), 0, wave.GetLength() - 1, first, second, 0))
    return -1;
  return std::max(first, second);
}

// A user's gain preset of that file name; false when it cannot be written.
bool SaveGainPreset(const QString& fileName, float gain)
{
  TGainConfig preset;
  preset.m_gain = gain;
  // The folder comes first, since it may not exist yet, and a failure there skips the save. The
  // file name is appended without a separator, so UserFolder() has to end with one.
  return QDir().mkpath(preset.UserFolder()) && preset.SaveWithName(preset.UserFolder() + fileName);
}

// The command as its ribbon button or menu entry triggers it (the "Time &&
// Pitch" panel folds away on the test's screen).
template <class TDialogKind> TDialogKind* OpenByCommand(const char* key)
{
  // An unknown key gives null here, which the callers' asserts report.
  QAction* command = Command(key);
  if (!command)
    return nullptr;
  command->trigger();
  SettleEvents();
  // findChild searches the object tree and ignores visibility: a dialog that was closed but not
  // deleted is found too. A result therefore shows that the dialog exists, not that it is on the
  // screen.
  return MainWindow().findChild<TDialogKind*>();
}

// Differs from OpenByCommand in that it sends a real mouse click, so the Process tab has to be
// shown before the button is looked up. Null means no such button or no dialog of that type under
// the main window.
template <class TDialogKind> TDialogKind* OpenFromTheRibbon(const char* key)
{
  ShowRibbonTab(QStringLiteral("Process"));
  QAbstractButton* button = RibbonButton(key);
  if (!button)
    return nullptr;
  QTest::mouseClick(button, Qt::LeftButton);
  SettleEvents();
  return MainWindow().findChild<TDialogKind*>();
}

TEST(OfflineProcessing, GainFromTheProcessTabChangesTheLevelAndUndoBringsItBack)
{
  ShowMainWindowAt({1600, 1000});
  TWave* wave = OpenTone(QStringLiteral("gain.wav"));
  ASSERT_TRUE(wave);
  const float before = Peak(*wave);
  auto* dialog = OpenFromTheRibbon<TGainDialog>("ActGain");
  ASSERT_TRUE(dialog);
  EXPECT_FALSE(dialog->ApplyButton()->isEnabled()) << "0 dB changes nothing";
  // The gain is a linear factor: 0.5 is about -6 dB. SetGain shows the value without the dialog
  // taking it in, so the control's change signal is emitted by hand; without it Apply would have
  // no change to act on.
  dialog->GainControl()->SetGain(0.5);
  emit dialog->GainControl()->SignalValueChanged(dialog->GainControl()->Value());
  SettleEvents();
  ASSERT_TRUE(dialog->ApplyButton()->isEnabled());
  KeepPicture(dialog, QStringLiteral("wiring-gain-dialog"));
  QTest::mouseClick(dialog->ApplyButton(), Qt::LeftButton);
  // The result is waited for through the undo count, since the click may return before the
  // processing is done. One Apply has to give exactly one step.
  EXPECT_TRUE(RunUntil([&] { return wave->GetNumUndoableOperations() == 1; }));
  EXPECT_NEAR(Peak(*wave), before * 0.5f, 1e-3);
  EXPECT_EQ(wave->GetLastUndoMemento()->GetName(), "Change gain");
  // The same command raises the same dialog.
  EXPECT_EQ(OpenFromTheRibbon<TGainDialog>("ActGain"), dialog);
  // Counts hidden dialogs as well, so a second copy created and then hidden would also be caught.
  EXPECT_EQ(MainWindow().findChildren<TGainDialog*>().size(), 1);
  // Undo is called on the document while the dialog is still open. The peak must come back within
  // 1e-4, closer than the 1e-3 allowed for the calculated gain.
  ASSERT_TRUE(wave->UndoOperation());
  EXPECT_NEAR(Peak(*wave), before, 1e-4);
  dialog->close();
  CloseAllDocuments();
}

TEST(OfflineProcessing, AGainPresetMadeACommandAppliesWithoutTheDialog)
{
  ShowMainWindowAt({1600, 1000});
  TWave* wave = OpenTone(QStringLiteral("explicit.wav"));
  ASSERT_TRUE(wave);
  const float before = Peak(*wave);
  // The preset has to be on disk before the command is triggered, because the command carries the
  // preset's file name and not its gain.
  ASSERT_TRUE(SaveGainPreset(QStringLiteral("Quarter.dat"), 0.25f));
  // The key is the tool's explicit command, then ">", then the preset's file name in the user
  // folder. The same string must be used to register and to trigger it.
  Commands().RegisterCustomAction("ActExplicitGain>Quarter.dat", 0, 0, QStringLiteral("Quarter.dat"), QIcon(),
                                  true);
  ASSERT_TRUE(Commands().TriggerAction("ActExplicitGain>Quarter.dat"));
  EXPECT_TRUE(RunUntil([&] { return wave->GetNumUndoableOperations() == 1; }));
  EXPECT_NEAR(Peak(*wave), before * 0.25f, 1e-3);
  EXPECT_EQ(wave->GetLastUndoMemento()->GetName(), "Change gain");
  // A dialog from an earlier scenario may still be a child of the main window, so finding one is
  // no failure; it must just not be visible.
  if (auto* dialog = MainWindow().findChild<TGainDialog*>())
    EXPECT_FALSE(dialog->isVisible()) << "no dialog";
  CloseAllDocuments();
}

// A stored silence command ("ActExplicitSilence>...", kept from a settings
// file, since the silence dialog makes none) silences the selection without
// the dialog, as one step.
TEST(OfflineProcessing, AStoredSilenceCommandSilencesTheSelectionWithoutTheDialog)
{
  ShowMainWindowAt({1600, 1000});
  TWave* wave = OpenTone(QStringLiteral("explicit-silence.wav"));
  ASSERT_TRUE(wave);
  const frame_t length = wave->GetLength();
  // Selection ends are inclusive: of 88200 frames this selects 0 to 44099, the first half.
  wave->SetSelection(0, length / 2 - 1, false);
  TSilenceConfig hush;
  // The silence takes the length of the selection and replaces it, which is why the file's length
  // must be unchanged below. With an inserted silence of its own length the file would grow.
  hush.m_asSelection = true;
  hush.m_fades = false;
  ASSERT_TRUE(QDir().mkpath(hush.UserFolder()) && hush.SaveWithName(hush.UserFolder() + "Hush.dat"));
  Commands().RegisterCustomAction("ActExplicitSilence>Hush.dat", 0, 0, QStringLiteral("Hush.dat"), QIcon(),
                                  true);
  ASSERT_TRUE(Commands().TriggerAction("ActExplicitSilence>Hush.dat"));
  EXPECT_TRUE(RunUntil([&] { return wave->GetNumUndoableOperations() == 1; }));
  EXPECT_EQ(wave->GetLength(), length);
  EXPECT_EQ(wave->GetLastUndoMemento()->GetName(), "Silence");
  // The peak is searched over the whole file, so it stays above zero as long as the silence did
  // not run over the unselected half.
  EXPECT_GT(Peak(*wave), 0.0f) << "the second half sounds";
  if (auto* dialog = MainWindow().findChild<TSilenceDialog*>())
    EXPECT_FALSE(dialog->isVisible()) << "no dialog";
  // The preset lies in the user folder, outside the test's own folders, so it is removed here;
  // left behind, it could show up among the presets of later scenarios.
  QFile::remove(hush.UserFolder() + "Hush.dat");
  CloseAllDocuments();
}

// A pitch-correction preset beyond the dialog's shift (a hand-edited 227
// semitones ended the program inside the stretcher), chosen from the
// preset menu, is refused with a message that names the shift, and the file
// stays as it was.
TEST(OfflineProcessing, APitchPresetBeyondTheDialogsShiftIsRefusedWithAMessageAndTheFileStays)
{
  ShowMainWindowAt({1600, 1000});
  TWave* wave = OpenTone(QStringLiteral("far-pitch.wav"));
  ASSERT_TRUE(wave);
  const frame_t length = wave->GetLength();
  TPitchCorrectionConfig far;
  far.m_semitones = 227;
  ASSERT_TRUE(QDir().mkpath(far.UserFolder()) && far.SaveWithName(far.UserFolder() + "Far.dat"));
  Commands().RegisterCustomAction("ActExplicitPitchCorrection>Far.dat", 0, 0, QStringLiteral("Far.dat"),
                                  QIcon(), true);
  // In place before the command runs, so that the refusal is recorded here instead of waiting for
  // someone to answer it.
  TScopedScriptedMessages messages;
  ASSERT_TRUE(Commands().TriggerAction("ActExplicitPitchCorrection>Far.dat"));
  EXPECT_TRUE(RunUntil([&] { return !messages->Shown().isEmpty(); }, 10));
  ASSERT_EQ(messages->Shown().size(), 1);
  EXPECT_TRUE(messages->Shown().first().contains("227 semitones")) << messages->Shown().first().toStdString();
  EXPECT_EQ(wave->GetLength(), length);
  // No undo step together with the same length shows that the preset was refused before the
  // document was touched, not applied and then taken back.
  EXPECT_EQ(wave->GetNumUndoableOperations(), 0);
  QFile::remove(far.UserFolder() + "Far.dat");
  CloseAllDocuments();
}

TEST(OfflineProcessing, TheNormalizerAndTheTimeStretchOpenAndApply)
{
  ShowMainWindowAt({1600, 1000});
  TWave* wave = OpenTone(QStringLiteral("normalize.wav"));
  ASSERT_TRUE(wave);
  auto* normalizer = OpenFromTheRibbon<TNormalizerDialog>("ActNormalizer");
  ASSERT_TRUE(normalizer);
  KeepPicture(normalizer, QStringLiteral("wiring-normalizer-dialog"));
  QTest::mouseClick(normalizer->ApplyButton(), Qt::LeftButton);
  EXPECT_TRUE(RunUntil([&] { return wave->GetNumUndoableOperations() == 1; }));
  // With the settings the dialog opens with, the target is full scale, a peak of 1.0.
  EXPECT_NEAR(Peak(*wave), 1.0f, 1e-3);
  normalizer->close();

  const frame_t length = wave->GetLength();
  auto* stretch = OpenByCommand<TTimeStretchingDialog>("ActTimeStretching");
  ASSERT_TRUE(stretch);
  EXPECT_EQ(stretch->SourceLength(), length) << "the whole file without a selection";
  // As with the gain control, the value is set first and the signal then makes the dialog take it
  // in. 125 percent is a factor of 1.25, so 88200 frames become 110250.
  stretch->PercentageControl()->SetInitValue(125);
  emit stretch->PercentageControl()->SignalValueChanged(125);
  SettleEvents();
  KeepPicture(stretch, QStringLiteral("wiring-time-stretching-dialog"));
  ASSERT_TRUE(stretch->ApplyButton()->isEnabled());
  QTest::mouseClick(stretch->ApplyButton(), Qt::LeftButton);
  // The normalizer's step is still in the history, so the stretch makes the count 2. It gets a
  // longer limit than the other tools.
  EXPECT_TRUE(RunUntil([&] { return wave->GetNumUndoableOperations() == 2; }, 60));
  EXPECT_EQ(wave->GetLength(), frame_t(double(length) * 1.25));
  EXPECT_EQ(wave->GetLastUndoMemento()->GetName(), "Time Stretching");
  // Takes back the stretch alone; the normalized level stays, and the length must be the one read
  // before the stretch.
  ASSERT_TRUE(wave->UndoOperation());
  EXPECT_EQ(wave->GetLength(), length);
  stretch->close();
  CloseAllDocuments();
}

TEST(OfflineProcessing, TheCurveAndPitchDialogsOpenFromTheProcessTab)
{
  ShowMainWindowAt({1600, 1000});
  ASSERT_TRUE(OpenTone(QStringLiteral("curves.wav")));
  auto* pitch = OpenByCommand<TPitchCorrectionDialog>("ActPitchCorrection");
  ASSERT_TRUE(pitch);
  KeepPicture(pitch, QStringLiteral("wiring-pitch-correction-dialog"));
  pitch->close();
  auto* bend = OpenByCommand<TPitchBendDialog>("ActPitchBend");
  ASSERT_TRUE(bend);
  SettleEvents();
  KeepPicture(bend, QStringLiteral("wiring-pitch-bend-dialog"));
  bend->close();
  if (QAction* command = Command("ActWaveLevelEnvelope"))
    command->trigger();
  SettleEvents();
  if (auto* level = MainWindow().findChild<TLevelEnvelopeDialog*>()) {
    KeepPicture(level, QStringLiteral("wiring-level-envelope-dialog"));
    level->close();
  }
  CloseAllDocuments();
}

// The silence dialog opened from its command with the cursor of the wave at
// frame 1000 and nothing selected.
TSilenceDialog* OpenSilenceDialogAtFrame1000(TWave& wave)
{
  // A range whose first frame lies after its last holds no frames, which is how the selection is
  // cleared. A selection left over from opening the file could change the destination the dialog
  // offers.
  wave.SetSelection(1, 0, false);
  wave.SetCursorPosition(1000, false);
  if (QAction* command = Command("ActSilence"))
    command->trigger();
  SettleEvents();
  return MainWindow().findChild<TSilenceDialog*>();
}

TEST(OfflineProcessing, TheSilenceGeneratorInsertsAtTheCursorAsOneStep)
{
  ShowMainWindowAt({1600, 1000});
  TWave* wave = OpenTone(QStringLiteral("silence.wav"), 1.0);
  ASSERT_TRUE(wave);
  const frame_t length = wave->GetLength();
  TSilenceDialog* dialog = OpenSilenceDialogAtFrame1000(*wave);
  ASSERT_TRUE(dialog);
  KeepPicture(dialog, QStringLiteral("wiring-silence-dialog"));
  // The length check below rests on this choice: an insertion makes the file longer, while silence
  // over existing frames would not.
  ASSERT_TRUE(dialog->DestinationButton(TSilenceConfig::kInsertAtCursor)->isChecked());
  QTest::mouseClick(dialog->ApplyButton(), Qt::LeftButton);
  EXPECT_TRUE(RunUntil([&] { return wave->GetNumUndoableOperations() == 1; }));
  // One second at 44100 Hz is added to the one-second tone, so 44100 frames become 88200.
  EXPECT_EQ(wave->GetLength(), length + 44100) << "the default second";
  EXPECT_EQ(wave->GetLastUndoMemento()->GetName(), "Silence");
  dialog->close();
  CloseAllDocuments();
}

TEST(OfflineProcessing, TheSilenceGeneratorInsertsBackgroundNoiseLoopedAtItsGainAndNamesAMissingFile)
{
  ShowMainWindowAt({1600, 1000});
  TWave* wave = OpenTone(QStringLiteral("ambience.wav"), 1.0);
  ASSERT_TRUE(wave);
  const QString noiseFile = NewFolder(QStringLiteral("offline")) + "/rain.wav";
  ASSERT_TRUE(MakeToneFile(noiseFile, 2, QStringLiteral("-b 16 -e signed-integer"), 0.1));
  const std::vector<float> noise = SoxSamples(noiseFile);
  // 0.1 seconds are 4410 frames, held as interleaved left and right samples, 8820 values in all.
  // The loop comparison below takes its index modulo 4410 and needs exactly this size.
  ASSERT_EQ(noise.size(), size_t(2 * 4410));
  const frame_t length = wave->GetLength();
  TSilenceDialog* dialog = OpenSilenceDialogAtFrame1000(*wave);
  ASSERT_TRUE(dialog);
  QTest::mouseClick(dialog->BackgroundNoiseButton(), Qt::LeftButton, {}, QPoint(5, 5));
  {
    TScopedScriptedMessages messages;
    // The answer has to be queued before the click, because the click itself opens the file
    // question. No pending step afterwards proves that the button really asked.
    messages->ExpectFiles(EMessageKind::kOpenFiles, QString(), {noiseFile});
    QTest::mouseClick(dialog->NoiseFileControl()->BrowseButton(), Qt::LeftButton);
    EXPECT_EQ(messages->PendingSteps(), 0);
  }
  auto* gain = dialog->NoiseGainControl();
  ASSERT_TRUE(FocusForTyping(*gain));
  // Selects the old text so that the typed -6 replaces it instead of being added to it.
  QTest::keyClick(gain, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(gain, QStringLiteral("-6"));
  // Tab, not Return: Return would apply the dialog.
  QTest::keyClick(gain, Qt::Key_Tab);
  // The click goes near the left edge, where the check box has its indicator; the centre of a box
  // stretched by the layout can lie outside its clickable part. A fade would change the level at
  // the ends of the noise, and those frames would not match the plain loop compared below.
  QTest::mouseClick(dialog->findChild<QCheckBox*>(QStringLiteral("m_canFade")), Qt::LeftButton, {},
                    QPoint(5, 5));
  SettleEvents();
  KeepPicture(dialog, QStringLiteral("wiring-silence-background-noise"));
  {
    TScopedScriptedMessages messages;
    QTest::mouseClick(dialog->ApplyButton(), Qt::LeftButton);
    // Stops the test on failure, as the sample comparison makes sense only with the noise
    // inserted. The messages that appeared are printed, so a refusal by the dialog can be told
    // from a slow run.
    ASSERT_TRUE(RunUntil([&] { return wave->GetNumUndoableOperations() == 1; }, 5))
        << wave->GetNumUndoableOperations() << " steps; " << messages->Unexpected().join('\n').toStdString();
  }
  // Also guards the indexing below, which reads up to frame 1000 + 44067 of the document.
  ASSERT_EQ(wave->GetLength(), length + 44100) << "the default second";
  const auto samples = DocumentSamples(*wave);
  // -6 dB as an amplitude factor: 10 to the power of -0.3, about 0.501.
  const float factor = float(std::pow(10.0, -6.0 / 20.0));
  // The document's samples are kept per channel and the noise is interleaved, hence the two ways
  // of indexing. The inserted second holds the 4410 frames ten times; the step of 37 shares no
  // factor with 4410, so each pass meets other frames. For k = 4440 the noise frame is 30, at
  // index 60 + c. The tolerance is two 16-bit steps.
  for (int c = 0; c < 2; ++c)
    for (frame_t k = 0; k < 44100; k += 37)
      ASSERT_NEAR(samples[size_t(c)][size_t(1000 + k)], noise[size_t(2 * (k % 4410) + c)] * factor,
                  2.0 / 32768)
          << "channel " << c << ", the noise looped, frame " << k;

  // A noise file that went missing is named, and the file stays as it was.
  const QString missing = NewFolder(QStringLiteral("offline")) + "/gone.wav";
  // The path is typed because no such file was made in the folder. The dialog is still open from
  // the first Apply, so its other settings are unchanged.
  auto* name = dialog->NoiseFileControl()->LineEdit();
  ASSERT_TRUE(FocusForTyping(*name));
  QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(name, missing);
  {
    TScopedScriptedMessages messages;
    // The box has to be a stop message that holds the missing path. The two checks after the click
    // make sure that it came and that no other message did.
    messages->Expect(EMessageKind::kStop, missing);
    QTest::mouseClick(dialog->ApplyButton(), Qt::LeftButton);
    SettleEvents();
    EXPECT_EQ(messages->PendingSteps(), 0);
    EXPECT_TRUE(messages->Unexpected().isEmpty()) << messages->Unexpected().join('\n').toStdString();
  }
  // Length and undo count are those left by the first insertion, so the failed Apply added neither
  // frames nor an empty step.
  EXPECT_EQ(wave->GetLength(), length + 44100);
  EXPECT_EQ(wave->GetNumUndoableOperations(), 1);
  dialog->close();
  CloseAllDocuments();
}

TEST(OfflineProcessing, TheSampleRateConversionAsksAndConvertsTheWholeFile)
{
  ShowMainWindowAt({1600, 1000});
  TWave* wave = OpenTone(QStringLiteral("resample.wav"), 6.0);
  ASSERT_TRUE(wave);
  // Set inside the callback, so that a conversion that never showed its dialog is noticed.
  bool asked = false;
  // Has to be set up before the command is triggered: the dialog is modal, and trigger() does not
  // return until the callback has accepted it.
  TWhenShown answer("the sample rate dialog", TWhenShown::OpenModalDialog, [&](QWidget& shown) {
    auto* dialog = qobject_cast<TSampleRateDialog*>(&shown);
    ASSERT_TRUE(dialog) << shown.metaObject()->className();
    asked = true;
    KeepPicture(dialog, QStringLiteral("wiring-sample-rate-dialog"));
    // The rate is looked up by the entry's data, not by its text. findData gives -1 when the rate
    // is not offered; the dialog is then accepted as it stands and the checks below tell the
    // difference.
    const int index = dialog->RateBox()->findData(48000);
    if (index >= 0)
      dialog->RateBox()->setCurrentIndex(index);
    dialog->accept();
  });
  QAction* command = Command("ActConvertSampleRate");
  ASSERT_TRUE(command);
  command->trigger();
  EXPECT_TRUE(RunUntil([&] { return wave->GetNumUndoableOperations() == 1; }));
  EXPECT_TRUE(asked);
  EXPECT_EQ(wave->GetSampleRate(), 48000);
  // Six seconds go from 264600 frames to 288000. Two frames of difference are allowed for the
  // rounding at the ends of the resampling.
  EXPECT_NEAR(double(wave->GetLength()), 6 * 48000, 2);
  // The view shows the new extent at once: the playback range over the
  // ruler (the whole file) ends where the file now ends.
  SettleEvents();
  const TPlaybackHints& shown = ActiveWaveView()->GetMainScene()->GetTimeGrid();
  EXPECT_EQ(shown.rangeStart, 0) << "DBG sel " << wave->GetSelection().first << " "
                                 << wave->GetSelection().last << " has " << wave->HasSelection() << " cursor "
                                 << wave->GetCursor();
  // The range's end is inclusive, so the last frame's index is compared, not the length.
  EXPECT_EQ(shown.rangeEnd, wave->GetLength() - 1);
  KeepPicture(ActiveWaveView(), QStringLiteral("wiring-resampled-view"));
  // The step has to bring back the rate together with the samples; the old samples at 48000 Hz
  // would play too fast.
  ASSERT_TRUE(wave->UndoOperation());
  EXPECT_EQ(wave->GetSampleRate(), 44100);
  SettleEvents();
  EXPECT_EQ(ActiveWaveView()->GetMainScene()->GetTimeGrid().rangeEnd, wave->GetLength() - 1);
  CloseAllDocuments();
}

} // namespace

namespace {

// Matches either the shown text or the object name, exactly, and returns the first hit. Presets
// are looked up by their text, without the .dat ending. Submenus are not searched, and null means
// no such entry.
QAction* EntryNamed(const QMenu& menu, const QString& text)
{
  for (QAction* action : menu.actions())
    if (action->text() == text || action->objectName() == text)
      return action;
  return nullptr;
}

TEST(OfflineProcessing, TheProcessTabsToolButtonsOfferTheirStoredPresetsAndAChoiceAppliesWithoutTheDialog)
{
  ShowMainWindowAt({1600, 1000});
  TWave* wave = OpenTone(QStringLiteral("preset-menu.wav"));
  ASSERT_TRUE(wave);
  const float before = Peak(*wave);
  // Saved before the menu is opened, so that the menu can list it.
  ASSERT_TRUE(SaveGainPreset(QStringLiteral("Half From The Ribbon.dat"), 0.5f));
  ShowRibbonTab(QStringLiteral("Process"));
  // Every tool with presets has the menu part, also where its panel folds.
  for (const char* key : {"ActGain", "ActWaveLevelEnvelope", "ActNormalizer", "ActTimeStretching",
                          "ActPitchCorrection", "ActPitchBend"}) {
    SCOPED_TRACE(key);
    auto* button = qobject_cast<QToolButton*>(RibbonButton(key, EButtonPlace::kOnScreenOrFolded));
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->menu());
    EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
  }
  auto* gain = qobject_cast<QToolButton*>(RibbonButton("ActGain"));
  QMenu* menu = gain->menu();
  // popup() returns at once, while exec() would block the test until the menu closed. The point is
  // the button's lower left corner in screen coordinates.
  menu->popup(gain->mapToGlobal(QPoint(0, gain->height())));
  SettleEvents();
  QAction* half = EntryNamed(*menu, QStringLiteral("Half From The Ribbon"));
  ASSERT_TRUE(half);
  KeepPicture(menu, QStringLiteral("wiring-gain-preset-menu"));
  half->trigger();
  // Triggering an action from code does not close its menu as a click would, so the menu is hidden
  // by hand.
  menu->hide();
  EXPECT_TRUE(RunUntil([&] { return wave->GetNumUndoableOperations() == 1; }));
  EXPECT_NEAR(Peak(*wave), before * 0.5f, 1e-3);
  EXPECT_EQ(wave->GetLastUndoMemento()->GetName(), "Change gain");
  if (auto* dialog = MainWindow().findChild<TGainDialog*>())
    EXPECT_FALSE(dialog->isVisible()) << "no dialog";
  ASSERT_TRUE(wave->UndoOperation());
  EXPECT_NEAR(Peak(*wave), before, 1e-4);
  QFile::remove(TGainConfig().UserFolder() + QStringLiteral("Half From The Ribbon.dat"));
  CloseAllDocuments();
}

TEST(OfflineProcessing, APresetSavedInTheDialogBecomesACommandFromItsPresetBox)
{
  ShowMainWindowAt({1600, 1000});
  TWave* wave = OpenTone(QStringLiteral("preset-command.wav"));
  ASSERT_TRUE(wave);
  const float before = Peak(*wave);
  auto* dialog = OpenFromTheRibbon<TGainDialog>("ActGain");
  ASSERT_TRUE(dialog);
  // Shown, not yet taken into the preset: the save still stores it.
  dialog->GainControl()->SetGain(0.25);
  // Stands in for the question about the preset's name, which would otherwise have to be answered
  // by a user during the save.
  dialog->PresetBox()->SetNameRequest([] { return QStringLiteral("Quarter Typed"); });
  std::unique_ptr<TMenu> menu(dialog->PresetBox()->BuildMenu());
  ASSERT_TRUE(dialog->PresetBox()->Save(true));
  // The caller owns each menu that BuildMenu returns. It is built anew after the save because the
  // entries have to reflect the preset that is stored now.
  menu.reset(dialog->PresetBox()->BuildMenu());
  QAction* entry = EntryNamed(*menu, QStringLiteral("MakePresetACommand"));
  ASSERT_TRUE(entry && entry->isEnabled());
  entry->trigger();
  dialog->close();
  ASSERT_TRUE(Commands().Find("ActExplicitGain>Quarter Typed.dat"));
  ASSERT_TRUE(Commands().TriggerAction("ActExplicitGain>Quarter Typed.dat"));
  EXPECT_TRUE(RunUntil([&] { return wave->GetNumUndoableOperations() == 1; }));
  EXPECT_NEAR(Peak(*wave), before * 0.25f, 1e-3);
  // The dialog is read after close(), so it must only be hidden by closing; a dialog deleted on
  // close would leave this pointer dangling.
  QFile::remove(dialog->PresetBox()->Preset()->FileName());
  // Clean-up only: an action that was never stored is not this scenario's fault.
  (void)TActionRegistry::RemoveStoredCustomAction("ActExplicitGain>Quarter Typed.dat");
  CloseAllDocuments();
}

// The menu bar's Commands menu as a click on its title opens it; null when
// it did not open.
QMenu* OpenCommandsMenu()
{
  // The title is clicked at the centre of its place in the bar, as a user would do it, so whatever
  // fills the menu on opening also runs. A missing menu is reported as a failure here; one that
  // does not become visible is left to the caller, as null.
  QMenuBar* bar = MainWindow().menuBar();
  for (QAction* title : bar->actions())
    if (title->text() == "Commands" && title->menu()) {
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
      QMenu* menu = title->menu();
      return RunUntil([menu] { return menu->isVisible(); }) ? menu : nullptr;
    }
  ADD_FAILURE() << "no Commands menu in the menu bar";
  return nullptr;
}

// The texts of the Commands menu's entries, the menu closed again.
QStringList CommandsMenuEntries()
{
  // Opens the menu afresh on each call, so the texts are those of this moment. An empty list can
  // also mean that the menu did not open.
  QMenu* menu = OpenCommandsMenu();
  if (!menu)
    return {};
  QStringList texts;
  for (const QAction* action : menu->actions())
    texts << action->text();
  // A menu left open would take the next click on its title as a request to close, and the next
  // call would fail.
  menu->hide();
  SettleEvents();
  return texts;
}

// The preset box's option, set as a click on it in the box's menu sets it.
void SetPresetACommand(TGainDialog& dialog, bool made)
{
  std::unique_ptr<TMenu> menu(dialog.PresetBox()->BuildMenu());
  QAction* entry = EntryNamed(*menu, QStringLiteral("MakePresetACommand"));
  ASSERT_TRUE(entry && entry->isEnabled() && entry->isCheckable());
  // The entry is a toggle: triggering it flips the state and does not set a given one. The state
  // must therefore differ from the wanted one beforehand, or the trigger would do the opposite.
  ASSERT_NE(entry->isChecked(), made);
  entry->trigger();
}

TEST(OfflineProcessing, APresetMadeACommandIsInTheCommandsMenuUntilItsOptionIsClearedOrThePresetDeleted)
{
  ShowMainWindowAt({1600, 1000});
  TWave* wave = OpenTone(QStringLiteral("commands-menu.wav"));
  ASSERT_TRUE(wave);
  const float before = Peak(*wave);
  auto* dialog = OpenFromTheRibbon<TGainDialog>("ActGain");
  ASSERT_TRUE(dialog);
  dialog->GainControl()->SetGain(0.5);
  dialog->PresetBox()->SetNameRequest([] { return QStringLiteral("Half In The Menu"); });
  {
    // Saved from the box's menu, which takes in what the controls show.
    std::unique_ptr<TMenu> box(dialog->PresetBox()->BuildMenu());
    QAction* saveAs = EntryNamed(*box, QStringLiteral("Save As..."));
    ASSERT_TRUE(saveAs);
    saveAs->trigger();
  }
  ASSERT_FALSE(dialog->PresetBox()->IsModified());
  // Kept as text now, because the file is removed after the dialog has been closed.
  const QString presetFile = dialog->PresetBox()->Preset()->FileName();
  EXPECT_FALSE(CommandsMenuEntries().contains("Half In The Menu")) << "not a command yet";
  SetPresetACommand(*dialog, true);

  // In the menu bar's Commands menu; a click applies the preset.
  QMenu* menu = OpenCommandsMenu();
  ASSERT_TRUE(menu);
  QAction* half = EntryNamed(*menu, QStringLiteral("Half In The Menu"));
  ASSERT_TRUE(half);
  KeepPicture(menu, QStringLiteral("wiring-commands-menu"));
  KeepPicture(MainWindow().menuBar(), QStringLiteral("wiring-menu-bar-with-commands"));
  // A real click on the entry's rectangle, which needs the menu to be still open and visible; it
  // also closes the menu, as it would for a user.
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(half).center());
  ASSERT_TRUE(RunUntil([&] { return wave->GetNumUndoableOperations() == 1; }));
  EXPECT_NEAR(Peak(*wave), before * 0.5f, 1e-3);

  // The option cleared, it is gone, also for the next run.
  SetPresetACommand(*dialog, false);
  EXPECT_FALSE(CommandsMenuEntries().contains("Half In The Menu"));
  EXPECT_FALSE(IsPresetACommand("ActExplicitGain>Half In The Menu.dat", kContextWaveEditor));

  // Made again and the preset deleted: it goes with its preset.
  SetPresetACommand(*dialog, true);
  EXPECT_TRUE(CommandsMenuEntries().contains("Half In The Menu"));
  dialog->close();
  // The file is removed directly on disk, without going through the preset box. The command has to
  // disappear even so, which the next opening of the menu shows.
  ASSERT_TRUE(QFile::remove(presetFile));
  EXPECT_FALSE(CommandsMenuEntries().contains("Half In The Menu"));
  EXPECT_FALSE(IsPresetACommand("ActExplicitGain>Half In The Menu.dat", kContextWaveEditor));
  CloseAllDocuments();
}

} // namespace

namespace {

// The integrated loudness ffmpeg measures of a file; NaN when it cannot.
double FfmpegLoudness(const QString& path)
{
  // Decodes the file through the ebur128 filter into the null output, so no file is written. The
  // filter reports on the error stream, which is why that stream is read.
  QProcess ffmpeg;
  ffmpeg.start(QStringLiteral("ffmpeg"),
               {QStringLiteral("-nostats"), QStringLiteral("-hide_banner"), QStringLiteral("-i"), path,
                QStringLiteral("-filter_complex"), QStringLiteral("ebur128"), QStringLiteral("-f"),
                QStringLiteral("null"), QStringLiteral("-")});
  // False both when ffmpeg cannot be started and when it needs more than 30 seconds, so either
  // case ends as NaN.
  if (!ffmpeg.waitForFinished(30000))
    return std::nan("");
  // The summary at the end: "I:  -3.6 LUFS".
  const QString log = QString::fromUtf8(ffmpeg.readAllStandardError());
  const QRegularExpression integrated(QStringLiteral("I:\\s+(-?[0-9.]+) LUFS"));
  double value = std::nan("");
  // The filter can also print running values while it measures, so each match overwrites the one
  // before and the last, the summary, remains. After "I: -23.1 LUFS" and then "I: -3.6 LUFS" the
  // result is -3.6. Without a match the value stays NaN.
  for (auto match = integrated.globalMatch(log); match.hasNext();)
    value = match.next().captured(1).toDouble();
  return value;
}

TEST(OfflineProcessing, TheNormalizerBringsTheFileToTheLoudnessTypedInItsDialog)
{
  ShowMainWindowAt({1600, 1000});
  TWave* wave = OpenTone(QStringLiteral("loudness.wav"));
  ASSERT_TRUE(wave);
  // The file on disk keeps the source while the document changes.
  const double source = FfmpegLoudness(wave->GetFileName().qString());
  ASSERT_FALSE(std::isnan(source)) << "ffmpeg measures the source";
  // Together with the source's loudness this gives the expected change: a source at -3.6 LUFS
  // needs -16.4 dB to reach -20, so the peak must fall to about 0.151 of this value.
  const float before = Peak(*wave);
  auto* normalizer = OpenFromTheRibbon<TNormalizerDialog>("ActNormalizer");
  ASSERT_TRUE(normalizer);
  normalizer->LoudnessGroup()->setChecked(true);
  normalizer->LoudnessControl()->SetInitValue(-20);
  KeepPicture(normalizer, QStringLiteral("wiring-normalizer-loudness-dialog"));
  QTest::mouseClick(normalizer->ApplyButton(), Qt::LeftButton);
  EXPECT_TRUE(RunUntil([&] { return wave->GetNumUndoableOperations() == 1; }));
  EXPECT_TRUE(normalizer->Preset().m_toLoudness);
  // One gain for both channels, from the source's loudness to the target.
  EXPECT_NEAR(20 * std::log10(double(Peak(*wave)) / double(before)), -20 - source, 0.15);
  EXPECT_EQ(wave->GetLastUndoMemento()->GetName(), "Level Normalizer");
  ASSERT_TRUE(wave->UndoOperation());
  EXPECT_NEAR(Peak(*wave), before, 1e-4);
  // Switched off again so that the loudness target is not left set in the dialog; the scenario
  // that expects a peak of 1.0 uses the dialog as it opens.
  normalizer->LoudnessGroup()->setChecked(false);
  normalizer->close();
  CloseAllDocuments();
}

TEST(OfflineProcessing, TheTimeStretchTakesTheSourceTempoFromItsBarsAndStretchesToATargetTempo)
{
  ShowMainWindowAt({1600, 1000});
  // Two seconds: one bar of 4/4 at 120 bpm.
  TWave* wave = OpenTone(QStringLiteral("bars.wav"));
  ASSERT_TRUE(wave);
  const frame_t length = wave->GetLength();
  auto* stretch = OpenByCommand<TTimeStretchingDialog>("ActTimeStretching");
  ASSERT_TRUE(stretch);
  stretch->EditBarsGroup()->setChecked(true);
  ASSERT_TRUE(stretch->TargetTempoGroup()->isChecked());
  // Typed as two bars, the two seconds run at 240 bpm.
  ASSERT_TRUE(FocusForTyping(*stretch->SourceBarsControl()));
  // Selects the old value so that the typed text replaces it.
  stretch->SourceBarsControl()->selectAll();
  // Return would apply (Apply is the default button): Tab leaves the field.
  QTest::keyClicks(stretch->SourceBarsControl(), QStringLiteral("2:0.000"));
  QTest::keyClick(stretch->SourceBarsControl(), Qt::Key_Tab);
  // Two bars of four beats are 8 beats in 2 seconds, 4 a second or 240 a minute. Leaving the field
  // with Tab is what brings the tempo up to date.
  EXPECT_NEAR(stretch->SourceTempoControl()->Value(), 240.0, 1e-6);
  ASSERT_TRUE(FocusForTyping(*stretch->FinalTempoControl()));
  stretch->FinalTempoControl()->selectAll();
  QTest::keyClicks(stretch->FinalTempoControl(), QStringLiteral("200"));
  QTest::keyClick(stretch->FinalTempoControl(), Qt::Key_Tab);
  SettleEvents();
  // Makes sure that neither entry has already applied the dialog; otherwise the count of 1 awaited
  // below could come from the typing.
  ASSERT_EQ(wave->GetNumUndoableOperations(), 0);
  // The factor is the source tempo over the target tempo, 240 / 200 = 1.2: a slower tempo makes
  // the file longer. The 88200 frames become 105840.
  EXPECT_NEAR(stretch->Factor(), 1.2, 1e-9);
  KeepPicture(stretch, QStringLiteral("wiring-time-stretching-bars"));
  ASSERT_TRUE(stretch->ApplyButton()->isEnabled());
  QTest::mouseClick(stretch->ApplyButton(), Qt::LeftButton);
  EXPECT_TRUE(RunUntil([&] { return wave->GetNumUndoableOperations() == 1; }, 60));
  EXPECT_NEAR(double(wave->GetLength()), double(length) * 1.2, 2.0);
  ASSERT_TRUE(wave->UndoOperation());
  // Puts the dialog back to a target given as a factor, the mode that the scenario with 125
  // percent works in, before it is closed.
  stretch->TargetFactorGroup()->setChecked(true);
  stretch->close();
  CloseAllDocuments();
}

} // namespace
