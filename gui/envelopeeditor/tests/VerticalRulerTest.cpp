/*
 * Checks the texts of the envelope editor's information line and the labels of its vertical ruler
 * in several value modes. The label tests set a mode and usually a scale, fetch the label list
 * anew and compare it with the scene's geometry or with expected texts. In two-sided modes label 0
 * is the zero line and step k adds a pair, the upper at index 2k - 1 and the lower at 2k;
 * one-sided labels run from bottom to top.
 */
#include "gui/envelopeeditor/EEnvelopeValueMode.h"
#include "gui/envelopeeditor/EnvelopeValueTexts.h"
#include "gui/envelopeeditor/tests/EnvelopeEditorFixture.h"

namespace {

class VerticalRulerTest : public EnvelopeEditorFixture
{
protected:
  TVerticalRulerControl& Ruler() { return *m_control.Ruler(); }
};

// Counts the paints of a widget.
class TPaintCounter : public QObject
{
public:
  int paints = 0;
  // Returning false lets the event go on to the widget, so counting does not suppress the
  // painting.
  bool eventFilter(QObject*, QEvent* event) override
  {
    paints += event->type() == QEvent::Paint;
    return false;
  }
};

} // namespace

TEST(EnvelopeValueTexts, InformationTextsInEachMode)
{
  struct TCase
  {
    int mode;
    double d, range, scale;
    const char* text;
  };
  // Percentages below the middle are reciprocals: scale 200 gives 200.0% at d = 1 and 100 / 2 =
  // 50.00% at d = -1, and scale 1100 gives 100 / 11 = 9.091%. Semitones are d * range, so 0.5 * 12
  // = 6.00; a pan of 0.5 moves 50:50 to 25:75.
  const TCase cases[] = {
      {kEnvelopeSemitones, 0.5, 12, 1, " 1.000 s / 6.00 semitones"},
      {kEnvelopeSemitones, -0.25, 2, 1, " 1.000 s / -0.50 semitones"},
      {kEnvelopePanRatio, 0.5, 1, 1, " 1.000 s / 25:75"},
      {kEnvelopePanRatio, -1, 1, 1, " 1.000 s / 100:0"},
      {kEnvelopePercentage, 1, 1, 200, "200.0%"},
      {kEnvelopePercentage, -1, 1, 200, "50.00%"},
      {kEnvelopePercentage, 0, 1, 200, "100.0%"},
      {kEnvelopePercentage, 1, 1, 2000, "2000%"},
      {kEnvelopePercentage, -1, 1, 1100, "9.091%"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(EnvelopeInfoText(c.mode, "1.000 s", c.d, c.range, c.scale), c.text) << c.text;
  const QString level = EnvelopeInfoText(kEnvelopeLevel, "1.000 s", 0, 1, 1);
  EXPECT_TRUE(level.startsWith(" 1.000 s / ")) << level.toStdString();
  EXPECT_TRUE(level.contains("0")) << level.toStdString();
  EXPECT_NE(EnvelopeInfoText(kEnvelopeLevel, "t", 1, 1, 1), EnvelopeInfoText(kEnvelopeLevel, "t", 0, 1, 1));
}

TEST_F(VerticalRulerTest, TwoSidedLabelsAreSymmetricAroundTheZeroLine)
{
  Ruler().SetMode(kEnvelopeSemitones);
  Ruler().SetScale(12);
  const auto labels = Ruler().Labels();
  ASSERT_GE(labels.size(), 3u);
  const int zero = Ruler().GetZeroLine();
  EXPECT_EQ(zero, Scene().LaneOf(0).ValueToY(1)) << "the scene's neutral row";
  EXPECT_EQ(labels[0].y, zero);
  EXPECT_EQ(labels[0].text, "0.000") << "below 0.1 with three decimals";
  // Label 0 has no partner: 9 labels would make 4 steps, with the top label at index 7 and the
  // bottom one at 8.
  const int steps = int(labels.size() - 1) / 2;
  for (int k = 1; k <= steps; ++k) {
    const auto& up = labels[size_t(2 * k - 1)];
    const auto& down = labels[size_t(2 * k)];
    EXPECT_EQ(zero - up.y, down.y - zero) << k;
    EXPECT_EQ(up.halfTickY - up.y, down.y - down.halfTickY) << "half a step nearer the zero line";
    EXPECT_GT(up.halfTickY, up.y);
    EXPECT_EQ(up.text.mid(1), down.text.mid(1)) << up.text.toStdString() << " " << down.text.toStdString();
    EXPECT_TRUE(up.text.startsWith('+'));
    EXPECT_TRUE(down.text.startsWith('-'));
  }
  EXPECT_EQ(labels[size_t(2 * steps - 1)].text, "+12") << "the scale at the top";
  EXPECT_GE(zero - labels[size_t(2 * steps - 1)].y, 24);
}

TEST_F(VerticalRulerTest, PercentagesAtTheTopAndBottomMatchTheInformationText)
{
  Scene().SetMode(kEnvelopePercentage);
  Ruler().SetMode(kEnvelopePercentage);
  Ruler().SetScale(200);
  const auto labels = Ruler().Labels();
  const int steps = int(labels.size() - 1) / 2;
  EXPECT_EQ(labels[size_t(2 * steps - 1)].text, "200.0%");
  EXPECT_EQ(labels[size_t(2 * steps)].text, "50.00%");
  EXPECT_EQ(labels[0].text, "100.0%");
  Paint();
  // The factor 2.0 is the top of the range, where the ruler's highest label reads 200.0%.
  Hover(At(1000, 2.0));
  EXPECT_EQ(m_control.m_infoText->text(), "200.0%");
}

TEST_F(VerticalRulerTest, OneSidedLabelsRiseFromTheBottom)
{
  Ruler().SetMode(kEnvelopeOneSidedPercentage);
  Ruler().SetScale(1);
  const auto labels = Ruler().Labels();
  ASSERT_GE(labels.size(), 2u);
  EXPECT_EQ(labels.front().text, "0%");
  EXPECT_EQ(labels.front().y, Ruler().height() - Scene().frameWidth());
  EXPECT_EQ(labels.back().text, "100%");
  for (size_t i = 1; i < labels.size(); ++i)
    EXPECT_LT(labels[i].y, labels[i - 1].y);
}

TEST_F(VerticalRulerTest, LevelAndPanLabels)
{
  Ruler().SetMode(kEnvelopePanRatio);
  auto labels = Ruler().Labels();
  const int steps = int(labels.size() - 1) / 2;
  EXPECT_EQ(labels[0].text, "50:50");
  EXPECT_EQ(labels[size_t(2 * steps - 1)].text, "0:100");
  EXPECT_EQ(labels[size_t(2 * steps)].text, "100:0");
  // steps still comes from the pan labels, so the lower end is found only if both modes give the
  // same number of labels.
  Ruler().SetMode(kEnvelopeLevel);
  labels = Ruler().Labels();
  EXPECT_TRUE(labels[0].text.startsWith("0")) << labels[0].text.toStdString();
  EXPECT_TRUE(labels[size_t(2 * steps)].text.contains(QString::fromUtf8("∞"))) << "a factor of 0";
}

TEST_F(VerticalRulerTest, TheSameScaleTwiceRepaintsOnce)
{
  // Paints still pending from the set-up are delivered before the counter is attached.
  QApplication::processEvents();
  TPaintCounter counter;
  Ruler().installEventFilter(&counter);
  Ruler().SetScale(5);
  // A repaint request is carried out when events are processed, hence a round after each change of
  // scale.
  QApplication::processEvents();
  EXPECT_EQ(counter.paints, 1);
  Ruler().SetScale(5);
  QApplication::processEvents();
  EXPECT_EQ(counter.paints, 1);
  Ruler()._SetScale(6);
  QApplication::processEvents();
  EXPECT_EQ(counter.paints, 2);
  EXPECT_EQ(Ruler().GetScale(), 6);
}
