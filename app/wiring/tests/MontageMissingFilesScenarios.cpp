// A montage whose audio file moved away since it was saved: opening it
// shows the missing-files dialog, where the user drops the file at its new
// place, and the montage opens with its clip playing that file.

#include "app/shell/TSonmiraApplication.h"
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "framework/appkit/TSaveMode.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/missingfiles/TMissingFileDialog.h"
#include "gui/montage/TMontageView.h"
#include "model/audio/TAbstractMedia.h"
#include "model/document/TWave.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

using namespace TRunningProgram;

namespace {

TMontage* ActiveMontage()
{
  TMontageView* view = ActiveMontageView();
  return view ? qobject_cast<TMontage*>(view->GetMontage()) : nullptr;
}

} // namespace

TEST(MontageMissingFiles, AMovedAudioFileIsFoundAgainByDroppingItOnTheMissingFilesDialog)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString folder = NewFolder("montage-missing-file");
  const QString original = folder + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(original, 2, "-b 16 -e signed-integer", 1.0));
  TWave* wave = OpenFiles({original});
  ASSERT_TRUE(wave);
  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage);
  TChannelSet channels;
  channels.SetChannelCount(wave->GetChannelCount());
  ASSERT_TRUE(montage->CreateClip(0, TMediaReference(&wave->Media(), nullptr), QString(), channels,
                                  TFrameRange(0, wave->GetLength() - 1), 0, false, true));
  const QString path = folder + "/Moved.mon";
  TSaveMode saveAs(TSaveMode::kSaveAs);
  ASSERT_TRUE(montage->SaveWithName(TFileName(path), nullptr, saveAs, 0).IsOk());
  CloseAllDocuments();
  ASSERT_TRUE(RunUntil([] { return ActiveMontageView() == nullptr; }));

  // The audio file goes to another folder while the montage is closed.
  ASSERT_TRUE(QDir().mkpath(folder + "/elsewhere"));
  const QString moved = folder + "/elsewhere/tone.wav";
  ASSERT_TRUE(QFile::rename(original, moved));

  int dialogs = 0;
  QStringList listed;
  TScriptedModalRunner runner;
  runner.onDialog = [&](QDialog& shown) {
    auto* dialog = qobject_cast<TMissingFileDialog*>(&shown);
    ASSERT_TRUE(dialog) << shown.metaObject()->className();
    ++dialogs;
    for (int row = 0; row < dialog->m_missingFiles->rowCount(); ++row)
      if (const QTableWidgetItem* item = dialog->m_missingFiles->item(row, 0))
        listed << item->text();
    dialog->m_missingFiles->selectRow(0);
    // The file dropped on the candidates as from the file manager.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(moved)});
    QWidget* target = dialog->m_candidates->viewport();
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    RunFor(50);
    EXPECT_GT(dialog->m_candidates->rowCount(), 0) << "the dropped file is a candidate";
    EXPECT_TRUE(dialog->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-montage-missing-files.png"));
    dialog->m_buttonBox->button(QDialogButtonBox::Ok)->click();
  };
  Application().AppendPendingCommandLine({path});
  QMetaObject::invokeMethod(&Application(), "_ProcessPendingCommandLine", Qt::QueuedConnection);
  ASSERT_TRUE(RunUntil([&] { return ActiveMontage() && ActiveMontage()->GetFileName() == TFileName(path); }));
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(listed.size(), 1) << listed.join(", ").toStdString();
  TMontage* reopened = ActiveMontage();
  ASSERT_EQ(reopened->Clips().Count(), 1);
  const TAbstractMedia* media = reopened->Clips().At(0)->GetMediaReference().GetMedia();
  ASSERT_TRUE(media) << "the clip has its audio";
  TFileName played;
  media->GetFileNames(&played, nullptr, false, nullptr);
  EXPECT_EQ(played.qString(), moved) << "the clip plays the file at its new place";
  ASSERT_TRUE(CloseActiveMontageWithoutSaving());
  CloseAllDocuments();
}
