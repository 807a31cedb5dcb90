// The record window's output format, its marker confirmation and its
// recording presets in the running program: the format link opens the
// format dialog and the next take is written in the chosen format, a marker
// dropped with confirmation lands in the take with the typed name, and a
// preset saved from the preset box comes back from its menu; a take for a
// montage lands on its focused track.

#include "app/wiring/tests/TLoopbackDevice.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TFileTitleControl.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/appkit/TLineEdit.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/formatdialogs/TAudioFileFormatDialog.h"
#include "gui/montage/TMontageFromWave.h"
#include "gui/recording/RecordDialogAccess.h"
#include "gui/recording/TConfirmMarkerDialog.h"
#include "gui/recording/TRecordDialog.h"
#include "gui/widgets/TTimeEditControl.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TWave.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageSignaler.h"

#include "foundation/testkit/SoxReading.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QInputDialog>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>

using namespace TRunningProgram;

namespace {

// Makes the folder if it is missing; mkpath also succeeds when it exists. A failure is recorded
// but does not end the scenario, and the path is returned either way.
QString Pictures()
{
  const QString pictures = QStringLiteral(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(QDir().mkpath(pictures));
  return pictures;
}

// Picks the entry by the value stored with it, so neither its text nor its row matters. The
// function returns nothing because ASSERT_GE needs that, and a failed ASSERT leaves only this
// function: the scenario is marked failed but goes on with the old selection.
void SelectData(QComboBox* box, int value)
{
  const int index = box->findData(value);
  ASSERT_GE(index, 0) << value;
  box->setCurrentIndex(index);
}

// The record window, opened as the transport opens it; its preset comes
// back as it was when the scenario ends.
class TOpenRecordWindow
{
public:
  // The pointer may be null, so each scenario asserts it straight after construction. The preset
  // is copied here, before the scenario changes a control.
  TOpenRecordWindow() : dialog(OpenRecordDialog(&MainWindow()))
  {
    if (dialog)
      m_saved = dialog->Preset();
  }
  // Runs as well when an ASSERT ends a scenario early, so a failed one does not hand its settings
  // or a running recording to the next. The recording is stopped first, then the preset is put
  // back, and LoadData comes after the assignment because it works from the preset.
  ~TOpenRecordWindow()
  {
    if (!dialog)
      return;
    dialog->StopRecording();
    dialog->Preset() = m_saved;
    dialog->LoadData();
    dialog->close();
    SettleEvents();
  }
  // Not deleted here: the destructor only closes the window.
  TRecordDialog* dialog;

private:
  TRecordConfig m_saved;
};

} // namespace

TEST(RecordWindow, TheFormatLinkChoosesTheFormatOfTheTakeAndAConfirmedMarkerLandsInIt)
{
  ShowMainWindowAt({1280, 800});
  // Declared before the window and so destroyed after it: the window's destructor stops the
  // recording while the device still exists.
  TLoopbackDevice device;
  TOpenRecordWindow window;
  ASSERT_TRUE(window.dialog);
  TRecordDialog& d = *window.dialog;
  const QString folder = NewFolder("record-window-format");
  SelectData(d.m_recordOutputType, TRecordConfig::kNamedFile);
  d.m_folder->SetFolder(folder);
  d.m_fileTitle->SetFileTitle(QStringLiteral("take"));
  d.m_recConfirmMarker->setChecked(true);

  // Answers the modal dialogs in the place of a user. The handler runs inside the click that opens
  // the dialog, so its results can be checked on the line after the click.
  TScriptedModalRunner runner;
  bool formatShown = false;
  runner.onDialog = [&](QDialog& dialog) {
    auto* format = qobject_cast<TAudioFileFormatDialog*>(&dialog);
    ASSERT_TRUE(format) << "the link opens the audio file format dialog";
    // An ASSERT in the handler leaves only the handler. This flag tells the scenario that the
    // expected dialog really came.
    formatShown = true;
    SelectData(format->m_sampleRateBox, 44100);
    SelectData(format->m_bitResolutionBox, 24);
    SettleEvents();
    EXPECT_TRUE(format->grab().save(Pictures() + "/record-format-dialog.png"));
    dialog.accept();
  };
  d.m_audioFormatButton->click();
  ASSERT_TRUE(formatShown);
  EXPECT_TRUE(d.m_audioFormatButton->text().contains("24")) << d.m_audioFormatButton->text().toStdString();

  // The handler accepts nothing but the format dialog, so it is taken away before the recording
  // starts.
  runner.onDialog = {};
  d.m_ActStartRecord->click();
  ASSERT_TRUE(RunUntil([&] { return d.IsRealRecording(); }, 10)) << "the recording started";
  // More than one second at 44100 Hz. The marker is later set 500 ms back, which is 22050 frames,
  // so its position stays well inside the take.
  ASSERT_TRUE(RunUntil([&] { return d.Recorder().GetWrittenFrames() > 44100; }, 10));
  EXPECT_EQ(RecordTransportState(), ERecordTransportState::kRecording) << "what the remote devices are told";

  qint64 atCommand = 0;
  bool confirmShown = false;
  runner.onDialog = [&](QDialog& dialog) {
    auto* confirm = qobject_cast<TConfirmMarkerDialog*>(&dialog);
    ASSERT_TRUE(confirm) << "dropping a marker asks for its name";
    confirmShown = true;
    EXPECT_EQ(confirm->m_name->text(), "Next") << "the next marker name is offered";
    confirm->m_name->setText(QStringLiteral("Intro"));
    confirm->m_delay->SetMs(500);
    SettleEvents();
    EXPECT_TRUE(confirm->grab().save(Pictures() + "/record-confirm-marker.png"));
    dialog.accept();
  };
  // Typed before the marker is dropped, because the confirmation takes the name it offers from
  // this field.
  d.m_recLabelText->setText(QStringLiteral("Next"));
  // Read right before the click, since frames go on being written while the confirmation is open.
  // The marker's position is judged against this count.
  atCommand = d.Recorder().GetWrittenFrames();
  d.m_ActDropMarkerGen->click();
  ASSERT_TRUE(confirmShown);
  EXPECT_EQ(d.m_labelMarkerCount->text(), "Count: 1");
  runner.onDialog = {};
  SettleEvents();
  d.m_ActStopRecord->click();
  // The end of the recording and the opening of the take are waited for separately: LastTake may
  // still be null when IsRealRecording turns false.
  ASSERT_TRUE(RunUntil([&] { return !d.IsRealRecording(); }, 10));
  ASSERT_TRUE(RunUntil([&] { return d.LastTake() != nullptr; }, 20)) << "the take opened";
  EXPECT_NE(RecordTransportState(), ERecordTransportState::kRecording);

  const QString file = folder + "/take.wav";
  ASSERT_TRUE(QFile::exists(file));
  EXPECT_EQ(SoxiValue(file, "-b"), "24");
  EXPECT_EQ(SoxiValue(file, "-r"), "44100");
  EXPECT_EQ(SoxiValue(file, "-c"), "2");
  const TMarkerSequence* markers = d.LastTake()->GetMarkerSequence();
  ASSERT_TRUE(markers);
  const TMarker* intro = nullptr;
  for (int i = 0; i < markers->Count(); ++i)
    if (markers->At(i)->GetName() == "Intro")
      intro = markers->At(i);
  ASSERT_TRUE(intro) << "the take carries the confirmed marker";
  // Half a second before the command; the time the dialog was open does not count.
  EXPECT_GE(intro->GetPosition(), atCommand - 22050);
  // The 4096 frames, about 93 ms at 44100 Hz, allow for audio written between reading the count
  // and the marker command. With a count of 50000 the marker must lie from 27950 up to, but not
  // including, 32046.
  EXPECT_LT(intro->GetPosition(), atCommand - 22050 + 4096);
  CloseAllDocuments();
}

TEST(RecordWindow, ARecordingPresetSavedFromThePresetBoxComesBackFromItsMenu)
{
  // This scenario needs no loopback device, as it never starts a recording.
  ShowMainWindowAt({1280, 800});
  TOpenRecordWindow window;
  ASSERT_TRUE(window.dialog);
  TRecordDialog& d = *window.dialog;
  ASSERT_TRUE(d.m_presetBox->isVisible()) << "the window offers its presets";
  // These three values differ from the ones set after saving, so finding them again proves that
  // the preset was loaded.
  d.m_silenceDuration->SetMs(6000);
  d.m_autoStopOnTime->setChecked(true);
  d.m_durationToRecord->SetMs(90000);

  TScriptedModalRunner runner;
  // The name is typed into the program's own name request.
  runner.onDialog = [](QDialog& dialog) {
    if (auto* input = qobject_cast<QInputDialog*>(&dialog)) {
      input->setTextValue(QStringLiteral("Wiring take"));
      input->accept();
    }
  };
  QStringList entries;
  // The handler gets the texts of the menu's entries and returns the text of the one to choose.
  // Choosing this entry leads to the name request answered above.
  runner.onMenu = [&entries](const QStringList& texts) {
    entries = texts;
    return QStringLiteral("Save As...");
  };
  d.m_presetBox->_ShowPopup();
  // The name is appended without a separator, so PresetFolder must end with one.
  const QString file = d.m_presetBox->PresetFolder() + QStringLiteral("Wiring take.dat");
  // Set up before the first check of the file, so the preset is also removed when a later check
  // fails and does not turn up in the menu of another run.
  const auto removeFile = qScopeGuard([&] { QFile::remove(file); });
  ASSERT_TRUE(QFile::exists(file)) << file.toStdString();

  // Moves all three controls away from the saved values; without this the checks below would pass
  // even if the menu loaded nothing.
  d.m_silenceDuration->SetMs(2000);
  d.m_autoStopOnTime->setChecked(false);
  d.m_durationToRecord->SetMs(30000);
  runner.onMenu = [&entries](const QStringList& texts) {
    entries = texts;
    return QStringLiteral("Wiring take");
  };
  d.m_presetBox->_ShowPopup();
  EXPECT_EQ(d.m_silenceDuration->GetMs(), 6000);
  EXPECT_TRUE(d.m_autoStopOnTime->isChecked());
  EXPECT_EQ(d.m_durationToRecord->GetMs(), 90000);
  // Each menu overwrites the list, so this looks at the second one, opened after the preset was
  // saved.
  EXPECT_TRUE(entries.contains("Wiring take")) << entries.join('|').toStdString();

  // A picture of the menu as it opens.
  std::unique_ptr<TMenu> menu(d.m_presetBox->BuildMenu());
  // popup returns at once, unlike exec, so the menu is still open when its picture is taken.
  menu->popup(d.m_presetBox->mapToGlobal(QPoint(0, d.m_presetBox->height())));
  SettleEvents();
  EXPECT_TRUE(menu->grab().save(Pictures() + "/record-preset-menu.png"));
  menu->close();

  // A preset handed to the window as it opens is what it shows.
  TRecordConfig given(d.Preset());
  // Both values differ from what the window shows now, 6000 ms and true, so they can only come
  // from the preset handed over.
  given.silenceMs = 9000;
  given.autoStopOnTime = false;
  ASSERT_EQ(OpenRecordDialog(&MainWindow(), &given), &d) << "one record window";
  EXPECT_EQ(d.m_silenceDuration->GetMs(), 9000);
  EXPECT_FALSE(d.m_autoStopOnTime->isChecked());
}

TEST(RecordWindow, TheQuickFormatMenuListsTheFormatPresetsOfANamedFile)
{
  ShowMainWindowAt({1280, 800});
  TOpenRecordWindow window;
  ASSERT_TRUE(window.dialog);
  TRecordDialog& d = *window.dialog;
  SelectData(d.m_recordOutputType, TRecordConfig::kNamedFile);
  TAudioFileFormatConfig float48(TSamplePattern(0x40111, 2, true, 48000), false);
  // This box is never shown. It serves to find the folder in which presets of this kind of
  // configuration are kept, and is given one before it is asked.
  TPresetBox formats;
  formats.Init(nullptr, float48, false);
  // The folder may not exist yet if no format preset was ever saved, and the file is written
  // straight into it.
  ASSERT_TRUE(QDir().mkpath(formats.PresetFolder()));
  const QString file = formats.PresetFolder() + QStringLiteral("Wiring float.dat");
  const auto removeFile = qScopeGuard([&] { QFile::remove(file); });
  ASSERT_TRUE(float48.SaveWithName(file));
  TScriptedModalRunner runner;
  runner.onMenu = [](const QStringList& texts) {
    return texts.contains("Wiring float") ? QStringLiteral("Wiring float") : QString();
  };
  d.m_recPresetMenu->click();
  ASSERT_EQ(runner.menus.size(), 1) << "the button beside the link opens the format presets";
  // The rate and bits must be those of the preset saved above, and the link's text must follow the
  // format chosen from the menu.
  EXPECT_EQ(d.OutputFormat().SampleRate(), 48000);
  EXPECT_EQ(d.OutputFormat().Bits(), -32);
  EXPECT_EQ(d.m_audioFormatButton->text(), d.OutputFormat().GetDisplayTitle(false, true));
}

// "Add to Selected Track of Montage": the take is a named file, and the end
// of the recording delivers it into the montage: a clip of that file on the
// montage's focused track at the cursor of the start, as one undo step,
// with the montage's view in front and no window of the take's own; the
// cursor moves past it.
TEST(RecordWindow, ATakeForTheMontageBecomesAClipOnItsFocusedTrack)
{
  ShowMainWindowAt({1280, 800});
  TLoopbackDevice device;
  const QString folder = NewFolder("record-into-montage");
  const QString tone = folder + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(tone, 2, "-b 16 -e signed-integer", 1.0, 44100));
  ASSERT_TRUE(OpenFiles({tone}));
  {
    // Lives only in this block, so its handler does not answer dialogs that come up during the
    // recording.
    TScriptedModalRunner runner;
    runner.onDialog = [](QDialog& dialog) {
      if (auto* fromWave = qobject_cast<TMontageFromWave*>(&dialog))
        fromWave->m_buttonBox->button(QDialogButtonBox::Ok)->click();
    };
    ASSERT_TRUE(Commands().TriggerAction("ActCreateAudioMontageFromWave"));
    ASSERT_TRUE(RunUntil([] { return TMontageSignaler::Instance().GetActiveMontage() != nullptr; }));
  }
  TMontage* montage = TMontageSignaler::Instance().GetActiveMontage();
  ASSERT_EQ(montage->Clips().Count(), 1);
  montage->SetFocusedTrack(0);
  // Set before the recording starts, as the take goes to the cursor of that moment. 50000 lies
  // beyond the 44100 frames of the tone and is no default, so a clip starting there shows that the
  // cursor was used.
  montage->SetCursorPosition(50000, true);

  TOpenRecordWindow window;
  ASSERT_TRUE(window.dialog);
  TRecordDialog& d = *window.dialog;
  // Only the destination is chosen here; the window must switch the output type by itself, which
  // the next check confirms.
  SelectData(d.m_destination, TRecordDialog::kMontageTrack);
  EXPECT_EQ(d.m_recordOutputType->currentData().toInt(), int(TRecordConfig::kNamedFile))
      << "the montage takes a named file";
  d.m_folder->SetFolder(folder);
  d.m_fileTitle->SetFileTitle(QStringLiteral("take"));
  d.m_moveCursorAfter->setChecked(true);
  EXPECT_TRUE(d.grab().save(Pictures() + "/record-window-montage.png"));
  d.m_ActStartRecord->click();
  ASSERT_TRUE(RunUntil([&] { return d.IsRealRecording(); }, 10)) << "the recording started";
  ASSERT_TRUE(RunUntil([&] { return d.Recorder().GetWrittenFrames() > 4410; }, 10));
  d.m_ActStopRecord->click();
  ASSERT_TRUE(RunUntil([&] { return !d.IsRealRecording(); }, 10));
  ASSERT_TRUE(RunUntil([&] { return montage->Clips().Count() == 2; }, 20)) << "the take joined the montage";
  const TClip* clip = montage->Clips().At(1);
  EXPECT_EQ(clip->GetClipStart(), 50000);
  EXPECT_EQ(clip->GetTrackIndex(), 0);
  ASSERT_TRUE(d.LastTake());
  EXPECT_EQ(clip->GetLength(), d.LastTake()->GetLength());
  // The pattern leaves out tone.wav but would catch a second file such as "take 2.wav", so a count
  // of one also rules out a stray copy.
  const QStringList written = QDir(folder).entryList({"take*.wav"}, QDir::Files);
  ASSERT_EQ(written.size(), 1) << "the named file was written";
  EXPECT_EQ(QFileInfo(d.LastTake()->GetFileName().qString()).fileName(), written[0])
      << "the clip plays the written file, not an untitled copy";
  EXPECT_FALSE(d.LastTake()->HasUnsavedChanges());
  // Compares addresses: the clip must play the very media object of the take's document, not
  // another one opened from the same file.
  EXPECT_EQ(clip->GetMediaReference().GetMedia(), &d.LastTake()->Media());
  EXPECT_TRUE(d.LastTake()->GetViews().isEmpty()) << "the take has no window of its own";
  EXPECT_TRUE(RunUntil([&] { return TMontageSignaler::Instance().GetActiveMontage() == montage; }))
      << "the montage's view is in front";
  // The cursor stands one frame after GetClipEnd: a clip end of 54499 puts it at 54500.
  EXPECT_EQ(montage->GetCursor(), clip->GetClipEnd() + 1);
  ASSERT_TRUE(montage->UndoOperation());
  EXPECT_EQ(montage->Clips().Count(), 1) << "one undo step takes the take back out";
  // Redo must bring the clip back from the same single step.
  ASSERT_TRUE(montage->RedoOperation());
  EXPECT_EQ(montage->Clips().Count(), 2);
  // Stopped before the montage is deleted, so that no recording aimed at it is still running. The
  // window's destructor calls StopRecording once more, after the montage is gone.
  window.dialog->StopRecording();
  delete montage; // before the documents its clips play
  SettleEvents();
  CloseAllDocuments();
}

// With no montage open, a take for the montage goes into a new one of the
// recording's rate and channels, shown in front: the take is its one clip,
// at its start.
TEST(RecordWindow, ATakeForTheMontageWithNoneOpenMakesANewMontage)
{
  ShowMainWindowAt({1280, 800});
  // Clears away what earlier scenarios may have left open; the next line makes sure that no
  // montage is active, without which the take would not need a new one.
  CloseAllDocuments();
  ASSERT_FALSE(TMontageSignaler::Instance().GetActiveMontage());
  TLoopbackDevice device;
  const QString folder = NewFolder("record-into-new-montage");
  TOpenRecordWindow window;
  ASSERT_TRUE(window.dialog);
  TRecordDialog& d = *window.dialog;
  SelectData(d.m_destination, TRecordDialog::kMontageTrack);
  d.m_folder->SetFolder(folder);
  d.m_fileTitle->SetFileTitle(QStringLiteral("take"));
  d.m_ActStartRecord->click();
  ASSERT_TRUE(RunUntil([&] { return d.IsRealRecording(); }, 10)) << "the recording started";
  ASSERT_TRUE(RunUntil([&] { return d.Recorder().GetWrittenFrames() > 4410; }, 10));
  d.m_ActStopRecord->click();
  ASSERT_TRUE(RunUntil([&] { return !d.IsRealRecording(); }, 10));
  ASSERT_TRUE(RunUntil(
      [] {
        // Asked anew in each round, because there is no active montage until the take is
        // delivered, and it may be there before its clip is.
        const TMontage* made = TMontageSignaler::Instance().GetActiveMontage();
        return made && made->Clips().Count() == 1;
      },
      20))
      << "a new montage took the take";
  TMontage* montage = TMontageSignaler::Instance().GetActiveMontage();
  ASSERT_TRUE(d.LastTake());
  const TClip* clip = montage->Clips().At(0);
  EXPECT_EQ(clip->GetClipStart(), 0);
  EXPECT_EQ(clip->GetMediaReference().GetMedia(), &d.LastTake()->Media());
  // Nothing in this scenario sets a rate for the montage, so it has to come from the recording's
  // format.
  EXPECT_EQ(montage->GetSampleRate(), d.OutputFormat().SampleRate());
  EXPECT_EQ(QDir(folder).entryList({"take*.wav"}, QDir::Files).size(), 1) << "the named file was written";
  window.dialog->StopRecording();
  delete montage; // before the documents its clips play
  SettleEvents();
  CloseAllDocuments();
}
