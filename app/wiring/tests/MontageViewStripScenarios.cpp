// The montage view's strips and status bar as a user meets them: the ends
// of the scroll bars' sliders dragged to show more or less time and more or
// fewer tracks, the indicators clicked, the master-section bypass button
// that plays the montage past the master section, and the menu of the open
// montages.
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRenderTab.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/master/TMasterSection.h"
#include "engine/processing/DocumentPlaybackStart.h"
#include "foundation/core/NumberTexts.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TStatusBarLabel.h"
#include "gui/appkit/tests/ScrollBarGeometry.h"
#include "gui/montage/MontageSelectionMenu.h"
#include "gui/montage/TMontageFromWave.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/offline/TSampleRateDialog.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>

using namespace TRunningProgram;

namespace {

QRect SliderRect(const QScrollBar& bar)
{
  return ScrollBarPartRect(bar, QStyle::SC_ScrollBarSlider);
}

void DragOn(QWidget* widget, QPoint from, QPoint to)
{
  QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
  for (const QPoint& at : {(from + to) / 2, to}) {
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    SettleEvents();
  }
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
  SettleEvents();
}

// A new montage with one clip of the whole file on its first track.
TMontage* MontageOf(TWave& wave)
{
  TMontage* montage = NewMontage();
  if (!montage)
    return nullptr;
  TChannelSet channels;
  channels.SetChannelCount(wave.GetChannelCount());
  if (!montage->CreateClip(0, TMediaReference(&wave.Media(), nullptr), QStringLiteral("Take"), channels,
                           TFrameRange(0, wave.GetLength() - 1), 0, true, true))
    return nullptr;
  return montage;
}

// Plays the montage from its start to its end; the largest sample the
// device got.
float PlayAndMeasurePeak(TMontageView& view, TMontage& montage, const QString& recording)
{
  const qint64 before = TTestEnvironment::ReadFile(recording).size();
  montage.SetCursorPosition(0, true);
  TToldMessages told;
  const int sessions = PlaybackSessions();
  // The view's play toggle, which plays its own montage.
  view._ActPlayToggle(nullptr);
  EXPECT_TRUE(RunUntilPlayedThrough(montage, sessions))
      << "the montage plays and ends by itself; told: " << told.texts.join(" | ").toStdString()
      << "; processed " << montage.IsBeingProcessed() << ", blocked " << int(montage.GetBlockingState())
      << ", another plays " << (GetPlayingDocument() != nullptr);
  SettleEvents();
  WaitForRecordingWritten(recording);
  const QByteArray played = TTestEnvironment::ReadFile(recording).mid(before);
  const auto* samples = reinterpret_cast<const float*>(played.constData());
  float peak = 0;
  for (qsizetype i = 0; i < played.size() / qsizetype(sizeof(float)); ++i)
    peak = std::max(peak, std::fabs(samples[i]));
  return peak;
}

// The master section's gain for a scenario, its own again on every way out.
struct TMasterGainForScenario
{
  TMasterSection& master;
  TMasterGainForScenario(TMasterSection& section, float gain) : master(section)
  {
    master.SetChannelGain(-1, gain);
  }
  ~TMasterGainForScenario() { master.ResetChannelGains(); }
};

} // namespace

TEST(MontageViewStrips, TheBypassButtonPlaysTheMontagePastTheMasterSection)
{
  ShowMainWindowAt(QSize(1400, 900));
  TMasterSection* master = TMasterSection::Global();
  ASSERT_TRUE(master && master->GetQueue());
  // What an earlier scenario left running settles first.
  RunFor(1500);
  const QString folder = NewFolder("montage-bypass");
  const QString recording = SimulatedOutputRecording();
  ASSERT_TRUE(MakeToneFile(folder + "/tone.wav", 2, "-b 16 -e signed-integer", 1.0));
  ASSERT_TRUE(OpenFiles({folder + "/tone.wav"}));
  // The montage the audio file's own command makes of it.
  {
    TScriptedModalRunner runner;
    runner.onDialog = [](QDialog& dialog) {
      if (auto* fromWave = qobject_cast<TMontageFromWave*>(&dialog))
        fromWave->m_buttonBox->button(QDialogButtonBox::Ok)->click();
    };
    ASSERT_TRUE(Commands().TriggerAction("ActCreateAudioMontageFromWave"));
    ASSERT_TRUE(RunUntil([] { return ActiveMontageView() != nullptr; }));
  }
  TMontageView* view = ActiveMontageView();
  TMontage* montage = view->GetMontage();
  ASSERT_EQ(montage->Clips().Count(), 1);
  QToolButton* bypass = view->findChild<QToolButton*>(QStringLiteral("m_bypassButton"));
  ASSERT_TRUE(bypass && bypass == view->MasterSectionButton());
  EXPECT_TRUE(bypass->isVisible());
  EXPECT_TRUE(bypass->isEnabled()) << "the master section is on";

  // Half the master gain is heard through the master section, and not past it.
  TMasterGainForScenario halved(*master, 0.5f);
  const float through = PlayAndMeasurePeak(*view, *montage, recording);
  ASSERT_GT(through, 0.01f) << "the device played nothing";
  QTest::mouseClick(bypass, Qt::LeftButton);
  EXPECT_FALSE(montage->GetUseMasterSection());
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(MainWindow().grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-montage-bypassed.png"));
  const float past = PlayAndMeasurePeak(*view, *montage, recording);
  EXPECT_NEAR(past, through * 2, 1e-3f) << "bypassed, the master gain is not heard";
  QTest::mouseClick(bypass, Qt::LeftButton);
  EXPECT_TRUE(montage->GetUseMasterSection());
  EXPECT_NEAR(PlayAndMeasurePeak(*view, *montage, recording), through, 1e-3f)
      << "through the master section again";
  delete montage; // before the audio file its clip plays
  SettleEvents();
  CloseAllDocuments();
}

TEST(MontageViewStrips, TheEndsOfTheScrollBarsShowMoreOrLessTimeAndTracksAndTheIndicatorsRunTheirCommands)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString folder = NewFolder("montage-strips");
  ASSERT_TRUE(MakeToneFile(folder + "/take.wav", 2, "-b 16 -e signed-integer", 90.0));
  TWave* wave = OpenFiles({folder + "/take.wav"});
  ASSERT_TRUE(wave);
  TMontage* montage = MontageOf(*wave);
  ASSERT_TRUE(montage);
  while (montage->GetTrackCount() < 6)
    montage->CreateTrack(montage->GetTrackCount(), 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch,
                         false);
  TMontageView* view = ActiveMontageView();
  ASSERT_TRUE(view);
  TTrackArea& area = *view->GetTrackArea();
  const frame_t second = montage->GetSampleRate();
  area.ScrollToPosition(TFrameRange(10 * second, 30 * second), 0, false);
  view->GetTrackLayout().SetVisibleTracks(1, 3, -1);
  area.SetNeedsLayout();
  view->_GuiOnVertScrolling(1);
  SettleEvents();

  // The right end of the time slider dragged right: more time from the
  // same first frame, in whole samples a pixel.
  TScrollBar* time = view->HorizontalScrollBar();
  const frame_t first = area.FirstVisibleFrame();
  const frame_t shown = area.VisibleFrameRange().Length();
  QRect slider = SliderRect(*time);
  DragOn(time, QPoint(slider.right() - 1, slider.center().y()),
         QPoint(slider.right() + 60, slider.center().y()));
  EXPECT_EQ(area.FirstVisibleFrame(), first);
  EXPECT_GT(area.VisibleFrameRange().Length(), shown);
  EXPECT_EQ(area.GetZoom().m_samplesPerPixel, std::round(area.GetZoom().m_samplesPerPixel));
  // Its left end dragged right: less time up to the same last frame, within
  // a zoom's rounding.
  const TFrameRange wider = area.VisibleFrameRange();
  slider = SliderRect(*time);
  DragOn(time, QPoint(slider.left() + 1, slider.center().y()),
         QPoint(slider.left() + 80, slider.center().y()));
  EXPECT_LT(area.VisibleFrameRange().Length(), wider.Length());
  EXPECT_GT(area.FirstVisibleFrame(), wider.first);

  // The lower end of the track slider dragged down by a track or so: more
  // tracks from the same first one.
  TScrollBar* tracks = view->VerticalScrollBar();
  slider = SliderRect(*tracks);
  DragOn(tracks, QPoint(slider.center().x(), slider.bottom() - 1),
         QPoint(slider.center().x(), slider.bottom() + slider.height() / 3));
  EXPECT_EQ(view->GetTrackLayout().first, 1);
  EXPECT_GT(view->GetTrackLayout().count, 3);
  EXPECT_EQ(tracks->GetMetrics().page, view->GetTrackLayout().count);
  EXPECT_TRUE(MainWindow().grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-montage-strips.png"));

  // The range indicator zooms to the selected range.
  montage->SetSelection(40 * second, 44 * second - 1, true);
  SettleEvents();
  QTest::mouseClick(view->RangeButton(), Qt::LeftButton);
  SettleEvents();
  EXPECT_LE(area.FirstVisibleFrame(), 40 * second);
  EXPECT_GE(area.LastVisibleFrame(), 44 * second - 1);
  EXPECT_LT(area.VisibleFrameRange().Length(), 6 * second);
  // The properties indicator asks for the rate, and shows the new one.
  {
    TScriptedModalRunner runner;
    bool asked = false;
    runner.onDialog = [&](QDialog& dialog) {
      auto* rates = qobject_cast<TSampleRateDialog*>(&dialog);
      asked = rates != nullptr;
      if (!rates)
        return;
      const int index = rates->RateBox()->findData(48000);
      if (index >= 0)
        rates->RateBox()->setCurrentIndex(index);
      dialog.accept();
    };
    QTest::mouseClick(view->PropertiesButton(), Qt::LeftButton);
    SettleEvents();
    EXPECT_TRUE(asked) << "the rate dialog opened";
  }
  EXPECT_TRUE(view->PropertiesButton()->text().endsWith(QStringFromSampleRate(montage->GetSampleRate())))
      << view->PropertiesButton()->text().toStdString();
  CloseMontageWithoutSaving();
}

TEST(MontageViewStrips, TheMontageSelectionMenuOffersEveryOpenMontage)
{
  ShowMainWindowAt(QSize(1200, 800));
  QWidget parent;
  QList<TDocument*> picked;
  const auto remember = [&](const TPickedStuff& stuff) { picked = stuff.Documents(); };
  {
    QMenu* none = CreateMontageSelectionMenu(&parent, 0, 0, remember);
    ASSERT_EQ(none->actions().size(), 1);
    EXPECT_FALSE(none->actions().first()->isEnabled()) << "no montage is open";
  }
  TMontage* first = NewMontage();
  TMontage* second = NewMontage();
  ASSERT_TRUE(first && second);
  QMenu* menu = CreateMontageSelectionMenu(&parent, 2, 2, remember);
  QStringList titles;
  for (QAction* action : menu->actions())
    if (!action->isSeparator())
      titles << action->text();
  EXPECT_TRUE(titles.contains(first->GetTitle()) && titles.contains(second->GetTitle()))
      << titles.join(", ").toStdString();
  EXPECT_FALSE(menu->icon().isNull()) << "flag 2 gives it the montage icon";
  for (QAction* action : menu->actions())
    if (action->text() == second->GetTitle())
      action->trigger();
  ASSERT_EQ(picked.size(), 1);
  EXPECT_EQ(picked.first(), second);
  // The last entry picks them all.
  menu->actions().last()->trigger();
  EXPECT_EQ(picked.size(), 2);
  ASSERT_TRUE(CloseActiveMontageWithoutSaving());
  CloseMontageWithoutSaving();
}
