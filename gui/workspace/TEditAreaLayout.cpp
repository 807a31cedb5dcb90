#include "gui/workspace/TEditAreaLayout.h"

namespace {

// A pass that keeps asking for another one (a widget shown and hidden in
// turn) is cut short: the last pass placed every row.
constexpr int kMaxPasses = 4;

} // namespace

void TEditAreaLayout::setGeometry(const QRect& rect)
{
  m_requested = rect;
  if (m_placing) {
    m_placeAgain = true;
    return;
  }
  m_placing = true;
  QGridLayout::setGeometry(m_requested);
  for (int pass = 0; m_placeAgain && pass < kMaxPasses; ++pass) {
    m_placeAgain = false;
    // The grid skips a rectangle it has placed already; the nested request
    // came because its rows changed.
    QGridLayout::invalidate();
    QGridLayout::setGeometry(m_requested);
  }
  m_placeAgain = false;
  m_placing = false;
}
