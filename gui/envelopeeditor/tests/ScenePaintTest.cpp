/*
 * Drives the envelope editor through the shared fixture and judges what the scene paints by
 * reading pixels from a grabbed image. Points are given in frames and factors, turned into pixel
 * positions with At() and AtPoint(), and then looked up in the picture. Several tests also change
 * the active view or the selection, which the scene takes up at its next paint. Those that
 * activate a view of their own reset it to null before that view goes out of scope.
 */
#include "gui/appkit/TCommonFontSet.h"
#include "gui/envelopeeditor/tests/EnvelopeEditorFixture.h"

#include <QDir>
#include <QImage>

namespace {

class ScenePaintTest : public EnvelopeEditorFixture
{
protected:
  QImage Picture() { return Scene().grab().toImage(); }
  // The envelope's light grey within a pixel of the row.
  static bool LineNear(const QImage& image, int x, int y)
  {
    // One row either side is accepted because a slanted line can round to a neighbouring row.
    for (int dy = -1; dy <= 1; ++dy) {
      const QColor c = image.pixelColor(x, y + dy);
      if (c.red() >= 180 && c.green() >= 180 && c.blue() >= 180)
        return true;
    }
    return false;
  }
};

class StereoScenePaintTest : public EnvelopeEditorFixture
{
protected:
  StereoScenePaintTest() : EnvelopeEditorFixture(2, kEnvelopeVolumeSecond, 1) {}
};

} // namespace

TEST_F(ScenePaintTest, TheEnvelopeIsDrawnWhereItsPointsLie)
{
  AddPoints({{1000, 0.5f}});
  const QImage image = Picture();
  // Along the two straight segments: (0, 1) to (1000, 0.5) to (1999, 1).
  for (double frame : {100.0, 500.0, 900.0, 1500.0}) {
    // The second segment is 999 frames long, from 1000 to the last frame 1999. Frame 500 gives 1 -
    // 0.25 = 0.75, and frame 1500 gives 0.5 + 250 / 999, about 0.75 again.
    const double value = frame <= 1000 ? 1 - 0.5 * frame / 1000 : 0.5 + 0.5 * (frame - 1000) / 999;
    const QPoint p = At(frame, value);
    EXPECT_TRUE(LineNear(image, p.x(), p.y())) << frame;
  }
  // Nowhere near the neutral line in the middle of the range.
  const QPoint neutral = At(1000, 1.0);
  EXPECT_FALSE(LineNear(image, neutral.x(), neutral.y()));
  // The handle of the inner point is hit where it is drawn.
  const TEnvelopeHit hit = Scene().HitTest(AtPoint(1) + QPoint(2, -2));
  EXPECT_EQ(hit.kind, TEnvelopeHit::kPoint);
  EXPECT_EQ(hit.point, 1);
  EXPECT_EQ(Scene().HitTest(At(500, 0.75)).kind, TEnvelopeHit::kSegment);
  EXPECT_EQ(Scene().HitTest(At(500, 1.5)).kind, TEnvelopeHit::kNothing);
}

TEST_F(ScenePaintTest, WithoutAnActiveFileTheSceneAsksForARange)
{
  TWaveSignaler::Instance().SetActiveView(nullptr);
  emit TWaveSignaler::Instance().SignalNoActiveWave();
  Paint();
  EXPECT_FALSE(Scene().IsEditable());
  EXPECT_TRUE(m_control.GetSourceId().isNull());
  const QImage image = Picture();
  EXPECT_EQ(image.pixelColor(3, 3), QColor(Qt::black));
  EXPECT_EQ(m_control.Ruler()->GetZeroLine(), 0) << "back to the middle";
  // Some of the message's grey in the middle band.
  bool text = false;
  // The band is 16 rows high, and both loops end at the first pixel that is clearly brighter than
  // the black background.
  for (int x = 0; x < image.width() && !text; ++x)
    for (int y = image.height() / 2 - 8; y < image.height() / 2 + 8 && !text; ++y)
      text = image.pixelColor(x, y).red() > 100;
  EXPECT_TRUE(text);
}

TEST_F(ScenePaintTest, TheSceneFollowsTheRangeAndTheFileThatAreActive)
{
  EXPECT_EQ(m_control.GetSourceId(), m_wave->GetId());
  EXPECT_EQ(Scene().DisplayStart(), 1000);
  EXPECT_EQ(Scene().DisplayLength(), 2000);
  // Another range: the scene hears of it and stretches the envelope over it
  // at the next paint.
  QSignalSpy changes(&Scene(), &TWaveEnvelopeScene::SignalEnvelopeChange);
  // Both ends count: 200 to 1199 is 1000 frames. Point positions are relative to the start of the
  // range, so the last one lands on 999.
  m_wave->SetSelection(200, 1199, 1, false, true);
  EXPECT_GE(changes.count(), 1);
  EXPECT_TRUE(Scene().IsWaveformDirty());
  Paint();
  EXPECT_FALSE(Scene().IsWaveformDirty());
  EXPECT_EQ(Scene().DisplayStart(), 200);
  EXPECT_EQ(Scene().DisplayLength(), 1000);
  EXPECT_EQ(Envelope().Points().back().position, 999);

  // Another audio file in front.
  auto other = WaveTestAudio::MakeWave(1, 3000, EditorTestSample);
  TView otherView(other.get());
  other->SetSelection(0, 2499, 1, false, false);
  TWaveSignaler::Instance().SetActiveView(&otherView);
  Paint();
  EXPECT_EQ(m_control.GetSourceId(), other->GetId());
  EXPECT_EQ(Scene().DisplayLength(), 2500);
  // The view is deactivated while it still exists; it is destroyed at the end of the test, before
  // the wave it shows.
  TWaveSignaler::Instance().SetActiveView(nullptr);
  Paint();
  EXPECT_TRUE(m_control.GetSourceId().isNull());
  EXPECT_FALSE(Scene().IsEditable());
}

TEST_F(StereoScenePaintTest, BothChannelsGiveTwoLanesAndTheSecondChannelsEnvelopeLiesBelow)
{
  ASSERT_TRUE(Scene().HasTwoLanes());
  const TWaveLayout& area = Scene().Layout();
  EXPECT_EQ(m_control.Ruler()->GetZeroLine(), area.divider);
  const QPoint first = AtPoint(0);
  EXPECT_GT(first.y(), area.divider) << "the lower lane";
  const QImage image = Scene().grab().toImage();
  bool line = false;
  // No points were added, so the envelope is expected on the row of its first point 100 pixels
  // further right as well.
  for (int dy = -1; dy <= 1; ++dy)
    line |= image.pixelColor(first.x() + 100, first.y() + dy).red() >= 180;
  EXPECT_TRUE(line);
}

TEST_F(ScenePaintTest, APictureOfTheEditor)
{
  m_wave->SetFileName(TFileName(QStringLiteral("/tmp/Voice Over.wav")));
  AddPoints({{300, 0.4f}, {800, 1.6f}, {1400, 0.9f}});
  Click(AtPoint(2), Qt::ControlModifier);
  QWidget window;
  window.setWindowTitle("Level Envelope");
  m_control.setParent(&window);
  m_control.move(10, 10);
  window.resize(720, 373);
  window.show();
  m_control.show();
  QApplication::processEvents();
  Hover(AtPoint(3));
  QApplication::processEvents();
  // Every label fits beside its tick.
  const auto& ruler = *m_control.Ruler();
  const QFontMetrics metrics(TCommonFontSet::Font(2));
  for (const auto& label : ruler.Labels())
    EXPECT_LE(metrics.horizontalAdvance(label.text) + 7, ruler.width()) << label.text.toStdString();
  const QString folder = qEnvironmentVariable("SONMIRA_SCREENSHOTS", ENVELOPE_EDITOR_SCREENSHOTS);
  ASSERT_TRUE(QDir().mkpath(folder));
  const QImage picture = window.grab().toImage();
  EXPECT_TRUE(picture.save(folder + "/envelope-editor.png", "PNG"));
  // Detached before the window is destroyed, since a QWidget deletes its children and m_control
  // belongs to the fixture.
  m_control.setParent(nullptr);
}

TEST_F(ScenePaintTest, AnotherFileOverTheSameRangeShowsItsOwnWaveform)
{
  // The waveform's grey, away from the envelope's lighter line.
  auto waveRows = [this] {
    const QImage image = Scene().grab().toImage();
    const TWaveLayout& area = Scene().Layout();
    int rows = 0;
    for (int y = area.bandTop[0]; y < area.centreLine[0] - 10; ++y) {
      const QColor c = image.pixelColor(area.left + 100, y);
      // Red from 121 to 169 leaves out the black background and the envelope, whose light grey
      // starts at 180 in LineNear().
      rows += c.red() > 120 && c.red() < 170;
    }
    return rows;
  };
  // A count above 0 shows first that this column crosses the waveform, which gives the 0 for the
  // silent file its meaning.
  EXPECT_GT(waveRows(), 0);
  auto silent = WaveTestAudio::MakeWave(1, 4000, [](int, frame_t) { return 0.0f; });
  TView silentView(silent.get());
  // The same 2000 frames from 1000 as the fixture's selection, so only the file differs.
  silent->SetSelection(1000, 2999, 1, false, false);
  TWaveSignaler::Instance().SetActiveView(&silentView);
  EXPECT_EQ(waveRows(), 0);
  TWaveSignaler::Instance().SetActiveView(nullptr);
}
