// The batch conversion window as its user meets it, offscreen: files
// dropped on the list (and refused when they are the list's own rows), a
// run started with the Apply button, the controls that lock while it runs
// and the window that will not close meanwhile, auto start on a drop only,
// and the options as the settings keep them.
#include "engine/batch/TBatchConversionTaskManager.h"
#include "engine/batch/TTaskListModel.h"
#include "engine/batch/TVirtualTask.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/batch/BatchConvertOptions.h"
#include "gui/batch/TBatchConversionUi.h"
#include "gui/batch/TBatchConvertWindow.h"
#include "model/codecs/FlacFormat.h"
#include "model/document/TWaveFactory.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kGuiApplication;
}

namespace {

class BatchConvertWindow : public testing::Test
{
protected:
  void SetUp() override
  {
    if (QStandardPaths::findExecutable(QStringLiteral("sox")).isEmpty())
      GTEST_SKIP() << "sox makes the files";
    InstallAudioFormats();
    RegisterFioFormats(RegisterFlacFormat);
    BuildKnownExtensionLists();
    TDocManager::Instance().RegisterFactory(&factory);
    BatchConvertOptions() = TBatchConvertOptions();
    sources = TTestEnvironment::NewFolder("window-sources");
    output = TTestEnvironment::NewFolder("window-out");
    window = ShowBatchConversionWindow();
    panel = window->Panel();
    panel->m_outFolder->SetFolder(output);
    ASSERT_TRUE(WaitFor([&] { return panel->Manager().State() == ETaskManagerState::kIdle; }));
  }
  void TearDown() override
  {
    if (window) {
      WaitFor([&] { return panel->Manager().State() == ETaskManagerState::kIdle; });
      delete window;
    }
    TDocManager::Instance().UnregisterFactory(&factory);
    TAudioFile::DeletePendingAudioFiles();
    DeleteFioFormats();
  }

  QString MakeWave(const QString& name, double seconds = 0.3)
  {
    const QString path = sources + "/" + name;
    QProcess sox;
    sox.start("sox", {"-n", "-r", "44100", "-c", "2", "-b", "16", path, "synth", QString::number(seconds),
                      "sine", "440"});
    EXPECT_TRUE(sox.waitForFinished(60000) && sox.exitCode() == 0);
    return path;
  }
  template <class F> bool WaitFor(F done, int ms = 60000)
  {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
      QApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
  }
  bool Drop(const QStringList& paths, bool ownRows = false)
  {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
      urls.append(QUrl::fromLocalFile(path));
    data.setUrls(urls);
    if (ownRows) {
      const QModelIndexList rows{panel->List().index(0, 0)};
      std::unique_ptr<QMimeData> own(panel->List().mimeData(rows));
      return own && panel->List().dropMimeData(own.get(), Qt::CopyAction, -1, -1, {});
    }
    return panel->List().dropMimeData(&data, Qt::CopyAction, -1, -1, {});
  }
  QPushButton* Button(QDialogButtonBox::StandardButton which) { return panel->m_buttonBox->button(which); }
  QStringList Outputs() const { return QDir(output).entryList(QDir::Files); }

  TWaveFactory factory;
  QString sources;
  QString output;
  QPointer<TBatchConvertWindow> window;
  TBatchConversionUi* panel = nullptr;
  TScopedScriptedMessages messages;
};

TEST_F(BatchConvertWindow, ARunLocksTheOutputAndTheWindowUntilItEnds)
{
  const QString longOne = MakeWave("long.wav", 120);
  const QString shortOne = MakeWave("short.wav");
  ASSERT_TRUE(Drop({longOne, shortOne}));
  ASSERT_EQ(panel->List().TaskCount(), 2);
  EXPECT_EQ(panel->Manager().State(), ETaskManagerState::kIdle) << "auto start is off";
  EXPECT_EQ(Button(QDialogButtonBox::Apply)->text(), "Start");
  panel->ChooseFormat(kFileTypeFlac, 16);

  Button(QDialogButtonBox::Apply)->click();
  ASSERT_TRUE(WaitFor([&] { return panel->List().TaskAt(0)->Progress() > 0.001f; }));
  EXPECT_EQ(Button(QDialogButtonBox::Apply)->text(), "Pause");
  Button(QDialogButtonBox::Apply)->click(); // pause: the worker waits at its next report
  EXPECT_EQ(Button(QDialogButtonBox::Apply)->text(), "Continue");
  ASSERT_TRUE(WaitFor([&] { return panel->m_statusText->text() == "Pausing"; }));
  EXPECT_FALSE(panel->m_outputTab->isEnabled());
  EXPECT_FALSE(Button(QDialogButtonBox::Reset)->isEnabled());
  EXPECT_FALSE(Button(QDialogButtonBox::Close)->isEnabled());
  EXPECT_TRUE(Button(QDialogButtonBox::Cancel)->isEnabled());
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(window->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/batch-convert-paused.png"));
  window->close();
  EXPECT_TRUE(window->isVisible()) << "the window stays while the run goes on";

  Button(QDialogButtonBox::Apply)->click(); // continue
  // The line follows the running task (unless the run is over before it shows).
  ASSERT_TRUE(WaitFor([&] {
    return panel->m_statusText->text().startsWith("Creating: ") ||
           panel->Manager().State() == ETaskManagerState::kIdle;
  }));
  if (panel->Manager().State() != ETaskManagerState::kIdle)
    EXPECT_EQ(panel->m_statusText->text(), "Creating: " + output + "/long.flac");
  ASSERT_TRUE(WaitFor([&] { return panel->Manager().State() == ETaskManagerState::kIdle; }));
  EXPECT_EQ(Outputs(), (QStringList{"long.flac", "short.flac"}));
  EXPECT_TRUE(panel->m_outputTab->isEnabled());
  EXPECT_EQ(Button(QDialogButtonBox::Apply)->text(), "Start");
  EXPECT_TRUE(messages->Unexpected().isEmpty()) << messages->Unexpected().join('\n').toStdString();
}

TEST_F(BatchConvertWindow, ADropStartsARunOnlyWithAutoStartAndTheListsOwnRowsAddNothing)
{
  const QString first = MakeWave("first.wav");
  panel->m_autoStart->click();
  EXPECT_TRUE(BatchConvertOptions().autoStart);
  messages->ExpectFiles(EMessageKind::kOpenFiles, "Add File", {first});
  panel->m_add->click();
  ASSERT_EQ(panel->List().TaskCount(), 1);
  QApplication::processEvents();
  EXPECT_EQ(panel->Manager().State(), ETaskManagerState::kIdle) << "the Add button never starts a run";

  EXPECT_FALSE(Drop({}, true)) << "rows dragged within the list are refused";
  EXPECT_EQ(panel->List().TaskCount(), 1);

  const QString second = MakeWave("second.wav");
  ASSERT_TRUE(Drop({second, sources}));
  EXPECT_EQ(panel->List().TaskCount(), 2) << "a folder after files is left out";
  ASSERT_TRUE(WaitFor([&] { return Outputs().size() == 2; }));
  ASSERT_TRUE(WaitFor([&] { return panel->Manager().State() == ETaskManagerState::kIdle; }));

  // A folder first: its audio files.
  panel->m_autoStart->click();
  panel->m_autoRemove->click();
  EXPECT_EQ(panel->List().TaskCount(), 0) << "switching auto remove on removes the done tasks";
  QDir(sources).mkpath("more");
  MakeWave("more/third.wav");
  ASSERT_TRUE(Drop({sources + "/more", first}));
  ASSERT_EQ(panel->List().TaskCount(), 1);
  EXPECT_EQ(panel->List().TaskAt(0)->SourceName().GetTitleExQ(), "third.wav");
}

TEST_F(BatchConvertWindow, StartWithNothingToDoSaysSoAndAnUnusableFolderToo)
{
  messages->Expect(EMessageKind::kExclam, "There is no Audio File in the list.");
  Button(QDialogButtonBox::Apply)->click();
  EXPECT_EQ(messages->PendingSteps(), 0);

  const QString file = MakeWave("one.wav");
  ASSERT_TRUE(Drop({file}));
  panel->m_outFolder->SetFolder(file + "/below a file");
  messages->Expect(EMessageKind::kExclam, "Please select a valid destination folder");
  Button(QDialogButtonBox::Apply)->click();
  EXPECT_EQ(messages->PendingSteps(), 0);
  EXPECT_EQ(panel->Manager().State(), ETaskManagerState::kIdle);
  EXPECT_TRUE(messages->Unexpected().isEmpty()) << messages->Unexpected().join('\n').toStdString();
}

// As when the program quits during a run: the window goes, its workers stop
// first, and no output is left.
TEST_F(BatchConvertWindow, AWindowDeletedDuringARunStopsItsWorkersFirst)
{
  ASSERT_TRUE(Drop({MakeWave("long.wav", 120)}));
  panel->ChooseFormat(kFileTypeFlac, 16);
  Button(QDialogButtonBox::Apply)->click();
  ASSERT_TRUE(WaitFor([&] { return panel->List().TaskAt(0)->Progress() > 0.001f; }));
  delete window;
  QApplication::processEvents();
  EXPECT_TRUE(Outputs().isEmpty()) << Outputs().join(", ").toStdString();
}

TEST(BatchConvertOptionsStore, KeysRoundTripAndMissingOnesTakeTheirDefaults)
{
  TBatchConvertOptions written{true, true, false, 0};
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, QStringLiteral("Test"));
  WriteBatchConvertOptions(out, written);
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  TBatchConvertOptions read;
  ReadBatchConvertOptions(in, read);
  EXPECT_TRUE(read.autoStart);
  EXPECT_TRUE(read.autoRemove);
  EXPECT_FALSE(read.stopOnError);

  // A missing section leaves the record as it is.
  TTaggedOutputStream empty(TTaggedStream::kBinaryMode, QStringLiteral("Test"));
  TTaggedInputStream none(TTaggedStream::kBinaryMode, empty.GetAsByteArray());
  ReadBatchConvertOptions(none, read);
  EXPECT_TRUE(read.autoStart);
}

} // namespace
