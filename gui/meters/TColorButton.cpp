/*
 * Paints its own background in the current colour and opens the standard colour dialog on a click.
 */
#include "gui/meters/TColorButton.h"

#include <QColorDialog>

TColorButton::TColorButton(QWidget* parent) : QPushButton(parent)
{
  setMinimumWidth(60);
  connect(this, &QPushButton::clicked, this, &TColorButton::Pick);
}

void TColorButton::setCurrentColor(const QColor& color)
{
  m_color = color;
  setStyleSheet(QStringLiteral("background-color: %1;").arg(color.name()));
}

void TColorButton::Pick()
{
  const QColor picked = QColorDialog::getColor(m_color, this);
  // A cancelled dialog returns an invalid colour, so nothing changes.
  if (picked.isValid() && picked != m_color) {
    setCurrentColor(picked);
    emit colorChanged(picked);
  }
}
