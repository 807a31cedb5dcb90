// A real drive of libburn in the Write Audio CD dialog: a file pseudo-drive
// that the kit's configuration folder names is offered beside the other
// recorders without the CD diagnostics switch; chosen for a montage, the
// audio CD goes into the file as a BIN/CUE image that holds the montage's
// samples and its track.
#include "app/wiring/tests/CdDriveListScope.h"
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/cd/device/CdKit.h"
#include "engine/cd/devo/DevoBurnDrives.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/cd/write/TWriteCdAudioDialog.h"
#include "gui/cd/write/TWriteCdAudioProgressDialog.h"
#include "gui/montage/TClipListControl.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

#include <cmath>

using namespace TRunningProgram;

TEST(CdBurnDrive, AFileDriveIsOfferedAndTakesTheMontageAsABinCueImage)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString folder = NewFolder("cd-burn-drive");
  const QString image = folder + "/disc.img";
  TScopedCdDriveList drives(kBurnDriveListName, image);
  ASSERT_TRUE(MakeToneFile(folder + "/tone.wav", 2, "-b 16 -e signed-integer", 5.0));
  TWave* wave = OpenFiles({folder + "/tone.wav"});
  ASSERT_TRUE(wave);
  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage);
  ASSERT_TRUE(AddWholeFile(*montage, *wave, 0));
  TClipListControl* cd = ShownCdWindow();
  ASSERT_TRUE(cd);

  QStringList offered;
  bool progressShown = false;
  TScriptedModalRunner runner;
  runner.onDialog = [&](QDialog& dialog) {
    if (auto* write = qobject_cast<TWriteCdAudioDialog*>(&dialog)) {
      if (!offered.isEmpty()) {
        write->reject(); // shown again after a failure: the user stops
        return;
      }
      QComboBox* devices = write->DeviceCombo();
      for (int i = 0; i < devices->count(); ++i)
        offered << devices->itemText(i);
      const int file = devices->findText("File (disc.img)", Qt::MatchContains);
      if (file < 0) {
        write->reject();
        return;
      }
      devices->setCurrentIndex(file);
      write->TestMode()->setChecked(false);
      QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
      write->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/write-audio-cd-file-drive.png");
      write->accept();
    } else if (auto* progress = qobject_cast<TWriteCdAudioProgressDialog*>(&dialog)) {
      progressShown = true;
      RunUntil([progress] { return progress->Finished() || !progress->isVisible(); }, 60);
      if (progress->isVisible())
        progress->ExitButton()->click();
    }
  };
  TScopedScriptedMessages messages;
  ClickToolBarCommand(cd->Bars(), "ActWriteAudioCd");

  EXPECT_TRUE(offered.join('\n').contains("File (disc.img)"))
      << offered.join(", ").toStdString() << " / shown: " << messages->Shown().join("; ").toStdString();
  EXPECT_TRUE(progressShown);
  EXPECT_TRUE(messages->Shown().isEmpty()) << messages->Shown().join("; ").toStdString();

  // The image holds the tone's five seconds, sample for sample, after the
  // disc's lead-in, and its cue sheet the one track from the file's start.
  QFile bin(image);
  ASSERT_TRUE(bin.open(QIODevice::ReadOnly));
  const QByteArray bytes = bin.readAll();
  const std::vector<float> tone = SoxSamples(folder + "/tone.wav");
  ASSERT_EQ(size_t(bytes.size()), tone.size() * 2);
  const auto* samples = reinterpret_cast<const int16_t*>(bytes.constData());
  for (size_t i = 0; i < tone.size(); ++i)
    ASSERT_EQ(samples[i], int16_t(std::lround(tone[i] * 32768))) << "sample " << i;
  QFile cue(folder + "/disc.cue");
  ASSERT_TRUE(cue.open(QIODevice::ReadOnly));
  const QByteArray sheet = cue.readAll();
  EXPECT_TRUE(sheet.contains("FILE \"disc.img\" BINARY\n  TRACK 01 AUDIO\n")) << sheet.constData();
  EXPECT_TRUE(sheet.contains("    INDEX 01 00:00:00\n")) << sheet.constData();

  if (cd->isVisible())
    MainWindow().ToggleToolWindow(nullptr, "ClipListWindow");
  CloseMontageWithoutSaving();
}
