// Rendering as a user meets it: the Render tab of an open audio file, a
// name, a folder and a format typed in, and the Start command; the rendered
// file holds the file's samples as the master section makes them, opens as
// a document and the user is told.
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/master/TMasterSection.h"
#include "framework/appkit/ModalRunner.h"
#include "framework/appkit/TActionRegistry.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QToolButton>

#include <cmath>

using namespace TRunningProgram;

namespace {

// The Render tab's output controls, once the tab is shown.
struct TRenderTab
{
  QLineEdit* title = MainWindow().findChild<QLineEdit*>(QStringLiteral("FileTitle"));
  QLineEdit* location = MainWindow().findChild<QLineEdit*>(QStringLiteral("FolderControl"));
  QComboBox* formats = MainWindow().findChild<QComboBox*>(QStringLiteral("RenderFormat"));
  bool Found() const { return title && location && formats; }
};

// Accepts every dialog and keeps the texts of the messages the user is told.
struct TToldMessages
{
  TToldMessages()
  {
    runner.onDialog = [this](QDialog& dialog) {
      if (auto* box = qobject_cast<QMessageBox*>(&dialog))
        texts << box->text();
      dialog.accept();
    };
  }
  QStringList texts;
  TScriptedModalRunner runner;
};

// A stereo tone of the encoding made in its own folder and opened, with the
// Render tab shown; null when it could not be opened.
TWave* OpenToneForRendering(const QString& folderName, const QString& encoding, double seconds,
                            QString& source)
{
  ShowMainWindowAt({1600, 1000});
  source = NewFolder(folderName) + "/tone.wav";
  if (!MakeToneFile(source, 2, encoding, seconds))
    return nullptr;
  TWave* wave = OpenFiles({source});
  ShowRibbonTab(QStringLiteral("Render"));
  return wave;
}

} // namespace

TEST(Rendering, TheRenderTabRendersTheActiveFileIntoTheChosenFormat)
{
  QString source;
  TWave* wave =
      OpenToneForRendering(QStringLiteral("render"), QStringLiteral("-b 16 -e signed-integer"), 1.5, source);
  ASSERT_TRUE(wave);
  const TRenderTab tab;
  ASSERT_TRUE(tab.Found());
  QLineEdit* title = tab.title;
  EXPECT_EQ(title->text(), QString("tone")) << "the file's title is proposed";
  const QString output = NewFolder(QStringLiteral("rendered"));
  title->setText(QStringLiteral("tone master"));
  tab.location->setText(output);
  tab.formats->setCurrentIndex(tab.formats->findText(QStringLiteral("FLAC 16 bit")));
  RunFor(50);
  {
    const QString pictures = QStringLiteral(SONMIRA_SCREENSHOT_DIR);
    QDir().mkpath(pictures);
    EXPECT_TRUE(MainWindow().grab(QRect(0, 0, 1600, 200)).save(pictures + "/wiring-render-tab.png"));
  }

  TToldMessages messages;
  QStringList& told = messages.texts;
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
  QString source;
  TWave* wave = OpenToneForRendering(QStringLiteral("render-master"),
                                     QStringLiteral("-b 24 -e signed-integer"), 1.0, source);
  ASSERT_TRUE(wave);
  const TRenderTab tab;
  ASSERT_TRUE(tab.Found());
  const QString output = NewFolder(QStringLiteral("rendered-master"));
  tab.title->setText(QStringLiteral("half"));
  tab.location->setText(output);
  tab.formats->setCurrentIndex(tab.formats->findText(QStringLiteral("FLAC 24 bit")));
  ASSERT_GE(tab.formats->currentIndex(), 0);
  master->SetChannelGain(-1, 0.5f);

  TToldMessages messages;
  QStringList& told = messages.texts;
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

TEST(Rendering, TheRenderTabRendersThroughAResamplingMasterSection)
{
  TMasterSection* master = TMasterSection::Global();
  ASSERT_TRUE(master);
  ShowMainWindowAt({1600, 1000});
  const QString source = NewFolder(QStringLiteral("render-resampled")) + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(source, 2, QStringLiteral("-b 24 -e signed-integer"), 1.25, 96000));
  TWave* wave = OpenFiles({source});
  ASSERT_TRUE(wave);
  ShowRibbonTab(QStringLiteral("Render"));
  const TRenderTab tab;
  ASSERT_TRUE(tab.Found());
  const QString output = NewFolder(QStringLiteral("rendered-resampled"));
  tab.title->setText(QStringLiteral("at 44.1"));
  tab.location->setText(output);
  tab.formats->setCurrentIndex(tab.formats->findText(QStringLiteral("FLAC 16 bit")));
  ASSERT_GE(tab.formats->currentIndex(), 0);
  // The user switches the master section's resampling on, then from the
  // device's rate to a rate of its own (44.1 kHz is offered first).
  ASSERT_TRUE(Commands().TriggerAction("ActShowMasterSection"));
  const auto button = [](const char* name) {
    for (QWidget* widget : QApplication::allWidgets())
      if (widget->objectName() == QLatin1String(name) && widget->isVisible())
        if (auto* found = qobject_cast<QToolButton*>(widget))
          return found;
    return static_cast<QToolButton*>(nullptr);
  };
  ASSERT_TRUE(RunUntil([&] { return button("m_resamplingOnOff") != nullptr; }, 10));
  button("m_resamplingOnOff")->click();
  ASSERT_TRUE(RunUntil([&] { return button("PreferredRate") != nullptr; }, 10));
  button("PreferredRate")->click();
  RunFor(50);
  ASSERT_EQ(master->ResamplingMode(), kResamplingFixed);

  TToldMessages messages;
  QStringList& told = messages.texts;
  Command("ActStartRender")->trigger();
  ASSERT_TRUE(RunUntil([&] { return !told.isEmpty(); }, 60));
  master->SetResampling(kResamplingOff, 0);
  EXPECT_TRUE(told[0].startsWith("Processing is complete for tone")) << told[0].toStdString();
  const QString rendered = output + "/at 44.1.flac";
  ASSERT_TRUE(QFileInfo::exists(rendered));
  const auto soxi = [&](const char* option) {
    QProcess process;
    process.start("soxi", {option, rendered});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
  };
  EXPECT_EQ(soxi("-r"), QString("44100"));
  EXPECT_EQ(soxi("-c"), QString("2"));
  EXPECT_EQ(soxi("-b"), QString("16"));
  EXPECT_EQ(soxi("-s"), QString::number(std::llround(1.25 * 44100))) << "the source's length at 44.1 kHz";
  EXPECT_TRUE(RunUntil([&] { return !wave->IsBeingProcessed(); }));
  CloseAllDocuments();
}
