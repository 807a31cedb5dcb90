// The record window's output format (the format dialog and the quick format
// menu), the confirmation of dropped markers, and the recording presets of
// its preset box.
#include "engine/recording/TRecordConfig.h"
#include "foundation/testkit/SoxReading.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/appkit/TLineEdit.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/formatdialogs/TAudioFileFormatDialog.h"
#include "gui/recording/TConfirmMarkerDialog.h"
#include "gui/recording/tests/RecordDialogFixture.h"
#include "gui/widgets/TAudioLevelEditControl.h"
#include "gui/widgets/TTimeEditControl.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/MarkersUiSettings.h"
#include "model/document/TSamplePatternConfig.h"
#include "model/formats/RecentAudioFileFormats.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <cmath>

namespace {

// Chooses an entry by its data. If there is none, the assertion records a failure and leaves this
// function only; the box stays as it was and the calling test goes on.
void Select(QComboBox* box, int value)
{
  const int index = box->findData(value);
  ASSERT_GE(index, 0) << value;
  box->setCurrentIndex(index);
}

TEST_F(RecordDialogDevice, TheFormatChosenInTheFormatDialogIsTheFormatOfTheTake)
{
  struct TCase
  {
    int channels;
    int rate;
    int bits; // what the dialog is set to; -32 is float
    const char* soxBits;
    const char* soxEncoding;
  };
  // The expected texts are those soxi prints for bits and encoding, so -32 in the dialog has to
  // appear as 32 bits of floating point in the file.
  const TCase cases[] = {
      {1, 44100, 24, "24", "Signed Integer PCM"},
      {2, 96000, -32, "32", "Floating Point PCM"},
      {2, 48000, 16, "16", "Signed Integer PCM"},
  };
  // (The format dialog lists no multichannel modes yet, so an eight-channel
  // format is not chosen there.)
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.rate << " Hz, " << c.bits << " bits");
    Open(c.channels, c.rate);
    const QString title = QStringLiteral("chosen%1_%2").arg(c.channels).arg(c.rate);
    // The preset starts elsewhere: 16-bit at another rate.
    NamedTake(0x8105, c.channels, c.rate == 44100 ? 96000 : 44100, title);
    TRecordDialog& d = *m_dialog;
    TScriptedModalRunner runner;
    bool shown = false;
    // Runs inside the click below, while the dialog is open. A failed assertion in it ends only
    // the lambda, which is why the test checks the flag afterwards.
    runner.onDialog = [&](QDialog& dialog) {
      auto* format = qobject_cast<TAudioFileFormatDialog*>(&dialog);
      ASSERT_TRUE(format);
      shown = true;
      Select(format->m_sampleRateBox, c.rate);
      Select(format->m_bitResolutionBox, c.bits);
      dialog.accept();
    };
    d.m_audioFormatButton->click();
    // Takes the handler away before the recording starts, so a dialog that opened later would not
    // be filled in and accepted by it.
    runner.onDialog = {};
    ASSERT_TRUE(shown) << "the format link opens the format dialog";
    EXPECT_EQ(d.Preset().namedFormat.SampleRate(), c.rate);
    EXPECT_EQ(d.Preset().namedFormat.Bits(), c.bits);
    EXPECT_EQ(d.Preset().namedFormat.GetSamplePattern(c.channels).GetChannelCount(), c.channels)
        << "the dialog keeps the channels to be recorded";
    EXPECT_EQ(d.m_audioFormatButton->text(), d.OutputFormat().GetDisplayTitle(false, true))
        << "the link shows the chosen format";
    ASSERT_TRUE(d.StartRecording(false));
    RecordFrames(c.rate / 4);
    d.StopRecording();
    const QString file = m_folder.filePath(title + QStringLiteral(".wav"));
    ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
    // Reads the header through SoX and not through the program's own reader, so an error shared by
    // writer and reader cannot hide. The options ask for rate, channels, bits and encoding, in
    // that order.
    EXPECT_EQ(SoxiValue(file, "-r"), QString::number(c.rate));
    EXPECT_EQ(SoxiValue(file, "-c"), QString::number(c.channels));
    EXPECT_EQ(SoxiValue(file, "-b"), QLatin1String(c.soxBits));
    EXPECT_EQ(SoxiValue(file, "-e"), QLatin1String(c.soxEncoding));
    m_dialog.reset();
  }
}

TEST_F(RecordDialogDevice, ACancelledFormatDialogKeepsTheFormat)
{
  Open(2, 44100);
  NamedTake(0x8105, 2, 44100, QStringLiteral("kept"));
  TRecordDialog& d = *m_dialog;
  TScriptedModalRunner runner;
  runner.onDialog = [](QDialog& dialog) {
    // A value is changed before the dialog is rejected; without that, an unchanged format would
    // say nothing about Cancel.
    Select(static_cast<TAudioFileFormatDialog&>(dialog).m_sampleRateBox, 96000);
    dialog.reject();
  };
  d.m_audioFormatButton->click();
  // Makes sure that the dialog did open, as the checks below would also pass if the click had done
  // nothing.
  EXPECT_EQ(runner.dialogs, 1);
  EXPECT_EQ(d.Preset().namedFormat.SampleRate(), 44100);
  EXPECT_EQ(d.Preset().namedFormat.Bits(), 16);
}

// The quick menu beside the link: audio-properties presets for a temporary
// file, format presets for a named file.
TEST_F(RecordDialogDevice, TheQuickFormatMenuFillsTheFormatFromTheChosenPreset)
{
  Open(2, 44100);
  TRecordDialog& d = *m_dialog;
  TSamplePatternConfig mono96;
  mono96.pattern = TSamplePattern(0x20605, 1, true, 96000);
  // This box is never shown. Initialised with a pattern, it tells the folder in which presets of
  // that kind are kept, so that a file can be put where the dialog's menu looks.
  TPresetBox patterns;
  patterns.Init(nullptr, mono96, false);
  const QString patternFile = patterns.PresetFolder() + QStringLiteral("Mono 96k.dat");
  ASSERT_TRUE(QDir().mkpath(patterns.PresetFolder()));
  ASSERT_TRUE(mono96.SaveWithName(patternFile));

  Select(d.m_recordOutputType, TRecordConfig::kTemporaryFile);
  TScriptedModalRunner runner;
  // The handler gets the menu's texts and returns the one to choose. If the preset is not offered,
  // it returns an empty text, nothing is chosen and the checks below fail.
  runner.onMenu = [](const QStringList& texts) {
    return texts.contains("Mono 96k") ? QStringLiteral("Mono 96k") : QString();
  };
  d.m_recPresetMenu->click();
  ASSERT_EQ(runner.menus.size(), 1);
  const TAudioFileFormatConfig temporary = d.OutputFormat();
  EXPECT_EQ(temporary.SampleRate(), 96000);
  EXPECT_EQ(temporary.Bits(), 24);
  EXPECT_EQ(temporary.FileType(), TRecordConfig::kTemporaryFileType) << "a temporary take stays a Wave file";
  // The link's title takes false as second argument for a temporary file, while the test of the
  // named format above expects it with true.
  EXPECT_EQ(d.m_audioFormatButton->text(), temporary.GetDisplayTitle(false, false));
  // The pattern used for recording has to follow the preset too, not just the format shown on the
  // link.
  EXPECT_EQ(d.RecordingSamplePattern().GetSampleRate(), 96000);

  // A named file: the format presets.
  TAudioFileFormatConfig float48(TSamplePattern(0x40111, 2, true, 48000), false);
  TPresetBox formats;
  formats.Init(nullptr, float48, false);
  ASSERT_TRUE(QDir().mkpath(formats.PresetFolder()));
  ASSERT_TRUE(float48.SaveWithName(formats.PresetFolder() + QStringLiteral("Float 48k.dat")));
  // The output type decides which presets the menu lists, so it must be switched before the click.
  Select(d.m_recordOutputType, TRecordConfig::kNamedFile);
  runner.onMenu = [](const QStringList& texts) {
    return texts.contains("Float 48k") ? QStringLiteral("Float 48k") : QString();
  };
  // Empties the recent formats, so that entry 0 below can only be the one added by this choice.
  ResetRecentFormats();
  d.m_recPresetMenu->click();
  EXPECT_EQ(d.Preset().namedFormat.SampleRate(), 48000);
  EXPECT_EQ(d.Preset().namedFormat.Bits(), -32);
  EXPECT_EQ(d.OutputFormat().SampleRate(), 48000);
  ASSERT_GE(RecentFormatCount(), 1) << "a named file's format becomes a recent format of the record window";
  EXPECT_EQ(RecentFormatAt(0)->ContextName(), "Record");
  // Nothing chosen changes nothing.
  runner.onMenu = [](const QStringList&) { return QString(); };
  d.m_recPresetMenu->click();
  EXPECT_EQ(d.Preset().namedFormat.SampleRate(), 48000);
  ResetRecentFormats();
  // The presets lie in the program's own preset folders and not in the test's folder, so they have
  // to be removed one by one or they would appear in later menus.
  QFile::remove(patternFile);
  QFile::remove(formats.PresetFolder() + QStringLiteral("Float 48k.dat"));
}

TEST_F(RecordDialogDevice, AConfirmedMarkerLandsAtItsFrameWithTheTypedName)
{
  const int rate = 44100;
  Open(2, rate);
  NamedTake(0x8105, 2, rate, QStringLiteral("confirmed"));
  TRecordDialog& d = *m_dialog;
  d.m_recConfirmMarker->setChecked(true);
  d.Preset().markerOffsetMs = 1000;
  ASSERT_TRUE(d.StartRecording(false));
  // One second is recorded first, so that setting a marker back by 250 ms stays inside the take
  // and is not cut off at its start.
  RecordFrames(rate);

  TScriptedModalRunner runner;
  int shownOffset = -1;
  qint64 before = 0, after = 0;
  runner.onDialog = [&](QDialog& dialog) {
    auto& confirm = static_cast<TConfirmMarkerDialog&>(dialog);
    EXPECT_EQ(confirm.windowTitle(), "Create Marker");
    shownOffset = int(confirm.m_delay->GetMs());
    EXPECT_EQ(confirm.m_name->text(), "Chorus") << "the next marker name is offered";
    confirm.m_name->setText(QStringLiteral("Verse"));
    confirm.m_delay->SetMs(250);
    // Taken while the dialog is still open, this is the upper limit for the moment of the command,
    // as before is the lower one.
    after = d.Recorder().GetWrittenFrames();
    dialog.accept();
  };
  d.m_recLabelText->setText(QStringLiteral("Chorus"));
  before = d.Recorder().GetWrittenFrames();
  d._ActDropMarkerGen();
  EXPECT_EQ(shownOffset, 1000) << "the dialog shows the preset's offset";
  ASSERT_EQ(d.Markers().Count(), 1);
  const TMarker* marker = d.Markers().List()->At(0);
  EXPECT_EQ(marker->GetName(), "Verse");
  EXPECT_EQ(marker->GetType(), kMarkerGeneric);
  // Set back by 250 ms from the moment of the command (the audio written
  // while the dialog was open does not count).
  EXPECT_GE(marker->GetPosition(), before - rate / 4);
  EXPECT_LE(marker->GetPosition(), after - rate / 4);
  EXPECT_LT(marker->GetPosition(), after - rate / 8) << "the marker is before the dialog's time";
  EXPECT_EQ(d.Preset().markerOffsetMs, 250) << "the offset is kept for the next marker";

  // Cancel adds nothing and keeps the offset.
  runner.onDialog = [](QDialog& dialog) { dialog.reject(); };
  // The dialog opens again here, but rejecting it must leave the count and the offset of 250 ms
  // from the last accepted marker.
  d._ActDropMarkerGen();
  EXPECT_EQ(d.Markers().Count(), 1);
  EXPECT_EQ(d.m_labelMarkerCount->text(), "Count: 1");
  EXPECT_EQ(d.Preset().markerOffsetMs, 250);

  // A whole offset further back than the take lands at its start.
  runner.onDialog = [](QDialog& dialog) {
    // 20000 ms are 882000 frames at this rate, far more than this short take holds, so the
    // position would be negative without a limit at 0.
    static_cast<TConfirmMarkerDialog&>(dialog).m_delay->SetMs(20000);
    dialog.accept();
  };
  d._ActDropMarkerRegLeft();
  ASSERT_EQ(d.Markers().Count(), 2);
  // The marker was added last but is found at index 0, because the list is ordered by position.
  EXPECT_EQ(d.Markers().List()->At(0)->GetPosition(), 0);
  EXPECT_EQ(d.Markers().List()->At(0)->GetType(), kMarkerRegionStart);

  // Without the confirmation no dialog opens and the offset becomes 0.
  d.m_recConfirmMarker->setChecked(false);
  // The runner counts the dialogs it has handled, so an unchanged count shows that the marker was
  // dropped without asking.
  const int dialogs = runner.dialogs;
  d._ActDropMarkerGen();
  EXPECT_EQ(runner.dialogs, dialogs);
  EXPECT_EQ(d.Markers().Count(), 3);
  EXPECT_EQ(d.Preset().markerOffsetMs, 0);

  // A recording that ends while the name is being typed takes no marker.
  d.m_recConfirmMarker->setChecked(true);
  runner.onDialog = [&d](QDialog& dialog) {
    // Stops the take from within the open dialog, so the command finds no recording when the
    // dialog returns. The three markers dropped before are gone as well, hence the count of 0.
    d.StopRecording();
    dialog.accept();
  };
  d._ActDropMarkerGen();
  EXPECT_EQ(d.Markers().Count(), 0);
  EXPECT_EQ(d.m_labelMarkerCount->text(), "") << "no count is shown without a recording";
}

TEST_F(RecordDialogDevice, TheMarkerConfirmationSuggestsTheTypesNameAndRemembersTheChoice)
{
  const bool wasAuto = IsAutoMarkerNaming();
  // The naming choice is shared by the whole program. It is set to a known value here and restored
  // at the end, whatever it was before.
  SetAutoMarkerNaming(false);
  {
    TConfirmMarkerDialog dialog(nullptr, QStringLiteral("Given"), kMarkerRegionStart, 1000, {});
    EXPECT_EQ(dialog.m_name->text(), "Given");
    EXPECT_FALSE(dialog.m_autoNaming->isChecked());
    EXPECT_EQ(dialog.m_delay->GetMs(), 1000);
    EXPECT_EQ(dialog.m_delay->GetFormat(), TTimeEditControl::k_clock_ms);
    // Switching the automatic naming on replaces the given name with the default for the marker's
    // type.
    dialog.m_autoNaming->click();
    EXPECT_EQ(dialog.m_name->text(), DefaultMarkerName(kMarkerRegionStart));
    dialog.m_autoNaming->click();
    EXPECT_EQ(dialog.m_name->text(), DefaultMarkerName(kMarkerRegionStart)) << "unchecking changes nothing";
    // The third click leaves the box checked, so OK has a choice to store that differs from the
    // one the test began with.
    dialog.m_autoNaming->click();
    dialog.accept();
    EXPECT_TRUE(IsAutoMarkerNaming()) << "OK keeps the naming choice";
  }
  {
    // With the choice on, an unnamed marker gets the default name at once.
    TConfirmMarkerDialog dialog(nullptr, QString(), kMarkerGeneric, 100, {});
    EXPECT_TRUE(dialog.m_autoNaming->isChecked());
    EXPECT_EQ(dialog.m_name->text(), DefaultMarkerName(kMarkerGeneric));
    // Unchecks the box just before the dialog is rejected, so that a choice written too early
    // would be noticed.
    dialog.m_autoNaming->click();
    dialog.reject();
    EXPECT_TRUE(IsAutoMarkerNaming()) << "Cancel keeps the choice as it was";
  }
  SetAutoMarkerNaming(wasAuto);
}

// Every control the preset holds, set one way, saved as a preset, set the
// other way and brought back by loading the preset from the box's menu.
TEST_F(RecordDialogDevice, ARecordingPresetSavedChangedAndReloadedRestoresEveryField)
{
  Open(2, 44100);
  TRecordDialog& d = *m_dialog;
  // One entry per tested control. The setter takes a flag for the first or second of two values,
  // and the getter returns the present one as a variant, so that unlike controls can be compared
  // by the same loops.
  struct TField
  {
    const char* name;
    std::function<void(bool)> set;
    std::function<QVariant()> get;
  };
  // The returned functions outlive this call, so they hold the pointer to the control by value.
  // The two helpers below do the same with their pairs of values.
  auto check = [](QAbstractButton* box) {
    return TField{"", [box](bool a) { box->setChecked(a); }, [box] { return QVariant(box->isChecked()); }};
  };
  auto time = [](TTimeEditControl* edit, qint64 a, qint64 b) {
    return TField{"", [=](bool first) { edit->SetMs(first ? a : b); },
                  [edit] { return QVariant(edit->GetMs()); }};
  };
  // Gains are compared as whole decibels, so that a small loss in the control's own conversion
  // does not count as a difference: 0.1 reads as -20, 0.01 as -40 and 0.001 as -60.
  auto level = [](TAudioLevelEditControl* edit, double a, double b) {
    return TField{"", [=](bool first) { edit->SetGain(first ? a : b); },
                  [edit] { return QVariant(std::round(20 * std::log10(edit->GetGain()))); }};
  };
  std::vector<TField> fields = {
      check(d.m_autoStopOnTime),
      check(d.m_autoStopOnSilence),
      check(d.m_autoPauseOnSilence),
      check(d.m_recordAutoNumber),
      check(d.m_startOnTomorrow),
      check(d.m_addMarkersAfterRecording),
      check(d.m_monitorOnOpen),
      check(d.m_stopPlaybackWhenRecord),
      check(d.m_recConfirmMarker),
      {"", [&](bool a) { d.m_moveCursorAfter->setChecked(a); },
       [&] { return QVariant(d.m_moveCursorAfter->isChecked()); }},
      {"", [&](bool a) { d.m_recordNumber->SetInitValueInt(a ? 12 : 3); },
       [&] { return QVariant(d.m_recordNumber->GetSafeValueInt()); }},
      time(d.m_cursorOffset, 2000, 500),
      time(d.m_silenceDuration, 3000, 7000),
      time(d.m_pauseBuffer, 1500, 4000),
      time(d.m_autostartOnSoundDelay, 250, 900),
      time(d.m_startTime, 3600000, 7200000),
      time(d.m_durationToRecord, 60000, 600000),
      level(d.m_levelThreshold, 0.01, 0.1),
      level(d.m_silenceThreshold, 0.001, 0.01),
      {"",
       [&](bool a) {
         Select(d.m_recordOutputType, a ? TRecordConfig::kNamedFile : TRecordConfig::kTemporaryFile);
       },
       [&] { return d.m_recordOutputType->currentData(); }},
      {"", [&](bool a) { d.m_fileTitle->SetFileTitle(a ? "first.wav" : "second.wav"); },
       [&] { return QVariant(d.m_fileTitle->GetFileTitle()); }},
      {"", [&](bool a) { d.m_folder->SetFolder(a ? m_folder.path() : QDir::tempPath()); },
       [&] { return QVariant(QDir(d.m_folder->GetFolder()).absolutePath()); }},
      {"",
       [&](bool a) {
         Select(d.m_recordMeter, a ? TRecordConfig::kSpectroscope : TRecordConfig::kLevelMeter);
       },
       [&] { return d.m_recordMeter->currentData(); }},
      {"", [&](bool a) { d.Preset().namedFormat.SetSampleRate(a ? 48000 : 44100); },
       [&] { return QVariant(d.Preset().namedFormat.SampleRate()); }},
  };
  // The start rules exclude each other: one is on in each setting.
  fields.push_back(
      {"",
       [&](bool a) {
         // The pair is read as a single number, 2 for sound alone and 1 for time alone. Both on
         // would give 3 and both off 0, so a broken exclusion shows up as well.
         d.m_autoStartOnSound->setChecked(a);
         d.m_autoStartOnTime->setChecked(!a);
       },
       [&] { return QVariant(d.m_autoStartOnSound->isChecked() * 2 + d.m_autoStartOnTime->isChecked()); }});
  for (TField& f : fields)
    f.set(true);
  // Read in a second pass, when all the controls are set, because setting one control can change
  // another.
  std::vector<QVariant> first;
  for (TField& f : fields)
    first.push_back(f.get());

  TScriptedModalRunner runner;
  // Supplies the preset's name in place of the question that Save As would otherwise ask.
  d.m_presetBox->SetNameRequest([] { return QStringLiteral("Concert take"); });
  runner.onMenu = [](const QStringList&) { return QStringLiteral("Save As..."); };
  d.m_presetBox->_ShowPopup();
  const QString file = d.m_presetBox->PresetFolder() + QStringLiteral("Concert take.dat");
  ASSERT_TRUE(QFile::exists(file)) << file.toStdString();

  for (TField& f : fields)
    f.set(false);
  // Guards the last comparison: a control that ignored its second value would seem to be restored
  // even if loading did nothing.
  for (size_t i = 0; i < fields.size(); ++i)
    ASSERT_NE(fields[i].get(), first[i]) << "field " << i << " takes the second value";
  d.m_presetBox->SetNameRequest({});
  QStringList shown;
  // The preset is found in the menu under its file name without the extension. The texts are kept
  // so that the entries can be checked after the choice.
  runner.onMenu = [&shown](const QStringList& texts) {
    shown = texts;
    return QStringLiteral("Concert take");
  };
  d.m_presetBox->_ShowPopup();
  EXPECT_TRUE(shown.contains("Save")) << shown.join('|').toStdString();
  for (size_t i = 0; i < fields.size(); ++i)
    EXPECT_EQ(fields[i].get(), first[i]) << "field " << i << " comes back";
  // Mask 3 stands for the two channels the device was opened with.
  EXPECT_EQ(d.Preset().channelMask, 3u) << "the channels are the device's, not the preset's";
  // The file is in the preset folder of the box, outside the test's own folder, so it is removed
  // by hand.
  QFile::remove(file);
}

} // namespace

namespace {

// The controls the form keeps in step by itself, and its keyboard order.
TEST_F(RecordDialogDevice, TheFormKeepsItsDependentControlsInStepAndItsTabOrder)
{
  Open(2, 44100);
  TRecordDialog& d = *m_dialog;
  EXPECT_EQ(d.objectName(), "Record");
  // Each of the two choices enables its own argument and disables the other. The second is checked
  // without touching the first, so the exclusion has to come from the form.
  d.m_doSplitDuration->setChecked(true);
  EXPECT_TRUE(d.m_splitDuration->isEnabled());
  EXPECT_FALSE(d.m_splitSize->isEnabled()) << "the two split arguments exclude each other";
  d.m_doSplitSize->setChecked(true);
  EXPECT_TRUE(d.m_splitSize->isEnabled());
  EXPECT_FALSE(d.m_splitDuration->isEnabled());

  d.m_autoStopOnTime->setChecked(true);
  EXPECT_TRUE(d.m_remainingTimeTag->isEnabled());
  EXPECT_TRUE(d.m_remainingTime->isEnabled());
  d.m_autoStopOnTime->setChecked(false);
  EXPECT_FALSE(d.m_remainingTimeTag->isEnabled());

  // isVisible is false for all children of a window that is not shown, so the dialog must be on
  // screen for the checks of the discard button to mean anything.
  d.show();
  d.m_showDiscardButton->setChecked(false);
  EXPECT_FALSE(d.m_ActDiscardRecord->isVisible());
  // Without a discard button there is nothing to confirm, so the option for confirming is disabled
  // along with it.
  EXPECT_FALSE(d.m_recConfirmDiscard->isEnabled());
  d.m_showDiscardButton->setChecked(true);
  EXPECT_TRUE(d.m_ActDiscardRecord->isVisible());
  EXPECT_TRUE(d.m_recConfirmDiscard->isEnabled());
  d.hide();

  // Samples the tab order at four places. Each pair must be direct neighbours, so a control
  // inserted between them in the form breaks the check.
  EXPECT_EQ(d.m_recordOutputType->nextInFocusChain(), d.m_recordAutoNumber);
  EXPECT_EQ(d.m_recPresetMenu->nextInFocusChain(), d.m_sourceType);
  EXPECT_EQ(d.m_ActDiscardRecord->nextInFocusChain(), d.m_monitorOnOpen);
  EXPECT_EQ(d.m_pauseBuffer->nextInFocusChain(), d.m_splitMode);
  EXPECT_FALSE(d.m_ActDropMarkerGen->whatsThis().isEmpty());
  // The help texts carry a placeholder for the program's name, which must have been replaced by
  // the time the dialog is open.
  EXPECT_FALSE(d.m_splitMode->whatsThis().contains("$APP_NAME$")) << "the help names the program";
}

} // namespace
