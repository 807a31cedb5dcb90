// A montage file changes only when the user saves it: a montage opened,
// zoomed and quit with Ctrl+Q leaves its file as it was, bytes and date (the
// program is this suite itself, run again as a child with only the first
// scenario below, which ends as the program ends); and a montage of an
// earlier version opens converted after its information box, which the user
// can silence.
#include "app/shell/TSonmiraApplication.h"
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/montage/MontageFileInsertion.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageFactory.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QScopeGuard>

#include <cstdio>

using namespace TRunningProgram;

namespace {

// The two QuitOverAMontage tests are the halves of one scenario, tied together by this environment
// variable. The parent test saves a montage, gives its file an old date and runs the child with
// the montage's path in the variable; the child opens that path, zooms, quits and prints what it
// saw. Each test skips itself when the variable shows that the run is the other's. The parent then
// judges by the printed lines and by the file's bytes and date. The OlderMontage test stands
// apart: it writes an older file tag by tag and opens it twice in this process.
const char kQuitOverAMontage[] = "SONMIRA_QUIT_OVER_A_MONTAGE";

// A file that cannot be opened gives an empty array, just as an empty file does, so comparing two
// results proves something only when one of them is known to hold bytes.
QByteArray Contents(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opens the file as the command line does; the montage once its view is
// the active one, else null.
TMontage* OpenMontage(const QString& path)
{
  // The slot is queued, so it runs once RunUntil turns the event loop. It is found by its name as
  // text: after a rename the call still compiles but fails at run time.
  Application().AppendPendingCommandLine({path});
  QMetaObject::invokeMethod(&Application(), "_ProcessPendingCommandLine", Qt::QueuedConnection);
  // A view can be active before it has its montage, or show another one, so all three conditions
  // must hold. A montage that takes a new name on opening never meets the last one, and callers
  // must wait for it in another way.
  const auto shown = [&] {
    const TMontageView* view = ActiveMontageView();
    return view && view->GetMontage() && view->GetMontage()->GetFileName() == TFileName(path);
  };
  return RunUntil(shown) ? ActiveMontageView()->GetMontage() : nullptr;
}

} // namespace

TEST(QuitOverAMontage, ChildOpensTheMontageZoomsInOnceAndQuits)
{
  const QString path = qEnvironmentVariable(kQuitOverAMontage);
  if (path.isEmpty())
    GTEST_SKIP() << "run only as the child of the quit-over-a-montage scenario";
  ShowMainWindowAt({1400, 900});
  TMontage* montage = OpenMontage(path);
  ASSERT_TRUE(montage) << "the montage opens in its view";
  // The reference holds only as long as the view exists, so it is not used after Ctrl+Q.
  const TTrackArea& area = *ActiveMontageView()->GetTrackArea();
  // A zoom of 0 means that none is set yet. Waiting for a positive one gives the later comparison
  // a real starting value; zooming in lowers the samples per pixel.
  ASSERT_TRUE(RunUntil([&] { return area.GetZoom().m_samplesPerPixel > 0; }));
  const double before = area.GetZoom().m_samplesPerPixel;
  PressMontageKeys(QKeySequence(Qt::Key_Up));
  ASSERT_TRUE(RunUntil([&] { return area.GetZoom().m_samplesPerPixel < before; })) << "Up zooms in";
  ASSERT_FALSE(montage->HasUnsavedChanges()) << "a zoom is no change of the montage";
  // Output that goes to another process is buffered, so the line is flushed before the quit can
  // end this one.
  std::printf("zoomed %g to %g\n", before, area.GetZoom().m_samplesPerPixel);
  std::fflush(stdout);

  // The program then ends as a quit ends it, which closes the montage.
  TScriptedModalRunner questions;
  // The runner is set up before the keys are sent, so a question asked during the quit is counted.
  PressMontageKeys(QKeySequence("Ctrl+Q"));
  ASSERT_TRUE(RunUntil([] { return !MainWindow().isVisible(); })) << "Ctrl+Q closes the main window";
  EXPECT_EQ(questions.dialogs, 0) << "nothing to save, nothing asked";
  // The parent searches for this line with the count 0; one dialog would print 1 and fail the
  // parent too.
  std::printf("quit-closed %d\n", questions.dialogs);
  std::fflush(stdout);
}

TEST(QuitOverAMontage, QuittingAfterAZoomLeavesTheMontageFileAsItWas)
{
  // The reverse of the child's test: with the variable set, this test must not start a child of
  // its own.
  if (!qEnvironmentVariableIsEmpty(kQuitOverAMontage))
    GTEST_SKIP() << "the child's own run";
  const QString folder = NewFolder("quit-over-a-montage");
  ASSERT_TRUE(MakeToneFile(folder + "/take.wav", 2, "-b 16 -e signed-integer", 4.0));
  const QString path = folder + "/Album.mon";
  {
    std::unique_ptr<TMontage> made =
        NewMontageFromPattern(TSamplePattern(0x8105, 2, true, 44100), QStringLiteral("Album"));
    ASSERT_TRUE(AddFilesAt(*made, {TFileName(folder + "/take.wav")}, 0, 0, ERippleMode::kOff, false, false));
    made->SetFileName(TFileName(path));
    ASSERT_TRUE(made->Save(TFileName(path), 1, false).IsOk());
  }
  CloseAllDocuments();
  // A date of the past, which a rewrite of the file would renew.
  const QDateTime past(QDate(2021, 3, 4), QTime(12, 0), Qt::UTC);
  {
    // setFileTime needs an open file. ReadWrite keeps the content, where WriteOnly alone would
    // truncate the montage to nothing.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(past, QFileDevice::FileModificationTime));
  }
  const QByteArray before = Contents(path);
  ASSERT_FALSE(before.isEmpty());

  // The first argument is the child's suite and test name as text, so renaming that test means
  // changing it here as well.
  const QByteArray log =
      RunScenarioAsChild("QuitOverAMontage.ChildOpensTheMontageZoomsInOnceAndQuits", kQuitOverAMontage, path);
  // Without these two checks a child that never started would pass, since it too leaves the file
  // untouched.
  ASSERT_TRUE(log.contains("zoomed ")) << log.constData();
  ASSERT_TRUE(log.contains("quit-closed 0")) << log.constData();
  EXPECT_EQ(Contents(path), before) << "the file holds what the user saved";
  EXPECT_EQ(QFileInfo(path).lastModified().toUTC(), past) << "and keeps its date";
}

TEST(OlderMontage, OpensConvertedAfterItsInformationBoxWhichTheUserCanSilence)
{
  ShowMainWindowAt({1400, 900});
  const QString folder = NewFolder("older-montage");
  const QString path = folder + "/Session.mon";
  {
    TTaggedOutputStream stream(TTaggedStream::kBinaryMode, QStringLiteral("SonmiraAudioMontage6"),
                               TFileName(path));
    {
      TTaggedSectionScope body(stream, "am");
      // The value comes first, then its tag. The text is found again below as the montage's notes,
      // which shows that the content was converted and not just the file opened.
      stream.SetValue(QStringLiteral("written long ago"), "not");
    }
    ASSERT_TRUE(stream.Save());
  }
  const QByteArray stored = Contents(path);
  // The ticked box is remembered beyond this test. The guard forgets it even when an ASSERT
  // returns early, so other tests still get the box.
  const auto forget = qScopeGuard([] { ResetMessageBoxOptions(); });

  QStringList texts;
  QStringList details;
  {
    TScriptedModalRunner boxes;
    boxes.onDialog = [&](QDialog& dialog) {
      auto* box = qobject_cast<QMessageBox*>(&dialog);
      ASSERT_TRUE(box);
      texts << box->text();
      details << box->informativeText();
      ASSERT_TRUE(box->checkBox()) << "the box can be silenced";
      QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
      EXPECT_TRUE(box->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-older-montage-box.png"));
      // Ticked before OK is clicked, as the click ends the box.
      box->checkBox()->setChecked(true);
      box->button(QMessageBox::Ok)->click();
    };
    // OpenMontage would wait in vain here: the converted montage no longer bears the name of the
    // file that was opened.
    Application().AppendPendingCommandLine({path});
    QMetaObject::invokeMethod(&Application(), "_ProcessPendingCommandLine", Qt::QueuedConnection);
    ASSERT_TRUE(RunUntil([] { return ActiveMontageView() != nullptr; })) << "the montage opens";
  }
  ASSERT_EQ(texts.size(), 1) << "one box before the montage opens";
  EXPECT_TRUE(
      texts[0].startsWith("This Audio Montage was created <b>under Windows</b> by an earlier version of"))
      << texts[0].toStdString();
  EXPECT_FALSE(texts[0].contains("$APP_NAME$"));
  EXPECT_TRUE(details[0].startsWith("For best compatibility")) << details[0].toStdString();
  TMontage* montage = ActiveMontageView()->GetMontage();
  EXPECT_EQ(montage->GetProperties().notes, QStringLiteral("written long ago"));
  // The version goes before the extension, Session.mon becoming Session.v9.mon, so a plain save
  // does not overwrite the older file.
  EXPECT_EQ(montage->GetFileName().qString(), folder + "/Session.v9.mon") << "saved, it is a new file";
  EXPECT_TRUE(montage->HasUnsavedChanges());
  ASSERT_TRUE(CloseActiveMontageWithoutSaving());
  EXPECT_EQ(Contents(path), stored) << "the older file is left as it was";

  // Silenced, the box is not shown again.
  TScriptedModalRunner none;
  Application().AppendPendingCommandLine({path});
  QMetaObject::invokeMethod(&Application(), "_ProcessPendingCommandLine", Qt::QueuedConnection);
  // Any active montage view ends this wait, so the first montage has to be closed before the
  // second opening.
  ASSERT_TRUE(RunUntil([] { return ActiveMontageView() != nullptr; })) << "the montage opens again";
  EXPECT_EQ(none.dialogs, 0);
  ASSERT_TRUE(CloseActiveMontageWithoutSaving());
}
