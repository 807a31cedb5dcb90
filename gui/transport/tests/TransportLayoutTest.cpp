/*
 * Builds a wrapping row layout around widgets of fixed size and compares the pixel positions it
 * gives them. A test makes a bar with an alignment code, adds its widgets, calls Lay() to apply a
 * rectangle of 1000 by 100 and then reads the geometries. QRect counts its right edge as the last
 * pixel, so a form 600 wide at 1 ends at 600.
 */
#include "gui/transport/TTransportLayout.h"
#include "gui/transport/TransportBarSettings.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A widget of a fixed size hint.
class TFixed : public QWidget
{
public:
  TFixed(QWidget* parent, QSize size) : QWidget(parent), m_size(size) {}
  QSize sizeHint() const override { return m_size; }
  QSize minimumSizeHint() const override { return m_size; }

private:
  QSize m_size;
};

// A bar 1000 wide whose layout has margin 1: the effective rectangle runs
// from 1 to 998.
struct TBar
{
  explicit TBar(int alignment)
  {
    // The constructor has no alignment argument, so the global must hold the code while the layout
    // is built. Clearing the global straight afterwards keeps the code from leaking into other
    // tests; the layout goes on using the one it took.
    g_transportBarSettings.positionH = alignment;
    layout = new TTransportLayout(&bar, 1, 2, 0);
    g_transportBarSettings = {};
    bar.resize(1000, 100);
  }
  TFixed* Add(QSize size)
  {
    auto* widget = new TFixed(&bar, size);
    layout->addWidget(widget);
    return widget;
  }
  void Lay() { layout->setGeometry(QRect(0, 0, 1000, 100)); }

  QWidget bar;
  TTransportLayout* layout;
};

TEST(TransportLayout, EmptyLayoutIsOneByOneWithMarginOne)
{
  QWidget bar;
  TTransportLayout layout(&bar, 1, 2, 0);
  EXPECT_EQ(layout.minimumSize(), QSize(1, 1));
  EXPECT_EQ(layout.sizeHint(), QSize(1, 1));
  // With no rows the height is just the two margins, 1 + 1.
  EXPECT_EQ(layout.DoLayout(QRect(0, 0, 500, 40), true), 2);
  EXPECT_EQ(layout.itemAt(0), nullptr);
  EXPECT_EQ(layout.takeAt(-1), nullptr);
  EXPECT_EQ(layout.expandingDirections(), Qt::Horizontal);
  EXPECT_TRUE(layout.hasHeightForWidth());
}

TEST(TransportLayout, RowAlignmentMovesTheRowByTheExactOffsets)
{
  const struct
  {
    // A form of 600 in the 998 usable pixels leaves 398. Centred, it moves by 199, from 1 to 200;
    // right-aligned, it moves by 397 and ends at 997. Codes 0 and 7 behave like 1, left.
    int alignment, left, right;
  } cases[] = {{1, 1, 600}, {2, 200, 799}, {4, 398, 997}, {0, 1, 600}, {7, 1, 600}};
  for (const auto& c : cases) {
    TBar bar(c.alignment);
    TFixed* form = bar.Add({600, 25});
    bar.Lay();
    EXPECT_EQ(form->geometry().left(), c.left) << c.alignment;
    EXPECT_EQ(form->geometry().right(), c.right) << c.alignment;
  }
}

TEST(TransportLayout, SmallFreeSpaceMovesNothing)
{
  // Free space d below the thresholds: right needs 2, centred needs 4.
  const struct
  {
    int alignment, width, left;
  } cases[] = {{4, 997, 1}, {4, 996, 1}, {4, 995, 3}, {2, 996, 1}, {2, 995, 3}};
  for (const auto& c : cases) {
    TBar bar(c.alignment);
    TFixed* form = bar.Add({c.width, 25});
    bar.Lay();
    EXPECT_EQ(form->geometry().left(), c.left) << c.alignment << " " << c.width;
  }
}

// A centred bar whose form grows to its left (the extension opening) keeps
// the part after the growth in place while there is room on the left, and
// then keeps the whole form inside the bar.
TEST(TransportLayout, CentringLeavesTheGrowthToTheLeftOut)
{
  const struct
  {
    int kept, growth, keptLeft;
  } cases[] = {{400, 0, 300}, {400, 200, 300}, {400, 199, 300}, {400, 300, 301}, {400, 500, 501}};
  for (const auto& c : cases) {
    TBar bar(2);
    // The lambda holds a reference to c, which outlives the bar made inside the loop body.
    bar.layout->SetGrowthToTheLeft([&c] { return c.growth; });
    TFixed* form = bar.Add({c.kept + c.growth, 25});
    bar.Lay();
    // For 400 + 200 the kept part stays at 300 and the form starts at 100. For 400 + 300 the form
    // would start at 0, so it is held at 1 and the kept part slips to 301.
    EXPECT_EQ(form->geometry().left() + c.growth, c.keptLeft) << c.kept << " " << c.growth;
    EXPECT_GE(form->geometry().left(), 1);
    EXPECT_LE(form->geometry().right(), 998);
  }
}

// The 1200 item is wider than the bar but opens its row, so it stays there. The two of 500 need
// 1000 of 998 pixels, so the second wraps; at a width of 3000 the three share one row.
TEST(TransportLayout, RowsWrapButTheFirstItemOfARowNever)
{
  TBar bar(1);
  TFixed* wide = bar.Add({1200, 25});
  TFixed* a = bar.Add({500, 20});
  TFixed* b = bar.Add({500, 25});
  bar.Lay();
  EXPECT_EQ(wide->geometry().topLeft(), QPoint(1, 1));
  EXPECT_EQ(a->geometry().topLeft(), QPoint(1, 26));
  // A row is as high as its tallest item.
  EXPECT_EQ(b->geometry().topLeft(), QPoint(1, 46));
  EXPECT_EQ(bar.layout->heightForWidth(1000), 1 + 25 + 20 + 25 + 1);
  EXPECT_EQ(bar.layout->DoLayout(QRect(0, 0, 3000, 0), true), 1 + 25 + 1);
}

TEST(TransportLayout, HiddenItemsTakeNoPlace)
{
  TBar bar(1);
  TFixed* hidden = bar.Add({300, 25});
  hidden->hide();
  TFixed* shown = bar.Add({200, 25});
  bar.Lay();
  EXPECT_EQ(shown->geometry().left(), 1);
}

TEST(TransportLayout, RowsOfTwoOrMoreAreCentredVertically)
{
  const struct
  {
    std::vector<int> heights;
    // An item is lowered by half the height it lacks, rounded down: 25 - 20 gives 2 and top 3, 25
    // - 24 gives 0, 25 - 10 gives 7 and top 8.
    std::vector<int> tops;
  } cases[] = {
      {{20}, {1}},
      {{25, 20}, {1, 3}},
      {{25, 24}, {1, 1}},
      {{25, 23, 10}, {1, 2, 8}},
  };
  for (const auto& c : cases) {
    TBar bar(1);
    std::vector<TFixed*> widgets;
    for (int height : c.heights)
      widgets.push_back(bar.Add({100, height}));
    bar.Lay();
    for (size_t i = 0; i < widgets.size(); ++i)
      EXPECT_EQ(widgets[i]->geometry().top(), c.tops[i]) << c.heights.size() << " " << i;
  }
}

TEST(TransportLayout, SetRowAlignmentMovesAtOnce)
{
  TBar bar(1);
  TFixed* form = bar.Add({600, 25});
  bar.Lay();
  ASSERT_EQ(form->geometry().left(), 1);
  // No Lay() follows, so the new position must come from SetRowAlignment itself.
  bar.layout->SetRowAlignment(4);
  EXPECT_EQ(bar.layout->RowAlignment(), 4);
  EXPECT_EQ(form->geometry().right(), 997);
}

} // namespace
