/*
 * Checks how a legend with key and mouse codes in braces is rendered, and how the status line
 * shows the legend for the zone under the pointer. The track area's hint object remembers the last
 * legend, and that memory decides whether the label is written again.
 */
#include "gui/montage/HintLine.h"
#include "gui/montage/tests/MontageFixtures.h"

#include <QLabel>

#include <gtest/gtest.h>

TEST(HintLine, LegendsBecomeIconsWithAGapBeforeTheKeys)
{
  // Four no-break spaces, which separate the text from the key icons that follow it.
  const QString gap(4, QChar(0x00A0));
  const QString rendered = RenderLegend(QStringLiteral("{H} Adjust  {C}{A} | {S} ..."));
  EXPECT_FALSE(rendered.contains(QLatin1Char('{')));
  // A trailing "..." in the legend is dropped, not shown.
  EXPECT_FALSE(rendered.endsWith(QLatin1String("...")));
  EXPECT_TRUE(rendered.contains(gap));
  // Alt comes before Ctrl; "|" is a thin separator.
  EXPECT_LT(rendered.indexOf(QLatin1String("alt")), rendered.indexOf(QLatin1String("ctrl")));
  EXPECT_TRUE(rendered.contains(QStringLiteral("\u00A0l\u00A0")));
  // A legend that starts with a key gets no gap.
  EXPECT_FALSE(RenderLegend(QStringLiteral("{S} more")).contains(gap));
}

TEST(HintLine, ThePointerOverTheTrackAreaShowsTheLegendOfItsZone)
{
  TMontageFixture f;
  f.AddTracks(2);
  f.AddClip(f.AddWave(44100), 1000, 5000, 0);
  auto view = ShowView(f.montage);
  TTrackArea& area = *view->GetTrackArea();
  area.SetZoom(0, 0, 10.0);
  const int y = view->GetTrackLayout().rows[0].rect.center().y();
  TMouseZone body = area.GetMouseZone(QPoint(300, y), false, Qt::AltModifier);
  EXPECT_EQ(ZoneLegend(body, Qt::AltModifier, false), QStringLiteral("{G} Select envelope points"));
  area.Hints().ShowZoneHint(body, Qt::AltModifier);
  EXPECT_TRUE(view->StatusMessageLabel()->isVisibleTo(view.get()));
  EXPECT_EQ(area.Hints().LastHint(), QStringLiteral("{G} Select envelope points"));
  // The same legend is not rendered again.
  view->StatusMessageLabel()->setText(QStringLiteral("kept"));
  // The label was overwritten by hand, so the text "kept" surviving shows that an unchanged legend
  // skips the rendering.
  area.Hints().ShowZoneHint(body, Qt::AltModifier);
  EXPECT_EQ(view->StatusMessageLabel()->text(), QStringLiteral("kept"));
  // Off, the line is hidden and the actions' hints do nothing.
  SetInfoLineShown(false);
  area.Hints().ShowZoneHint(body, Qt::NoModifier);
  EXPECT_FALSE(view->StatusMessageLabel()->isVisibleTo(view.get()));
  area.Hints().ShowPositionHint(QStringLiteral("At"), 100);
  // While the line is off, a hint is not even remembered: the last one is still that of the Alt
  // zone.
  EXPECT_EQ(area.Hints().LastHint(), QStringLiteral("{G} Select envelope points"));
  // Needed for the position hint below, and for later tests too, as the setting is not part of
  // this view.
  SetInfoLineShown(true);
  area.Hints().ShowPositionHint(QStringLiteral("At"), 44100);
  EXPECT_EQ(area.Hints().LastHint(),
            QStringLiteral("{I}  At ") + f.montage.GetRulerFormat().FormatPosition(44100, true));
}
