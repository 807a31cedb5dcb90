// The Process tab's "Global Analysis" as a user meets it: the window opens
// from the ribbon's Analysis panel, "Analyze" measures the active file and
// shows its peaks, loudness, pitch and bit resolution, a click on a peak
// steps the file's cursor through the hot points, and "Create Markers at
// Hot Points" makes temporary markers that one undo takes away. The window
// with its results leaves its picture in build/screenshots/, as does the
// View tab's 3D frequency analysis of a file with its options dialog.
#include "app/wiring/tests/TRunningProgram.h"
#include "gui/analysis/TFrequencyLandscapeView.h"
#include "gui/analysis/TFrequencyRangeDialog.h"
#include "gui/analysis/TGlobalAnalysisDialog.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/widgets/TFreqEditControl.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TWave.h"
#include "model/document/TWaveAnalyses.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDial>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest/QTest>

#include <cmath>

using namespace TRunningProgram;

namespace {

TEST(Analysis, GlobalAnalysisFromTheProcessTabReportsTheFileAndMarksItsPeaks)
{
  ShowMainWindowAt({1600, 1000});
  const QString path = NewFolder(QStringLiteral("analysis")) + "/tones.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, QStringLiteral("-b 16 -e signed-integer"), 25.0));
  TWave* wave = OpenFiles({path});
  ASSERT_TRUE(wave);
  ShowRibbonTab(QStringLiteral("Process"));
  // The Analysis panel may fold away on the test's screen: its button still serves.
  QAbstractButton* button = RibbonButton("ActGlobalAnalysis", EButtonPlace::kOnScreenOrFolded);
  ASSERT_TRUE(button);
  button->click();
  SettleEvents();
  auto* dialog = MainWindow().findChild<TGlobalAnalysisDialog*>();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->ApplyButton()->text(), "Analyze");
  EXPECT_EQ(dialog->m_fileName->text(), "No Analysis");
  EXPECT_FALSE(dialog->m_scrollBar->isEnabled());

  dialog->m_pitch->setChecked(true);
  dialog->m_rms->setChecked(true);
  QTest::mouseClick(dialog->ApplyButton(), Qt::LeftButton);
  EXPECT_TRUE(RunUntil([&] { return dialog->m_apparentBitRes->text() != "-"; }));
  EXPECT_EQ(dialog->m_apparentBitRes->text(), "16");
  EXPECT_TRUE(dialog->m_fileName->text().contains("tones")) << dialog->m_fileName->text().toStdString();
  // The peaks the window shows are those the program measures otherwise.
  float left = 0, right = 0;
  ASSERT_TRUE(TWaveAnalyses::FindPeaks(*wave, 0, 3, 0, wave->GetLength() - 1, left, right, 0));
  EXPECT_NEAR(dialog->Preset().channels[0].peak, left, 1e-6);
  EXPECT_NEAR(dialog->Preset().channels[1].peak, right, 1e-6);
  const QString peakText = dialog->m_peakLeft->text();
  EXPECT_TRUE(peakText.contains("dB")) << peakText.toStdString();
  EXPECT_NEAR(dialog->Preset().channels[0].pitch, 220.0, 3.0);
  EXPECT_NEAR(dialog->Preset().channels[1].pitch, 440.0, 5.0);
  EXPECT_TRUE(dialog->m_pitchLeft->text().contains("Hz")) << dialog->m_pitchLeft->text().toStdString();
  EXPECT_TRUE(dialog->m_overallLoudness->text().contains("LUFS") ||
              dialog->m_overallLoudness->text().contains("dB"))
      << dialog->m_overallLoudness->text().toStdString();
  EXPECT_NE(dialog->m_rmsLeftAverage->text(), "-");

  // A steady tone has its highest peak in each ten seconds, the points more
  // than ten seconds apart: two or three in 25 s.
  QTest::mouseClick(dialog->m_peakLeft, Qt::LeftButton);
  SettleEvents();
  EXPECT_EQ(dialog->CurrentKind(), EHotPointKind::kLeftPeaks);
  EXPECT_TRUE(dialog->m_peakLeft->isChecked());
  EXPECT_FALSE(dialog->m_rmsLeftMax->isChecked());
  const int count = dialog->HotPointCount();
  EXPECT_TRUE(count == 2 || count == 3) << count;
  EXPECT_EQ(dialog->m_nPoints->text(), QStringLiteral("<b>%1</b>").arg(count));
  EXPECT_TRUE(dialog->m_scrollBar->isEnabled());
  EXPECT_TRUE(dialog->m_createMarkers->isEnabled());
  quint64 mask = 0;
  const frame_t second = dialog->HotPointPosition(1, mask);
  EXPECT_EQ(mask, 1u);
  dialog->m_scrollBar->setValue(1);
  SettleEvents();
  EXPECT_EQ(wave->GetCursor(), second);
  EXPECT_FALSE(dialog->m_currentHotPointValue->text().isEmpty());

  const int markersBefore = wave->GetMarkerSequence()->Count();
  QTest::mouseClick(dialog->m_createMarkers, Qt::LeftButton);
  SettleEvents();
  ASSERT_EQ(wave->GetMarkerSequence()->Count(), markersBefore + count);
  QStringList names;
  for (int i = 0; i < wave->GetMarkerSequence()->Count(); ++i)
    names << wave->GetMarkerSequence()->At(i)->GetName();
  EXPECT_TRUE(names.contains("1 (L)") && names.contains(QStringLiteral("%1 (L)").arg(count)))
      << names.join(',').toStdString();

  QDir().mkpath(QStringLiteral(SONMIRA_SCREENSHOT_DIR));
  dialog->m_tabs->setCurrentIndex(0);
  SettleEvents();
  EXPECT_TRUE(dialog->grab().save(QStringLiteral(SONMIRA_SCREENSHOT_DIR) + "/global-analysis.png"));
  dialog->m_tabs->setCurrentIndex(1);
  SettleEvents();
  EXPECT_TRUE(dialog->grab().save(QStringLiteral(SONMIRA_SCREENSHOT_DIR) + "/global-analysis-loudness.png"));
  // The raw loudness parameters stand apart from the table above them.
  auto* parameters = dialog->findChild<QGroupBox*>(QStringLiteral("groupBox"));
  auto* aroundCursor = dialog->findChild<QLabel*>(QStringLiteral("m_labelgrRmsCursor"));
  ASSERT_TRUE(parameters && aroundCursor);
  const int gap = parameters->mapTo(dialog, QPoint(0, 0)).y() -
                  aroundCursor->mapTo(dialog, QPoint(0, aroundCursor->height())).y();
  EXPECT_GE(gap, 12) << "\"Parameters\" crowds \"Around Cursor\"";

  Command("ActUndo")->trigger();
  SettleEvents();
  EXPECT_EQ(wave->GetMarkerSequence()->Count(), markersBefore);

  // Focus hides the pages; off again they come back.
  QTest::mouseClick(dialog->m_focus, Qt::LeftButton);
  SettleEvents();
  EXPECT_FALSE(dialog->m_tabs->isVisible());
  QTest::mouseClick(dialog->m_focus, Qt::LeftButton);
  SettleEvents();
  EXPECT_TRUE(dialog->m_tabs->isVisible());

  // A second window from the "+" button, with results of its own.
  QTest::mouseClick(dialog->m_newInstance, Qt::LeftButton);
  SettleEvents();
  EXPECT_EQ(TGlobalAnalysisDialog::OpenDialogs().size(), 2);
  for (TGlobalAnalysisDialog* open : QList<TGlobalAnalysisDialog*>(TGlobalAnalysisDialog::OpenDialogs()))
    delete open;
  EXPECT_TRUE(TGlobalAnalysisDialog::OpenDialogs().isEmpty());
  CloseAllDocuments();
}

TEST(Analysis, ThreeDimensionalAnalysisFromTheViewTabShowsTheLandscapeOfTheFile)
{
  ShowMainWindowAt({1600, 1000});
  const QString path = NewFolder(QStringLiteral("analysis3d")) + "/tones.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, QStringLiteral("-b 16 -e signed-integer"), 6.0));
  TWave* wave = OpenFiles({path});
  ASSERT_TRUE(wave);
  ShowRibbonTab(QStringLiteral("View"));
  QAbstractButton* button = RibbonButton("ActSpectrum3D", EButtonPlace::kOnScreenOrFolded);
  ASSERT_TRUE(button);
  button->click();
  TFrequencyLandscapeView* view = nullptr;
  EXPECT_TRUE(
      RunUntil([&] { return (view = MainWindow().findChild<TFrequencyLandscapeView*>()) != nullptr; }));
  ASSERT_TRUE(view);
  const Spectrum3dData& data = view->Analysis();
  EXPECT_EQ(data.sliceCount, 60);
  EXPECT_EQ(data.bandCount, 61);
  EXPECT_EQ(data.rangeEnd, wave->GetLength() - 1);
  EXPECT_TRUE(view->windowTitle().contains("tones")) << view->windowTitle().toStdString();
  // The tones (220 and 440 Hz, mixed) stand highest near their bands in every slice.
  for (int s = 0; s < data.sliceCount; s += 10) {
    int loudest = 0;
    for (int b = 1; b < data.bandCount; ++b)
      if (data.Linear(s, b) > data.Linear(s, loudest))
        loudest = b;
    const int frequency = data.bandFrequencies[size_t(loudest)];
    EXPECT_TRUE(frequency >= 200 && frequency <= 480) << frequency;
  }
  SettleEvents();
  QDir().mkpath(QStringLiteral(SONMIRA_SCREENSHOT_DIR));
  EXPECT_TRUE(view->grab().save(QStringLiteral(SONMIRA_SCREENSHOT_DIR) + "/spectrum-3d.png"));
  view->AngleWheel()->setValue(120);
  EXPECT_EQ(view->ViewAngle(), 120);

  // The options button: another range in decibels on white, analysed again.
  {
    TScriptedModalRunner runner;
    runner.onDialog = [](QDialog& shown) {
      auto* dialog = qobject_cast<TFrequencyRangeDialog*>(&shown);
      ASSERT_TRUE(dialog);
      dialog->m_topFreq->SetInitValueInt(100);
      dialog->m_bottomFreq->SetInitValueInt(2000); // the wrong way round: swapped
      dialog->m_logAmp->setChecked(true);
      dialog->m_background->setCurrentIndex(dialog->m_background->findData(1));
      SettleEvents();
      EXPECT_TRUE(dialog->grab().save(QStringLiteral(SONMIRA_SCREENSHOT_DIR) + "/spectrum-3d-options.png"));
      dialog->m_buttonBox->button(QDialogButtonBox::Ok)->click();
    };
    view->OptionsButton()->click();
    EXPECT_EQ(runner.dialogs, 1);
  }
  EXPECT_TRUE(RunUntil([&] { return view->OptionsButton()->text() == "100 Hz - 2000 Hz"; }));
  EXPECT_EQ(view->Analysis().bottomFrequency, 100);
  EXPECT_EQ(view->HeightScale(), 1);
  SettleEvents();
  EXPECT_TRUE(view->grab().save(QStringLiteral(SONMIRA_SCREENSHOT_DIR) + "/spectrum-3d-decibels-white.png"));
  view->close();
  EXPECT_FALSE(view->isVisible());
  delete view;

  // The next view opens as the last one was left.
  button->click();
  TFrequencyLandscapeView* again = nullptr;
  EXPECT_TRUE(
      RunUntil([&] { return (again = MainWindow().findChild<TFrequencyLandscapeView*>()) != nullptr; }));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->ViewAngle(), 120);
  EXPECT_EQ(again->Background(), 1);
  EXPECT_EQ(again->Analysis().bottomFrequency, 100);
  again->close();
  delete again;
  FrequencyLandscapeOptions() = TFrequencyLandscapeOptions();
  CloseAllDocuments();
}

} // namespace
