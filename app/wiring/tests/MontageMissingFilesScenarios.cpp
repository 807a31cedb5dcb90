// A montage whose audio file moved away since it was saved: opening it
// shows the missing-files dialog, where the user drops the file at its new
// place, and the montage opens with its clip playing that file.

#include "app/shell/TSonmiraApplication.h"
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "foundation/core/Identifiers.h"
#include "framework/appkit/TMessageBox.h"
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
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <QtEndian>

using namespace TRunningProgram;

namespace {

TMontage* ActiveMontage()
{
  TMontageView* view = ActiveMontageView();
  return view ? qobject_cast<TMontage*>(view->GetMontage()) : nullptr;
}

// Makes a tone file and a montage of one clip playing all of it, saved at
// the path and closed again.
void SaveMontageOfOneToneFile(const QString& audio, const QString& path)
{
  ASSERT_TRUE(MakeToneFile(audio, 2, "-b 16 -e signed-integer", 1.0));
  TWave* wave = OpenFiles({audio});
  ASSERT_TRUE(wave);
  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage);
  TChannelSet channels;
  channels.SetChannelCount(wave->GetChannelCount());
  ASSERT_TRUE(montage->CreateClip(0, TMediaReference(&wave->Media(), nullptr), QString(), channels,
                                  TFrameRange(0, wave->GetLength() - 1), 0, false, true));
  TSaveMode saveAs(TSaveMode::kSaveAs);
  ASSERT_TRUE(montage->SaveWithName(TFileName(path), nullptr, saveAs, 0).IsOk());
  CloseAllDocuments();
  ASSERT_TRUE(RunUntil([] { return ActiveMontageView() == nullptr; }));
}

} // namespace

TEST(MontageMissingFiles, AMovedAudioFileIsFoundAgainByDroppingItOnTheMissingFilesDialog)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString folder = NewFolder("montage-missing-file");
  const QString original = folder + "/tone.wav";
  const QString path = folder + "/Moved.mon";
  ASSERT_NO_FATAL_FAILURE(SaveMontageOfOneToneFile(original, path));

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
    SettleEvents();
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

// A used file that is there but holds no audio any more: the question
// what to do names the file, and shows its choices as formatted text, not
// as markup; Ignore opens the montage without the file's clips.
TEST(MontageMissingFiles, TheQuestionAboutAFileThatDoesNotOpenNamesItAndShowsNoMarkup)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString folder = NewFolder("montage-unreadable-file");
  const QString original = folder + "/tone.wav";
  const QString path = folder + "/Unreadable.mon";
  ASSERT_NO_FATAL_FAILURE(SaveMontageOfOneToneFile(original, path));

  // The audio file is overwritten with notes while the montage is closed.
  {
    QFile notes(original);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly | QIODevice::Truncate));
    notes.write(QByteArray("These are notes, not audio.\n").repeated(40));
  }

  QStringList questions;
  TScopedScriptedMessages messages;
  TScriptedModalRunner runner;
  runner.onDialog = [&](QDialog& shown) {
    auto* box = qobject_cast<QMessageBox*>(&shown);
    ASSERT_TRUE(box) << shown.metaObject()->className();
    questions << box->text();
    EXPECT_EQ(box->textFormat(), Qt::RichText);
    QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
    EXPECT_TRUE(box->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-montage-unreadable-file.png"));
    for (QAbstractButton* button : box->buttons())
      if (button->text() == "Ignore") {
        button->click();
        return;
      }
    ADD_FAILURE() << "no Ignore button";
    box->reject();
  };
  Application().AppendPendingCommandLine({path});
  QMetaObject::invokeMethod(&Application(), "_ProcessPendingCommandLine", Qt::QueuedConnection);
  ASSERT_TRUE(RunUntil([&] { return ActiveMontage() && ActiveMontage()->GetFileName() == TFileName(path); }));
  ASSERT_EQ(questions.size(), 1) << questions.join("\n").toStdString();
  const QString text = questions.first();
  EXPECT_TRUE(text.contains(original)) << text.toStdString();
  EXPECT_TRUE(text.contains("<b>Try Again</b>")) << text.toStdString();
  EXPECT_TRUE(text.contains("<br>")) << "the lines stay apart: " << text.toStdString();
  EXPECT_EQ(ActiveMontage()->Clips().Count(), 0) << "Ignore removes the file's clips";
  ASSERT_TRUE(CloseActiveMontageWithoutSaving());
  CloseAllDocuments();
}

// A montage that names itself as the file of its clips: it is not read as
// an audio file (which only the question about headerless samples would
// follow); the user is asked what to do about the file, and Ignore opens
// the montage without those clips.
TEST(MontageMissingFiles, AMontageNamingItselfAsItsAudioIsNotReadAsAudio)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString folder = NewFolder("montage-naming-itself");
  // The audio file's name and the montage's have the same length, so that
  // the one is written over the other in the saved bytes.
  const QString audio = folder + "/Self.wav";
  const QString path = folder + "/Self.mon";
  ASSERT_NO_FATAL_FAILURE(SaveMontageOfOneToneFile(audio, path));
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // The name as the stream keeps texts, in 8 or 16 bits.
    const auto wide = [](const char* text) {
      const QString name = QString::fromLatin1(text);
      return QByteArray(reinterpret_cast<const char*>(name.utf16()), name.size() * 2);
    };
    ASSERT_TRUE(bytes.contains("Self.wav") || bytes.contains(wide("Self.wav")))
        << bytes.toHex().toStdString();
    bytes.replace("Self.wav", "Self.mon");
    bytes.replace(wide("Self.wav"), wide("Self.mon"));
    // The stream ends in the checksum of what comes before it.
    qToLittleEndian<quint32>(ComputeCrc32(bytes.constData(), bytes.size() - 4),
                             bytes.data() + bytes.size() - 4);
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  ASSERT_TRUE(QFile::remove(audio));

  QStringList shown;
  TScopedScriptedMessages messages;
  TScriptedModalRunner runner;
  runner.onDialog = [&](QDialog& dialog) {
    shown << dialog.metaObject()->className();
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    if (!box) {
      dialog.reject();
      return;
    }
    for (QAbstractButton* button : box->buttons())
      if (button->text() == "Ignore") {
        button->click();
        return;
      }
    box->reject();
  };
  Application().AppendPendingCommandLine({path});
  QMetaObject::invokeMethod(&Application(), "_ProcessPendingCommandLine", Qt::QueuedConnection);
  ASSERT_TRUE(RunUntil([&] { return ActiveMontage() && ActiveMontage()->GetFileName() == TFileName(path); }));
  EXPECT_EQ(shown, QStringList{"QMessageBox"}) << "only the question about the file, no other dialog";
  EXPECT_EQ(ActiveMontage()->Clips().Count(), 0);
  ASSERT_TRUE(CloseActiveMontageWithoutSaving());
  CloseAllDocuments();
}
