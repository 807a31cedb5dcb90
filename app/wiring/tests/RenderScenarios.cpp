// Rendering as a user meets it: the Render tab of an open audio file, a
// name, a folder and a format typed in, and the Start command; the rendered
// file holds the file's samples as the master section makes them, opens as
// a document and the user is told.
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/master/TMasterSection.h"
#include "framework/appkit/ModalRunner.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

#include <cmath>

using namespace TRunningProgram;

TEST(Rendering, TheRenderTabRendersTheActiveFileIntoTheChosenFormat)
{
  ShowMainWindowAt({1600, 1000});
  const QString folder = NewFolder(QStringLiteral("render"));
  const QString source = folder + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(source, 2, QStringLiteral("-b 16 -e signed-integer"), 1.5));
  TWave* wave = OpenFiles({source});
  ASSERT_TRUE(wave);
  ShowRibbonTab(QStringLiteral("Render"));
  auto* title = MainWindow().findChild<QLineEdit*>(QStringLiteral("FileTitle"));
  auto* location = MainWindow().findChild<QLineEdit*>(QStringLiteral("FolderControl"));
  auto* formats = MainWindow().findChild<QComboBox*>(QStringLiteral("RenderFormat"));
  ASSERT_TRUE(title && location && formats);
  EXPECT_EQ(title->text(), QString("tone")) << "the file's title is proposed";
  const QString output = NewFolder(QStringLiteral("rendered"));
  title->setText(QStringLiteral("tone master"));
  location->setText(output);
  formats->setCurrentIndex(formats->findText(QStringLiteral("FLAC 16 bit")));
  RunFor(50);
  {
    const QString pictures = QStringLiteral(SONMIRA_SCREENSHOT_DIR);
    QDir().mkpath(pictures);
    EXPECT_TRUE(MainWindow().grab(QRect(0, 0, 1600, 200)).save(pictures + "/wiring-render-tab.png"));
  }

  QStringList told;
  TScriptedModalRunner runner;
  runner.onDialog = [&](QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog))
      told << box->text();
    dialog.accept();
  };
  QAction* start = Command("ActStartRender");
  ASSERT_TRUE(start);
  start->trigger();
  const QString rendered = output + "/tone master.flac";
  ASSERT_TRUE(RunUntil([&] { return !told.isEmpty(); }, 60));
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told[0].startsWith("Processing is complete for tone")) << told[0].toStdString();
  EXPECT_TRUE(told[0].contains(rendered)) << "the message names the written file";
  ASSERT_TRUE(QFileInfo::exists(rendered));
  EXPECT_EQ(SoxSamples(rendered), SoxSamples(source)) << "every sample of the file";
  EXPECT_TRUE(RunUntil([&] { return !wave->IsBeingProcessed(); }));
  // The written file opened as a document of its own.
  TWave* result = ActiveWave();
  ASSERT_TRUE(result);
  EXPECT_NE(result, wave);
  EXPECT_EQ(result->GetFileName(), TFileName(rendered));
  EXPECT_EQ(result->GetLength(), wave->GetLength());

  // A name that is no file name is refused with its message; nothing is written.
  told.clear();
  title->setText(QStringLiteral(".."));
  start->trigger();
  RunUntil([&] { return !told.isEmpty(); }, 5);
  ASSERT_EQ(told.size(), 1);
  EXPECT_EQ(told[0], QString("The output file name is not valid."));
  EXPECT_EQ(QDir(output).entryList({"*.flac", "*.wav"}, QDir::Files), QStringList({"tone master.flac"}));
  CloseAllDocuments();
}

TEST(Rendering, TheRenderTabRendersThroughTheMasterSectionGain)
{
  TMasterSection* master = TMasterSection::Global();
  ASSERT_TRUE(master);
  ShowMainWindowAt({1600, 1000});
  const QString folder = NewFolder(QStringLiteral("render-master"));
  const QString source = folder + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(source, 2, QStringLiteral("-b 24 -e signed-integer"), 1.0));
  TWave* wave = OpenFiles({source});
  ASSERT_TRUE(wave);
  ShowRibbonTab(QStringLiteral("Render"));
  auto* title = MainWindow().findChild<QLineEdit*>(QStringLiteral("FileTitle"));
  auto* location = MainWindow().findChild<QLineEdit*>(QStringLiteral("FolderControl"));
  auto* formats = MainWindow().findChild<QComboBox*>(QStringLiteral("RenderFormat"));
  ASSERT_TRUE(title && location && formats);
  const QString output = NewFolder(QStringLiteral("rendered-master"));
  title->setText(QStringLiteral("half"));
  location->setText(output);
  formats->setCurrentIndex(formats->findText(QStringLiteral("FLAC 24 bit")));
  ASSERT_GE(formats->currentIndex(), 0);
  master->SetChannelGain(-1, 0.5f);

  QStringList told;
  TScriptedModalRunner runner;
  runner.onDialog = [&](QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog))
      told << box->text();
    dialog.accept();
  };
  Command("ActStartRender")->trigger();
  ASSERT_TRUE(RunUntil([&] { return !told.isEmpty(); }, 60));
  master->ResetChannelGains();
  EXPECT_TRUE(told[0].startsWith("Processing is complete for tone")) << told[0].toStdString();
  const QString rendered = output + "/half.flac";
  ASSERT_TRUE(QFileInfo::exists(rendered));
  const std::vector<float> in = SoxSamples(source), out = SoxSamples(rendered);
  ASSERT_EQ(out.size(), in.size()) << "the source's length";
  size_t wrong = 0;
  for (size_t i = 0; i < in.size(); ++i)
    wrong += std::abs(out[i] - 0.5f * in[i]) > 1.5f / 8388608.0f ? 1 : 0;
  EXPECT_EQ(wrong, 0u) << "every sample at half the level";
  EXPECT_TRUE(RunUntil([&] { return !wave->IsBeingProcessed(); }));
  CloseAllDocuments();
}
