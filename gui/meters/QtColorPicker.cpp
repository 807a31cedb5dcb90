/*
 * Shows a colour as the button's background and asks for another on a click. colorChanged is
 * emitted only for a user's new pick; setCurrentColor changes the colour silently.
 */
#include "gui/meters/QtColorPicker.h"
#include "gui/appkit/InputDialogs.h"

#include <QColorDialog>

QtColorPicker::QtColorPicker(QWidget* parent) : QPushButton(parent)
{
  setMinimumWidth(60);
  connect(this, &QPushButton::clicked, this, &QtColorPicker::Pick);
}

void QtColorPicker::setCurrentColor(const QColor& color)
{
  m_color = color;
  setStyleSheet(QStringLiteral("background-color: %1;").arg(color.name()));
}

void QtColorPicker::Pick()
{
  const QColor picked = AskForColor(m_color, this);
  if (picked.isValid() && picked != m_color) {
    setCurrentColor(picked);
    emit colorChanged(picked);
  }
}
