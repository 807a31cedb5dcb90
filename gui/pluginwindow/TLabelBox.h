#pragma once

#include "gui/appkit/TLineEdit.h"

#include <QIcon>
#include <QRect>

class QAction;

// A read-only name box with a button at its right end, as the plug-in
// window's command bar shows the preset name: the button asks for a menu
// at its rectangle in global coordinates.
class TLabelBox : public TLineEdit
{
  Q_OBJECT

public:
  TLabelBox(QWidget* parent, const QIcon& rightIcon);

  QAction* RightButton() const { return m_rightButton; }
  // The button's rectangle in global coordinates.
  QRect RightButtonRect() const;

signals:
  void SignalRightButtonPressed(const QRect& globalRect);

private:
  QAction* m_rightButton;
};
