// The montage's clips drawn as the user meets them: files dropped on a
// montage while another file's peaks are being built show their waveforms
// as soon as their peaks are written, with no zoom or move to ask for it;
// and after a rendering opened in a tab of its own, the montage's tab shows
// its clips again. The pixels of the track area are what is checked.

#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRenderTab.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "framework/appkit/TDocManager.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TScrollBar.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/themes/DisplayThemes.h"
#include "gui/viewbase/TMontageViewOptions.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"
#include "model/file/PeakFiles.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QMimeData>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QUrl>

#include <cstdlib>

using namespace TRunningProgram;

namespace {

void Screenshot(QWidget& widget, const QString& name)
{
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(widget.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + name)) << name.toStdString();
}

bool Near(QRgb pixel, const QColor& colour)
{
  return std::abs(qRed(pixel) - colour.red()) + std::abs(qGreen(pixel) - colour.green()) +
             std::abs(qBlue(pixel) - colour.blue()) <=
         24;
}

// How much of the clip's body shows in its waveform's colours, as the track
// area is on screen: a tone at half scale fills about half of each lane; an
// empty body, or one that shows the peak file's progress, next to nothing.
double WaveformShare(TTrackArea& area, const TClip& clip)
{
  const QImage shown = area.grab().toImage();
  for (const auto& view : area.ClipViews()) {
    if (view->clip != &clip || view->body.width() < 4)
      continue;
    const TWaveColorScheme& scheme = MontageColorSet().schemes[size_t(view->scheme)];
    std::vector<QColor> colours;
    for (const TWaveChannelColors& lane : scheme.lanes)
      for (const TStateColors* state : {&lane.wave, &lane.waveOutline})
        colours.insert(colours.end(), {state->nor, state->sel, state->hil});
    int waveform = 0;
    const QRect body = view->body & shown.rect();
    for (int y = body.top(); y <= body.bottom(); ++y)
      for (int x = body.left(); x <= body.right(); ++x)
        waveform += std::any_of(colours.begin(), colours.end(),
                                [&](const QColor& colour) { return Near(shown.pixel(x, y), colour); });
    return double(waveform) / double(body.width() * body.height());
  }
  return 0;
}

// The first clip of the montage that plays the file.
TClip* ClipOf(TMontage& montage, const QString& fileTitle)
{
  for (TClip* clip : montage.Clips())
    if (clip->GetName() == fileTitle)
      return clip;
  return nullptr;
}

// The part of the track area that shows the clip's body, as on screen.
QImage BodyOf(TTrackArea& area, const TClip& clip)
{
  const QImage shown = area.grab().toImage();
  for (const auto& view : area.ClipViews())
    if (view->clip == &clip)
      return shown.copy(view->body);
  return QImage();
}

// Files dropped on the first track of the active montage from the file
// manager, one after the other, each at its x.
void DropFiles(const std::vector<std::pair<QString, int>>& files)
{
  TTrackArea& area = *ActiveMontageView()->GetTrackArea();
  const QRect row = ActiveMontageView()->GetTrackLayout().rows.front().rect;
  for (const auto& [file, x] : files) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    DropOnTrackArea(area, data, QPoint(x, row.center().y()));
  }
}

} // namespace

// Two files dropped on a montage one right after the other: the second
// file's peaks are built after the first's, when nothing in the montage
// changes any more; its clip shows what they hold once they are written,
// as a scroll away and back (which draws every clip anew) shows it.
TEST(MontageDrawing, ClipsDroppedWhileAnotherPeakFileIsBuiltShowTheirPeaksOnceTheyAreWritten)
{
  ShowMainWindowAt({1600, 1000});
  const QString folder = NewFolder("montage-peaks");
  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage);
  // At the montage's rate: a file at another would be offered for resampling.
  const int rate = montage->GetSampleRate();
  ASSERT_TRUE(MakeToneFile(folder + "/first.wav", 2, "-b 16 -e signed-integer", 40.0, rate));
  ASSERT_TRUE(MakeToneFile(folder + "/second.wav", 2, "-b 32 -e floating-point", 20.0, rate));
  TTrackArea& area = *ActiveMontageView()->GetTrackArea();
  ASSERT_TRUE(RunUntil([&] { return !ActiveMontageView()->GetTrackLayout().rows.empty(); }));
  DropFiles({{folder + "/first.wav", 20}, {folder + "/second.wav", area.width() * 3 / 4}});
  TClip* first = ClipOf(*montage, "first");
  TClip* second = ClipOf(*montage, "second");
  ASSERT_TRUE(first && second);
  Screenshot(MainWindow(), "wiring-montage-peaks-building.png");
  ASSERT_TRUE(RunUntil([] { return IsPeakBuildQueueIdle(); }, 60)) << "the peak files were not written";
  const QImage shown[] = {BodyOf(area, *first), BodyOf(area, *second)};
  Screenshot(MainWindow(), "wiring-montage-peaks-written.png");

  auto* scroll = ActiveMontageView()->HorizontalScrollBar();
  ASSERT_TRUE(scroll);
  const int position = scroll->value();
  // Each step is painted, as on screen.
  scroll->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  ASSERT_TRUE(RunUntil([&] { return scroll->value() != position; }));
  (void)area.grab();
  scroll->triggerAction(QAbstractSlider::SliderSingleStepSub);
  ASSERT_TRUE(RunUntil([&] { return scroll->value() == position; }));
  EXPECT_EQ(shown[0], BodyOf(area, *first)) << "the first clip was not drawn with its peaks";
  EXPECT_EQ(shown[1], BodyOf(area, *second)) << "the second clip was not drawn with its peaks";
  ASSERT_TRUE(CloseActiveMontageWithoutSaving());
  CloseAllDocuments();
}

// A rendering to a file of its own opens it in a tab; the montage's tab,
// clicked again, shows the montage's clips as before.
TEST(MontageDrawing, TheMontagesTabShowsItsClipsAgainAfterARenderingOpenedInATabOfItsOwn)
{
  ShowMainWindowAt({1600, 1000});
  const QString folder = NewFolder("montage-render-tab");
  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage);
  ASSERT_TRUE(
      MakeToneFile(folder + "/tone.wav", 2, "-b 16 -e signed-integer", 4.0, montage->GetSampleRate()));
  TTrackArea& area = *ActiveMontageView()->GetTrackArea();
  ASSERT_TRUE(RunUntil([&] { return !ActiveMontageView()->GetTrackLayout().rows.empty(); }));
  DropFiles({{folder + "/tone.wav", 20}});
  TClip* clip = ClipOf(*montage, "tone");
  ASSERT_TRUE(clip);
  ASSERT_TRUE(RunUntil([&] { return WaveformShare(area, *clip) > 0.2; }, 60)) << "before the rendering";
  const QString title = montage->GetTitle();

  ShowRibbonTab(QStringLiteral("Render"));
  const TRenderTab tab;
  ASSERT_TRUE(tab.Found());
  tab.unnamed->click();
  const QStringList told = StartRenderAndWait();
  ASSERT_FALSE(told.isEmpty()) << "the rendering did not end";
  ASSERT_TRUE(RunUntil([] { return qobject_cast<TWave*>(TDocManager::Instance().ActiveDoc()) != nullptr; }))
      << "the rendered file did not open in a tab of its own";
  Screenshot(MainWindow(), "wiring-montage-rendered-tab.png");

  ASSERT_TRUE(ClickFileTab(title));
  ASSERT_TRUE(RunUntil([&] { return ActiveMontageView() && ActiveMontageView()->GetMontage() == montage; }));
  EXPECT_TRUE(RunUntil([&] { return WaveformShare(area, *clip) > 0.2; }, 20))
      << "the clip is blank: " << WaveformShare(area, *clip) << " of its body shows its waveform";
  Screenshot(MainWindow(), "wiring-montage-back-from-render.png");
  ASSERT_TRUE(CloseActiveMontageWithoutSaving());
  CloseAllDocuments();
}
