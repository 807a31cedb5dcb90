#pragma once

#include <QGridLayout>
#include <QRect>

// The edit area's grid of ribbon, documents and transport bar, safe against
// being placed again while it places its rows. Placing the documents lets
// the file group's dock site show its centre, and a widget that is shown
// activates the layouts of all its ancestors at once: without the guard
// that nested pass re-enters this grid halfway through, and the rows placed
// after it keep sizes from neither pass (the documents and the transport bar
// end at zero height, wider than the window). The nested request is kept
// and run once the outer pass has ended.
class TEditAreaLayout : public QGridLayout
{
public:
  explicit TEditAreaLayout(QWidget* parent) : QGridLayout(parent) {}

  void setGeometry(const QRect& rect) override;

private:
  bool m_placing = false;
  bool m_placeAgain = false;
  QRect m_requested;
};
