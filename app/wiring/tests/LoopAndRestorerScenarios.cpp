// The loop tools and the waveform restorer as a user meets them: the Loop
// Tweaker and the Loop Tone Uniformizer open from the Process tab on a file
// with a loop, move its points and apply as one undo step each; the
// Waveform Restorer lists the restoration bundle's methods, and a
// correction command repairs the selection as "Waveform Restoration".
// Each window leaves its picture in build/screenshots/.
#include "app/wiring/tests/TRunningProgram.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/loops/TLoopUniformizerDialog.h"
#include "gui/loops/TXFadeLooperDialog.h"
#include "gui/restorer/TWaveformRestorerDialog.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TDocumentChannelReader.h"
#include "model/document/TWave.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include <cmath>
#include <vector>

using namespace TRunningProgram;

namespace {

void KeepPicture(QWidget* widget, const QString& name)
{
  const QString pictures = QStringLiteral(SONMIRA_SCREENSHOT_DIR);
  QDir().mkpath(pictures);
  EXPECT_TRUE(widget->grab().save(pictures + "/" + name + ".png")) << name.toStdString();
}

TWave* OpenLoopedTone(const QString& name, frame_t start, frame_t end)
{
  const QString path = NewFolder(QStringLiteral("loops")) + "/" + name;
  if (!MakeToneFile(path, 2, QStringLiteral("-b 16 -e signed-integer"), 2.0))
    return nullptr;
  TWave* wave = OpenFiles({path});
  if (!wave)
    return nullptr;
  TMarkerSequence& markers = *wave->GetMarkerSequence();
  markers.InsertSorted(std::make_unique<TMarker>(QString(), QString(), start, kMarkerLoopStart));
  markers.InsertSorted(std::make_unique<TMarker>(QString(), QString(), end, kMarkerLoopEnd));
  markers.RebuildRanges();
  wave->EmitMarkerUpdate();
  SettleEvents();
  return wave;
}

// The command as the entry of the Process tab's "Loop" menu runs it.
template <class TDialogKind> TDialogKind* OpenFromTheProcessTab(const char* key)
{
  ShowRibbonTab(QStringLiteral("Process"));
  EXPECT_TRUE(Commands().TriggerAction(key)) << key;
  SettleEvents();
  return MainWindow().findChild<TDialogKind*>();
}

frame_t LoopEnd(TWave& wave)
{
  return wave.GetMarkerSequence()->Loops().at(0).last + 1;
}

// Every channel of the file, as the program reads it now.
std::vector<std::vector<float>> Samples(TWave& wave)
{
  std::vector<std::vector<float>> channels;
  const int length = static_cast<int>(wave.GetLength());
  for (int c = 0; c < wave.GetChannelCount(); ++c) {
    TDocumentChannelReader reader(wave, c);
    const float* samples = reader.Read(0, length);
    channels.emplace_back(samples, samples + length);
  }
  return channels;
}

// The frames where two readings of a file differ by more than a 16-bit step.
int DifferingFrames(const std::vector<std::vector<float>>& a, const std::vector<std::vector<float>>& b)
{
  int differing = 0;
  for (size_t c = 0; c < a.size() && c < b.size(); ++c)
    for (size_t i = 0; i < a[c].size() && i < b[c].size(); ++i)
      if (std::abs(a[c][i] - b[c][i]) > 1.0f / 32768)
        ++differing;
  return differing;
}

} // namespace

TEST(LoopTools, TheLoopTweakerMovesTheLoopAndCrossfadesItAsOneStep)
{
  ShowMainWindowAt({1600, 1000});
  TWave* wave = OpenLoopedTone(QStringLiteral("tweak.wav"), 20000, 60000);
  ASSERT_TRUE(wave);
  auto* dialog = OpenFromTheProcessTab<TXFadeLooperDialog>("ActXFadeLooper");
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(dialog->isVisible());
  EXPECT_FALSE(dialog->findChild<QLabel*>("m_labelCurrentLoopMatch")->text().isEmpty());
  QTest::mouseClick(dialog->findChild<QToolButton*>("m_loopEndNextSample"), Qt::LeftButton);
  SettleEvents();
  EXPECT_EQ(LoopEnd(*wave), 60001);
  KeepPicture(dialog, QStringLiteral("wiring-loop-tweaker"));

  dialog->findChild<QGroupBox*>("m_xfadeGroupBox")->setChecked(true);
  SettleEvents();
  ASSERT_TRUE(dialog->ApplyButton()->isEnabled());
  QTest::mouseClick(dialog->ApplyButton(), Qt::LeftButton);
  SettleEvents();
  EXPECT_EQ(wave->GetNumUndoableOperations(), 1) << "the move and the crossfade are one step";
  ASSERT_TRUE(wave->GetLastUndoMemento());
  EXPECT_EQ(wave->GetLastUndoMemento()->GetName(), "Loop editing");
  // The same command raises the same window.
  EXPECT_EQ(OpenFromTheProcessTab<TXFadeLooperDialog>("ActXFadeLooper"), dialog);
  EXPECT_EQ(MainWindow().findChildren<TXFadeLooperDialog*>().size(), 1);
  ASSERT_TRUE(wave->UndoOperation());
  EXPECT_EQ(LoopEnd(*wave), 60000);

  // Multi-Copy: two copies of the loop after it, and the window closes.
  const frame_t length = wave->GetLength();
  QTimer::singleShot(0, [] {
    if (auto* question = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
      question->setIntValue(2);
      question->accept();
    }
  });
  QTest::mouseClick(dialog->CopyButton(), Qt::LeftButton);
  SettleEvents();
  EXPECT_EQ(wave->GetLength(), length + 2 * 40000);
  EXPECT_EQ(wave->GetLastUndoMemento()->GetName(), "Generate multiple copies");
  EXPECT_FALSE(dialog->isVisible());
  CloseAllDocuments();
}

TEST(LoopTools, TheUniformizerAppliesAsItsOwnStep)
{
  ShowMainWindowAt({1600, 1000});
  TWave* wave = OpenLoopedTone(QStringLiteral("uniform.wav"), 30000, 70000);
  ASSERT_TRUE(wave);
  auto* dialog = OpenFromTheProcessTab<TLoopUniformizerDialog>("ActLoopToneEq");
  ASSERT_TRUE(dialog);
  KeepPicture(dialog, QStringLiteral("wiring-loop-uniformizer"));
  const auto original = Samples(*wave);
  ASSERT_TRUE(dialog->ApplyButton()->isEnabled());
  QTest::mouseClick(dialog->ApplyButton(), Qt::LeftButton);
  EXPECT_TRUE(RunUntil([&] { return wave->GetNumUndoableOperations() == 1; }));
  ASSERT_TRUE(wave->GetLastUndoMemento());
  EXPECT_EQ(wave->GetLastUndoMemento()->GetName(), "Loop Tone Uniformizer");
  SettleEvents();
  const auto once = Samples(*wave);
  EXPECT_GT(DifferingFrames(once, original), 0) << "the first Apply changes the loop";

  // Applying again with the same settings starts from the unprocessed
  // audio once more: the same result, still one step, which undoes to the
  // file as it was.
  ASSERT_TRUE(dialog->ApplyButton()->isEnabled());
  QTest::mouseClick(dialog->ApplyButton(), Qt::LeftButton);
  // The Apply processes before the click returns; what it posted follows.
  SettleEvents();
  EXPECT_EQ(DifferingFrames(Samples(*wave), once), 0) << "the second Apply gives the first's result";
  EXPECT_EQ(wave->GetNumUndoableOperations(), 1);
  ASSERT_TRUE(wave->UndoOperation());
  SettleEvents();
  EXPECT_EQ(DifferingFrames(Samples(*wave), original), 0);
  dialog->close();
  CloseAllDocuments();
}

TEST(LoopTools, TheTweakersMatchFollowsTheUniformizersApplyAndItsUndo)
{
  // The uniformizer's Apply changes the loop's audio and with it how well
  // its ends match, which the open tweaker must show.
  ShowMainWindowAt({1600, 1000});
  TWave* wave = OpenLoopedTone(QStringLiteral("both-tools.wav"), 20000, 60000);
  ASSERT_TRUE(wave);
  auto* tweaker = OpenFromTheProcessTab<TXFadeLooperDialog>("ActXFadeLooper");
  ASSERT_TRUE(tweaker);
  ASSERT_TRUE(RunUntil([&] { return !tweaker->MatchText().isEmpty(); })) << "no match shown";
  const QString before = tweaker->MatchText();
  auto* uniformizer = OpenFromTheProcessTab<TLoopUniformizerDialog>("ActLoopToneEq");
  ASSERT_TRUE(uniformizer && uniformizer->ApplyButton()->isEnabled());
  QTest::mouseClick(uniformizer->ApplyButton(), Qt::LeftButton);
  ASSERT_TRUE(RunUntil([&] { return wave->GetNumUndoableOperations() == 1; }));
  EXPECT_TRUE(RunUntil([&] { return tweaker->MatchText() != before; }))
      << "the match still shows " << before.toStdString();
  KeepPicture(tweaker, QStringLiteral("wiring-loop-tweaker-after-uniformizer"));
  Commands().TriggerAction("ActUndo");
  ASSERT_TRUE(RunUntil([&] { return wave->GetNumUndoableOperations() == 0; }));
  EXPECT_TRUE(RunUntil([&] { return tweaker->MatchText() == before; }))
      << "after the undo: " << tweaker->MatchText().toStdString() << ", before " << before.toStdString();
  uniformizer->close();
  tweaker->close();
  CloseAllDocuments();
}

TEST(WaveformRestorer, TheDialogListsTheBundleAndACorrectionRepairsTheSelection)
{
  ShowMainWindowAt({1600, 1000});
  const QString path = NewFolder(QStringLiteral("restorer")) + "/clicks.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, QStringLiteral("-b 32 -e floating-point"), 1.0));
  TWave* wave = OpenFiles({path});
  ASSERT_TRUE(wave);
  if (QAction* command = Command("ActWaveformRestorer"))
    command->trigger();
  SettleEvents();
  auto* dialog = MainWindow().findChild<TWaveformRestorerDialog*>();
  ASSERT_TRUE(dialog);
  ASSERT_GE(dialog->MethodBox()->count(), 3) << "the bundle's methods";
  EXPECT_EQ(dialog->MethodBox()->itemText(0), QStringLiteral("Linear Interpolation"));
  dialog->MethodBox()->setCurrentIndex(2);
  EXPECT_EQ(dialog->DescriptionLabel()->text(),
            QStringLiteral("Optimal redraw for clicks smaller than 3 ms."));
  wave->SetSelection(10000, 10039, false);
  SettleEvents();
  EXPECT_TRUE(dialog->SelectionLabel()->text().startsWith(QStringLiteral("40 selected samples")));
  KeepPicture(dialog, QStringLiteral("wiring-waveform-restorer"));
  dialog->close();

  // The correction command of the method with id 17 redraws the selection
  // of a clean tone as it was.
  TDocumentChannelReader reader(*wave, 0);
  const float* before = reader.Read(10000, 40);
  const std::vector<float> original(before, before + 40);
  ASSERT_TRUE(wave->HasSelection());
  // The correction menu's entry of the method is offered with a selection.
  TAction* entry = Commands().Find("ActApplySpecificCorrection2>17");
  ASSERT_TRUE(entry) << "the Process tab's correction menu lists the method";
  Commands().UpdateAction("ActApplySpecificCorrection2>17");
  EXPECT_TRUE(entry->isEnabled());
  entry->trigger();
  EXPECT_TRUE(RunUntil([&] { return wave->GetNumUndoableOperations() == 1; }));
  ASSERT_TRUE(wave->GetLastUndoMemento());
  EXPECT_EQ(wave->GetLastUndoMemento()->GetName(), "Waveform Restoration");
  TDocumentChannelReader after(*wave, 0);
  const float* repaired = after.Read(10000, 40);
  for (int i = 0; i < 40; ++i)
    EXPECT_NEAR(repaired[i], original[i], 1e-3) << i;
  CloseAllDocuments();
}
