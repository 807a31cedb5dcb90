// The record window's output format, its marker confirmation and its
// recording presets in the running program: the format link opens the
// format dialog and the next take is written in the chosen format, a marker
// dropped with confirmation lands in the take with the typed name, and a
// preset saved from the preset box comes back from its menu.

#include "app/wiring/tests/TLoopbackDevice.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TFileTitleControl.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/appkit/TLineEdit.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/formatdialogs/TAudioFileFormatDialog.h"
#include "gui/recording/RecordDialogAccess.h"
#include "gui/recording/TConfirmMarkerDialog.h"
#include "gui/recording/TRecordDialog.h"
#include "gui/widgets/TTimeEditControl.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TWave.h"

#include "foundation/testkit/SoxReading.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>

using namespace TRunningProgram;

namespace {

QString Pictures()
{
  const QString pictures = QStringLiteral(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(QDir().mkpath(pictures));
  return pictures;
}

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
  TOpenRecordWindow() : dialog(OpenRecordDialog(&MainWindow()))
  {
    if (dialog)
      m_saved = dialog->Preset();
  }
  ~TOpenRecordWindow()
  {
    if (!dialog)
      return;
    dialog->StopRecording();
    dialog->Preset() = m_saved;
    dialog->LoadData();
    dialog->close();
    RunFor(100);
  }
  TRecordDialog* dialog;

private:
  TRecordConfig m_saved;
};

} // namespace

TEST(RecordWindow, TheFormatLinkChoosesTheFormatOfTheTakeAndAConfirmedMarkerLandsInIt)
{
  ShowMainWindowAt({1280, 800});
  TLoopbackDevice device;
  TOpenRecordWindow window;
  ASSERT_TRUE(window.dialog);
  TRecordDialog& d = *window.dialog;
  const QString folder = NewFolder("record-window-format");
  SelectData(d.m_recordOutputType, TRecordConfig::kNamedFile);
  d.m_folder->SetFolder(folder);
  d.m_fileTitle->SetFileTitle(QStringLiteral("take"));
  d.m_recConfirmMarker->setChecked(true);

  TScriptedModalRunner runner;
  bool formatShown = false;
  runner.onDialog = [&](QDialog& dialog) {
    auto* format = qobject_cast<TAudioFileFormatDialog*>(&dialog);
    ASSERT_TRUE(format) << "the link opens the audio file format dialog";
    formatShown = true;
    SelectData(format->m_sampleRateBox, 44100);
    SelectData(format->m_bitResolutionBox, 24);
    RunFor(100);
    EXPECT_TRUE(format->grab().save(Pictures() + "/record-format-dialog.png"));
    dialog.accept();
  };
  d.m_audioFormatButton->click();
  ASSERT_TRUE(formatShown);
  EXPECT_TRUE(d.m_audioFormatButton->text().contains("24")) << d.m_audioFormatButton->text().toStdString();

  runner.onDialog = {};
  d.m_ActStartRecord->click();
  ASSERT_TRUE(RunUntil([&] { return d.IsRealRecording(); }, 10)) << "the recording started";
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
    RunFor(100);
    EXPECT_TRUE(confirm->grab().save(Pictures() + "/record-confirm-marker.png"));
    dialog.accept();
  };
  d.m_recLabelText->setText(QStringLiteral("Next"));
  atCommand = d.Recorder().GetWrittenFrames();
  d.m_ActDropMarkerGen->click();
  ASSERT_TRUE(confirmShown);
  EXPECT_EQ(d.m_labelMarkerCount->text(), "Count: 1");
  runner.onDialog = {};
  RunFor(300);
  d.m_ActStopRecord->click();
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
  EXPECT_LT(intro->GetPosition(), atCommand - 22050 + 4096);
  CloseAllDocuments();
}

TEST(RecordWindow, ARecordingPresetSavedFromThePresetBoxComesBackFromItsMenu)
{
  ShowMainWindowAt({1280, 800});
  TOpenRecordWindow window;
  ASSERT_TRUE(window.dialog);
  TRecordDialog& d = *window.dialog;
  ASSERT_TRUE(d.m_presetBox->isVisible()) << "the window offers its presets";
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
  runner.onMenu = [&entries](const QStringList& texts) {
    entries = texts;
    return QStringLiteral("Save As...");
  };
  d.m_presetBox->_ShowPopup();
  const QString file = d.m_presetBox->PresetFolder() + QStringLiteral("Wiring take.dat");
  const auto removeFile = qScopeGuard([&] { QFile::remove(file); });
  ASSERT_TRUE(QFile::exists(file)) << file.toStdString();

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
  EXPECT_TRUE(entries.contains("Wiring take")) << entries.join('|').toStdString();

  // A picture of the menu as it opens.
  std::unique_ptr<TMenu> menu(d.m_presetBox->BuildMenu());
  menu->popup(d.m_presetBox->mapToGlobal(QPoint(0, d.m_presetBox->height())));
  RunFor(300);
  EXPECT_TRUE(menu->grab().save(Pictures() + "/record-preset-menu.png"));
  menu->close();

  // A preset handed to the window as it opens is what it shows.
  TRecordConfig given(d.Preset());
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
  TPresetBox formats;
  formats.Init(nullptr, float48, false);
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
  EXPECT_EQ(d.OutputFormat().SampleRate(), 48000);
  EXPECT_EQ(d.OutputFormat().Bits(), -32);
  EXPECT_EQ(d.m_audioFormatButton->text(), d.OutputFormat().GetDisplayTitle(false, true));
}
