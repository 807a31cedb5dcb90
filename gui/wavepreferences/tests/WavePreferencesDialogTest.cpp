/*
 * Checks how the preferences dialog moves options between its controls and the shared preference
 * objects. The dialog fills its controls from those objects when it is built, and accept()
 * validates and writes them back; the analog waveform option is the exception, written on the
 * click and undone by reject(). A refused entry shows a scripted message, leaves the dialog open
 * and turns to the page at fault. As the preference objects outlive a dialog, tests put values in
 * before building one and several restore what they changed. The restart test adds the settings
 * store, recreating the global objects to prove that values come from disk.
 */
#include "gui/wavepreferences/tests/WavePreferencesFixture.h"

#include "foundation/core/TAutoSetting.h"
#include "framework/runtime/TAppSignals.h"
#include "gui/appkit/NotAvailableControl.h"
#include "gui/wavepreferences/WavePreferenceSetting.h"
#include "gui/widgets/TTimeEditControl.h"
#include "model/document/WaveZeroCrossing.h"
#include "model/file/PeakFiles.h"
#include "model/file/TAudioFile.h"
#include "model/metadata/riff/WaveMarkerPreferences.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

namespace {

// Sends a real mouse click, since the rules under test react to clicks while setChecked() is used
// to arrange a state without them. The point lies near the left edge at half height, on the
// indicator; the default centre could miss both box and label in a wide layout. Show the dialog
// first so that the box has its final height.
void Click(QCheckBox* box)
{
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

} // namespace

TEST_F(TWavePreferencesFixture, OpensOnTheAskedPage)
{
  // Each pair is the page asked for and the page shown; -1 falls back to page 0.
  for (auto [page, shown] : {std::pair{-1, 0}, std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 2}}) {
    TWavePreferencesDialog dialog(nullptr, page, false);
    EXPECT_EQ(dialog.m_tabs->currentIndex(), shown) << page;
    EXPECT_EQ(dialog.windowTitle(), "Audio Files Preferences");
    EXPECT_EQ(dialog.m_tabs->tabText(shown), (QStringList{"Editing", "File", "Style"}[shown]));
  }
  // Built without a parent, so the unique_ptr is the sole owner.
  std::unique_ptr<TWavePreferencesDialog> embedded(NewWavePreferencesDialog(nullptr, 1));
  embedded->show();
  EXPECT_TRUE(embedded->IsEmbedded());
  // Children of a hidden window report themselves as not visible, so this check means something
  // only after show().
  EXPECT_FALSE(embedded->m_buttonBox->isVisible());
  EXPECT_FALSE(embedded->isSizeGripEnabled());
}

TEST_F(TWavePreferencesFixture, ShowsTheOptionsAndOkStoresThem)
{
  // The options are set before the dialog is built, because that is when its controls are filled.
  AudioFilePreferences().defaultSampleRate = 8000;
  WaveViewPreferences().openWaveSec = 10;
  WaveEditorPreferences().saveViewSettings = false;
  WaveEditorPreferences().viewSettingsInIndependentFolder = true;
  WaveMarkerPreferences().writeBwfMarkers = false;
  TWavePreferencesDialog dialog(nullptr, 0, false);
  EXPECT_EQ(dialog.m_fileDefSampleRate->currentText(), "8000");
  ASSERT_EQ(dialog.m_fileDefSampleRate->count(), 8);
  // List entries group thousands with a space, while the current rate above is shown without one.
  EXPECT_EQ(dialog.m_fileDefSampleRate->itemText(0), "6 000");
  EXPECT_EQ(dialog.m_fileDefSampleRate->itemText(4), "22 050");
  // The option is held in whole seconds and the control in milliseconds: 10 becomes 10000.
  EXPECT_EQ(dialog.m_displayXSec->GetMs(), 10000);
  EXPECT_FALSE(dialog.m_writeBwfMarkers->isChecked());
  EXPECT_TRUE(dialog.m_saveFileInBackground->isEnabled());
  EXPECT_FALSE(IsMarkedNotAvailable(dialog.m_saveFileInBackground));
  // The independent folder is a choice only while companion files are kept,
  // and its folder only while it is chosen; so is the peak files' folder.
  EXPECT_FALSE(IsMarkedNotAvailable(dialog.m_saveWaveSettings));
  EXPECT_FALSE(IsMarkedNotAvailable(dialog.m_saveWaveSettingsEditPath));
  EXPECT_TRUE(dialog.m_saveWaveSettings->isEnabled());
  EXPECT_FALSE(dialog.m_saveWaveSettings->isChecked());
  // The stored independent-folder option is true, but the box stays disabled while companion files
  // are off.
  EXPECT_FALSE(dialog.m_saveWaveSettingsInd->isEnabled());
  EXPECT_FALSE(dialog.m_saveWaveSettingsEditPath->isEnabled());
  // One tick enables both the box and the path, because the independent option was already set.
  dialog.m_saveWaveSettings->setChecked(true);
  EXPECT_TRUE(dialog.m_saveWaveSettingsInd->isEnabled());
  EXPECT_TRUE(dialog.m_saveWaveSettingsEditPath->isEnabled());
  dialog.m_saveWaveSettingsInd->setChecked(false);
  EXPECT_FALSE(dialog.m_saveWaveSettingsEditPath->isEnabled());
  // Unticked and then ticked, so both directions are seen whatever the stored option was.
  dialog.m_peakIndependant->setChecked(false);
  EXPECT_FALSE(dialog.m_editPeakPath->isEnabled());
  dialog.m_peakIndependant->setChecked(true);
  EXPECT_TRUE(dialog.m_editPeakPath->isEnabled());
  // Back to the stored value, so that accept() leaves the peak option as it was.
  dialog.m_peakIndependant->setChecked(PeakFilePreferences().centralFolder);
  EXPECT_TRUE(dialog.m_autoZoom->isEnabled()) << "the overview follows its auto-zoom";

  dialog.m_fileDefSampleRate->setCurrentIndex(4);
  // 12500 ms is stored as 12: the part below a whole second is dropped.
  dialog.m_displayXSec->SetMs(12500);
  // Outside the range on purpose: 5000 is cut to the maximum of 1000, and the 20 on the next line
  // is raised to the minimum of 100.
  dialog.m_zeroCrossingTime->SetMs(5000);
  dialog.m_playBrowserTime->SetMs(20);
  dialog.m_forceStereoSelection->setChecked(true);
  dialog.m_rf64->setChecked(false);
  dialog.m_displayFileExtensions->setChecked(true);
  dialog.m_saveFileInBackground->setChecked(true);
  dialog.accept();
  EXPECT_EQ(AudioFilePreferences().defaultSampleRate, 22050);
  EXPECT_EQ(WaveViewPreferences().openWaveSec, 12);
  EXPECT_EQ(WaveEditorPreferences().snapScanRangeMs, 1000) << "kept within its range";
  EXPECT_EQ(WaveViewPreferences().scrubberDelayMs, 100) << "kept within its range";
  EXPECT_TRUE(WaveViewPreferences().forceStereoSelection);
  EXPECT_TRUE(WaveEditorPreferences().displayFileExtensions);
  EXPECT_FALSE(AudioFilePreferences().riff64);
  EXPECT_TRUE(WaveEditorPreferences().saveViewSettings);
  EXPECT_FALSE(WaveEditorPreferences().viewSettingsInIndependentFolder);
  EXPECT_TRUE(WaveEditorPreferences().backgroundFileSaving);
  // These objects are shared with later tests, so the values changed here are put back by hand.
  WaveEditorPreferences().backgroundFileSaving = false;
  AudioFilePreferences().riff64 = true;
  WaveEditorPreferences().viewSettingsInIndependentFolder = true;
}

TEST_F(TWavePreferencesFixture, CancelKeepsTheOptions)
{
  WaveViewPreferences().openWaveSec = 10;
  TWavePreferencesDialog dialog(nullptr, 0, false);
  // OK would store this as 30, so the 10 found afterwards shows that reject() wrote nothing.
  dialog.m_displayXSec->SetMs(30000);
  dialog.m_forceStereoSelection->setChecked(!WaveViewPreferences().forceStereoSelection);
  const bool before = WaveViewPreferences().forceStereoSelection;
  dialog.reject();
  EXPECT_EQ(WaveViewPreferences().openWaveSec, 10);
  EXPECT_EQ(WaveViewPreferences().forceStereoSelection, before);
}

TEST_F(TWavePreferencesFixture, NoRateIsRefusedAndTheDialogStaysOpen)
{
  AudioFilePreferences().defaultSampleRate = 8000;
  // Covers zero, text that is no number, a negative rate and one that is too large.
  for (const char* typed : {"0", "abc", "-44100", "99999999"}) {
    TWavePreferencesDialog dialog(nullptr, 0, false);
    dialog.show();
    dialog.m_fileDefSampleRate->setEditText(QString::fromLatin1(typed));
    TScopedScriptedMessages messages;
    messages->Expect(EMessageKind::kInfo, QStringLiteral("default sample rate must be a whole number"));
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible()) << typed;
    // The dialog was opened on page 0; the refusal turns to page 1, which holds the rate field.
    EXPECT_EQ(dialog.m_tabs->currentIndex(), 1);
    EXPECT_EQ(messages->PendingSteps(), 0) << typed;
    EXPECT_EQ(AudioFilePreferences().defaultSampleRate, 8000);
    dialog.reject();
  }
}

TEST_F(TWavePreferencesFixture, AWayOfWritingMarkersStaysOn)
{
  TWaveMarkerPreferences& markers = WaveMarkerPreferences();
  // Starts from the default marker options, so the boxes begin in a known state.
  markers = TWaveMarkerPreferences();
  {
    TWavePreferencesDialog dialog(nullptr, 1, false);
    dialog.show();
    dialog.m_writeBwfMarkers->setChecked(false);
    dialog.m_writeMrkMarkers->setChecked(false);
    // RIFF is the last way left on, so clicking it off makes MRK take over.
    Click(dialog.m_writeRiffMarkers);
    EXPECT_FALSE(dialog.m_writeRiffMarkers->isChecked());
    EXPECT_TRUE(dialog.m_writeMrkMarkers->isChecked());
    // setChecked() may pass through a moment with nothing ticked; the click on BWF afterwards is
    // what brings MRK back.
    dialog.m_writeRiffMarkers->setChecked(false);
    dialog.m_writeMrkMarkers->setChecked(false);
    dialog.m_writeBwfMarkers->setChecked(true);
    Click(dialog.m_writeBwfMarkers);
    EXPECT_TRUE(dialog.m_writeMrkMarkers->isChecked());
  }
  const QString question = QStringLiteral(
      "It is recommended to keep this option activated.\n\nDo you want to deactivate this option anyway?");
  // MRK is the fallback for the other two, so switching it off as the last one asks first. No
  // keeps it on; Yes turns it off and RIFF on.
  for (bool yes : {false, true}) {
    TWavePreferencesDialog dialog(nullptr, 1, false);
    dialog.show();
    dialog.m_writeRiffMarkers->setChecked(false);
    dialog.m_writeBwfMarkers->setChecked(false);
    TScopedScriptedMessages messages;
    messages->Expect(EMessageKind::kYesNo, question, yes ? kMessageYes : kMessageNo);
    Click(dialog.m_writeMrkMarkers);
    EXPECT_EQ(messages->PendingSteps(), 0);
    EXPECT_EQ(dialog.m_writeMrkMarkers->isChecked(), !yes);
    EXPECT_EQ(dialog.m_writeRiffMarkers->isChecked(), yes) << "RIFF takes over after Yes";
  }
}

TEST_F(TWavePreferencesFixture, AnalogWaveformIsShownAtOnceAndCancelPutsItBack)
{
  WaveEditorPreferences().interpolatedWaveZoomedCurve = true;
  // The signals object is a single shared instance, so the spy sees emissions from both dialogs
  // below.
  QSignalSpy repaints(&TAppSignals::Instance(), &TAppSignals::SignalUpdatedWaveStyle);
  {
    TWavePreferencesDialog dialog(nullptr, 0, false);
    dialog.show();
    Click(dialog.m_interpolatedWaveZoomedCurve);
    // The option has changed before OK, so the views can draw it at once.
    EXPECT_FALSE(WaveEditorPreferences().interpolatedWaveZoomedCurve);
    EXPECT_EQ(repaints.count(), 1);
    // First argument of the first emission: the kind of style change.
    EXPECT_EQ(repaints[0][0].value<TAppSignals::EStyleChange>(), TAppSignals::EStyleChange::kStyle);
    dialog.reject();
    EXPECT_TRUE(WaveEditorPreferences().interpolatedWaveZoomedCurve);
    // Cancel writes the old value back and needs a second repaint to show it.
    EXPECT_EQ(repaints.count(), 2);
  }
  TWavePreferencesDialog dialog(nullptr, 0, false);
  dialog.show();
  // Cancel restored true, so this click turns the option off, and accept() keeps it.
  Click(dialog.m_interpolatedWaveZoomedCurve);
  dialog.accept();
  EXPECT_FALSE(WaveEditorPreferences().interpolatedWaveZoomedCurve);
}

TEST_F(TWavePreferencesFixture, DualMonoPatternsAreEditedInPlace)
{
  // A copy of the shared rules, put back at the end because accept() changes them for the whole
  // process.
  const TAudioFileNameUnionParser before = FileNameUnionParser();
  TWavePreferencesDialog dialog(nullptr, 1, false);
  ASSERT_GE(dialog.m_dualMonoSelector->count(), 2);
  EXPECT_FALSE(dialog.m_dualMonoAdvanced->isEnabled()) << "the names of written files are plain suffixes";
  dialog.m_leftId->setText(QStringLiteral("_links"));
  // The text typed for rule 0 has to outlive this change of rule: OK stores the edits of both
  // rules, not just of the one shown.
  dialog.m_dualMonoSelector->setCurrentIndex(1);
  EXPECT_TRUE(dialog.m_dualMonoAdvanced->isEnabled());
  dialog.m_dualMonoAdvanced->setChecked(true);
  EXPECT_TRUE(dialog.m_dualMonoPattern->isEnabled());
  dialog.m_dualMonoPattern->setText(QStringLiteral("(L)$"));
  dialog.accept();
  EXPECT_EQ(FileNameUnionParser().Rules()[0].left, "_links");
  EXPECT_TRUE(FileNameUnionParser().Rules()[1].advanced);
  EXPECT_EQ(FileNameUnionParser().Rules()[1].pattern, "(L)$");
  FileNameUnionParser() = before;
}

TEST_F(TWavePreferencesFixture, APatternThatDoesNotCompileIsRefused)
{
  const TAudioFileNameUnionParser before = FileNameUnionParser();
  TWavePreferencesDialog dialog(nullptr, 0, false);
  dialog.show();
  dialog.m_dualMonoSelector->setCurrentIndex(1);
  dialog.m_dualMonoAdvanced->setChecked(true);
  dialog.m_dualMonoPattern->setText(QStringLiteral("(unclosed"));
  // Leaves the page with the pattern, so that the return to page 1 is visibly the work of the
  // refusal.
  dialog.m_tabs->setCurrentIndex(0);
  TScopedScriptedMessages messages;
  messages->Expect(EMessageKind::kInfo, QStringLiteral("cannot be used"));
  dialog.accept();
  EXPECT_EQ(messages->PendingSteps(), 0);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.m_tabs->currentIndex(), 1);
  // The whole rule list is unchanged, so the refusal comes before anything is stored.
  EXPECT_EQ(FileNameUnionParser().Rules(), before.Rules());
  dialog.reject();
}

TEST_F(TWavePreferencesFixture, WhatOkStoresSurvivesARestartOfTheSettings)
{
  const QString root = TTestEnvironment::NewFolder("WavePreferenceSettings");
  TAutoSetting::SetSettingsRoot(root);
  TAutoSetting::SetCanWriteSettings(true);
  // Registered before the global objects are created, so that the wave options take part in
  // loading and saving from the start.
  RegisterWavePreferenceSetting();
  TAutoSetting::CreateGlobalObjects();
  SetCurrentWaveTheme(kThemeCustom);
  {
    TWavePreferencesDialog dialog(nullptr, 1, false);
    // A typed rate may carry the grouping space: "11 025" is stored as 11025.
    dialog.m_fileDefSampleRate->setEditText(QStringLiteral("11 025"));
    dialog.m_displayXSec->SetMs(42000);
    dialog.m_writeMrkMarkers->setChecked(false);
    dialog.m_allocDualOpen->setChecked(true);
    dialog.m_playBrowserTime->SetMs(700);
    dialog.m_deletePeakFiles->setChecked(true);
    dialog.m_peakIndependant->setChecked(true);
    dialog.m_writePeakFiles->setChecked(false);
    EXPECT_EQ(dialog.m_zeroCrossingStartKind->currentText(), "Rising") << "rising until chosen";
    dialog.m_zeroCrossingStartKind->setCurrentIndex(0); // falling
    dialog.m_zeroCrossingEndKind->setCurrentIndex(2);   // any
    dialog.accept();
  }
  EXPECT_EQ(ZeroCrossingStartKind(), kFallingZeroCrossing) << "the views snap to it at once";
  ASSERT_TRUE(SaveWaveStyles().IsOk()); // the custom theme has its file
  // Ends the first session; the settings file checked next has to exist by then.
  TAutoSetting::DeleteGlobalObjects();
  ASSERT_TRUE(QFile::exists(root + "/" + TAutoSetting::kGeneralFile));

  // A value left in memory would pass the checks below without having been read, so these options
  // return to their defaults and the theme to kThemeNone before the reload.
  AudioFilePreferences() = TAudioFilePreferences();
  WaveViewPreferences() = TWaveViewPreferences();
  WaveMarkerPreferences() = TWaveMarkerPreferences();
  WaveEditorPreferences() = TWaveEditorPreferences();
  PeakFilePreferences() = TPeakFilePreferences();
  SetCurrentWaveTheme(kThemeNone);
  TAutoSetting::CreateGlobalObjects();
  EXPECT_EQ(AudioFilePreferences().defaultSampleRate, 11025);
  EXPECT_EQ(WaveViewPreferences().openWaveSec, 42);
  EXPECT_FALSE(WaveMarkerPreferences().writeMrkMarkers);
  EXPECT_TRUE(WaveEditorPreferences().allowDualMonoOpen);
  EXPECT_EQ(WaveViewPreferences().scrubberDelayMs, 700);
  EXPECT_TRUE(AudioFilePreferences().deletePeakFiles);
  // The peak-file options go to the file layer, which places and writes them.
  EXPECT_TRUE(PeakFilePreferences().centralFolder);
  // Fed by the write-peak-files box, which was unticked above.
  EXPECT_FALSE(PeakFilePreferences().buildWhileWriting);
  EXPECT_EQ(CurrentWaveTheme(), kThemeCustom) << "the theme setting came back too";
  EXPECT_EQ(ZeroCrossingStartKind(), kFallingZeroCrossing);
  EXPECT_EQ(ZeroCrossingEndKind(), kAnyZeroCrossing);
  {
    // A new dialog fills its lists from the reloaded values.
    TWavePreferencesDialog dialog(nullptr, 1, false);
    EXPECT_EQ(dialog.m_zeroCrossingStartKind->currentText(), "Falling") << "shown as stored";
    EXPECT_EQ(dialog.m_zeroCrossingEndKind->currentText(), "Any");
  }

  // Writing is off while the objects are deleted, so the clean-up is not stored; then the
  // permission, the root and the shared options return to what other tests expect.
  TAutoSetting::SetCanWriteSettings(false);
  TAutoSetting::DeleteGlobalObjects();
  TAutoSetting::SetCanWriteSettings(true);
  TAutoSetting::SetSettingsRoot(QString());
  WaveMarkerPreferences() = TWaveMarkerPreferences();
  AudioFilePreferences() = TAudioFilePreferences();
  PeakFilePreferences() = TPeakFilePreferences();
  ZeroCrossingKinds() = {kRisingZeroCrossing, kRisingZeroCrossing};
}

TEST_F(TWavePreferencesFixture, ScreenshotsOfEveryPage)
{
  // Creates missing parent folders too and succeeds if the folder is already there.
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  TWavePreferencesDialog dialog(nullptr, 0, false);
  dialog.show();
  // In tab order, because the page number also indexes this list.
  const char* names[] = {"wave-preferences-editing.png", "wave-preferences-file.png",
                         "wave-preferences-style.png"};
  for (int page = 0; page < 3; ++page) {
    dialog.m_tabs->setCurrentIndex(page);
    // Lets the pending layout and paint events of the new page run before it is grabbed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + '/' + names[page]));
  }
  dialog.reject();
}
