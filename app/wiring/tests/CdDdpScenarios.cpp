// A montage written as a DDP image as a user does it: a DDP drive that the
// kit's configuration folder names is offered in the Write Audio CD
// dialog; chosen, the montage streams through the master section (at half
// gain here) into the image's files, whose checksums md5sum accepts, whose
// tracks and pauses are the montage's disc layout, and whose audio is the
// montage's tone at half its level.
#include "app/wiring/tests/CdDriveListScope.h"
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/cd/devo/DevoDdpDrives.h"
#include "engine/cd/devo/DevoDdpImage.h"
#include "engine/master/TMasterSection.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/cd/write/TWriteCdAudioDialog.h"
#include "gui/cd/write/TWriteCdAudioProgressDialog.h"
#include "gui/montage/TClipListControl.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/cd/TDiscLayout.h"
#include "model/document/TWave.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>

#include <cmath>
#include <cstring>

using namespace TRunningProgram;

TEST(CdDdpImage, TheMontageIsWrittenThroughTheMasterSectionAsADdpImageOfItsLayout)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString folder = NewFolder("cd-ddp");
  const QString ddp = folder + "/Album";
  TScopedCdDriveList drives(kDdpDriveListName, ddp);
  ASSERT_TRUE(MakeToneFile(folder + "/tone.wav", 2, "-b 16 -e signed-integer", 5.0));
  TWave* wave = OpenFiles({folder + "/tone.wav"});
  ASSERT_TRUE(wave);
  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage);
  ASSERT_TRUE(AddWholeFile(*montage, *wave, 0));
  ASSERT_TRUE(AddWholeFile(*montage, *wave, 7 * 44100));
  TDiscLayout layout;
  BuildDiscLayout(*montage, layout);
  ASSERT_EQ(layout.tracks.size(), 2u);
  TClipListControl* cd = ShownCdWindow();
  ASSERT_TRUE(cd);
  TMasterSection* master = TMasterSection::Global();
  ASSERT_TRUE(master);
  master->SetChannelGain(-1, 0.5f);

  bool offered = false;
  bool finished = false;
  TScriptedModalRunner runner;
  runner.onDialog = [&](QDialog& dialog) {
    if (auto* write = qobject_cast<TWriteCdAudioDialog*>(&dialog)) {
      QComboBox* devices = write->DeviceCombo();
      const int index = devices->findText("DDP (Album)", Qt::MatchContains);
      offered = index >= 0;
      if (!offered || finished) {
        write->reject();
        return;
      }
      devices->setCurrentIndex(index);
      write->TestMode()->setChecked(false);
      write->BypassMasterSection()->setChecked(false);
      write->RenderFirst()->setChecked(false);
      QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
      write->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/write-audio-cd-ddp-drive.png");
      write->accept();
    } else if (auto* progress = qobject_cast<TWriteCdAudioProgressDialog*>(&dialog)) {
      RunUntil([progress] { return progress->Finished() || !progress->isVisible(); }, 60);
      finished = progress->Finished();
      progress->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/write-cd-progress-ddp.png");
      if (progress->isVisible())
        progress->ExitButton()->click();
    }
  };
  TScopedScriptedMessages messages;
  ClickToolBarCommand(cd->Bars(), "ActWriteAudioCd");
  master->ResetChannelGains();

  ASSERT_TRUE(offered) << "the DDP drive is a recorder of the dialog; shown: "
                       << messages->Shown().join("; ").toStdString() << " / dialogs " << runner.dialogs;
  ASSERT_TRUE(finished) << messages->Shown().join("; ").toStdString();
  EXPECT_TRUE(messages->Unexpected().isEmpty()) << messages->Unexpected().join("; ").toStdString();
  EXPECT_EQ(QDir(ddp).entryList(QDir::Files, QDir::Name),
            QStringList({"CHECKSUM.MD5", "DDPID", "DDPMS", "IMAGE.DAT", "PQDESCR"}))
      << "the image's files, none half-written";
  QProcess md5sum;
  md5sum.setWorkingDirectory(ddp);
  md5sum.start(QStringLiteral("md5sum"), {"--strict", "-c", "CHECKSUM.MD5"});
  ASSERT_TRUE(md5sum.waitForFinished(60000));
  EXPECT_EQ(md5sum.exitCode(), 0) << md5sum.readAll().constData();

  // Read back, the image is the montage's disc layout.
  TResult<TDdpImage> read = ReadDdpImage(ddp, true);
  ASSERT_TRUE(read) << qPrintable(read.Error().text);
  const TDdpImage& image = read.Value();
  ASSERT_EQ(image.tracks.size(), layout.tracks.size());
  int64_t sectors = 0;
  for (size_t t = 0; t < layout.tracks.size(); ++t) {
    SCOPED_TRACE(t + 1);
    const int pause = layout.tracks[t].pauseFrames + (t == 0 ? 150 : 0);
    EXPECT_EQ(image.tracks[t].pauseStart, sectors);
    EXPECT_EQ(image.tracks[t].start - image.tracks[t].pauseStart, pause);
    EXPECT_EQ(image.tracks[t].length, layout.tracks[t].lengthFrames);
    sectors += pause + layout.tracks[t].lengthFrames;
  }
  EXPECT_EQ(image.audioSectors, sectors);

  // The first track's audio is the tone through the section's half gain.
  const std::vector<float> tone = SoxSamples(folder + "/tone.wav");
  QFile audio(QDir(ddp).filePath("IMAGE.DAT"));
  ASSERT_TRUE(audio.open(QIODevice::ReadOnly));
  const QByteArray bytes = audio.readAll();
  const qint64 first = image.tracks[0].start * kDevoSectorBytes / 2;
  const qint64 samples =
      std::min<qint64>(qint64(tone.size()), image.tracks[0].length * kDevoFramesPerSector * 2);
  ASSERT_GT(samples, 44100);
  int wrong = 0;
  for (qint64 i = 0; i < samples; ++i) {
    int16_t written;
    std::memcpy(&written, bytes.constData() + (first + i) * 2, 2);
    wrong += std::abs(float(written) - 0.5f * tone[size_t(i)] * 32768.0f) > 1.0f;
  }
  EXPECT_EQ(wrong, 0) << "of " << samples << " samples";

  if (cd->isVisible())
    MainWindow().ToggleToolWindow(nullptr, "ClipListWindow");
  CloseMontageWithoutSaving();
}
