#pragma once

#include <QStackedWidget>

// The edit area's dock sites, one for each file group shown so far, of which
// only the current one is in view. A plain stack asks for the largest of its
// pages, hidden ones included: a group in the background (split in two, or
// whose views had built their status bars before it was hidden, which
// depends on when they first painted) could then make the main window wider
// than the screen. This one asks for what the group in view needs; showing
// another group asks again.
class TFileGroupStack final : public QStackedWidget
{
public:
  explicit TFileGroupStack(QWidget* parent);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
};
