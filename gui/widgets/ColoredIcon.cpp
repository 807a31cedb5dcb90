/*
 * Recolours a button's icon by using the picture only as a shape, with one colour for the enabled
 * state and one for the disabled.
 */
#include "gui/widgets/ColoredIcon.h"

#include <QAbstractButton>
#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QVariant>

namespace {

// The picture's shape filled with one colour.
QPixmap Colored(const QIcon& icon, const QSize& size, const QColor& colour)
{
  QPixmap pixmap = icon.pixmap(size);
  // A painter can't be opened on a null pixmap.
  if (pixmap.isNull())
    return pixmap;
  QPainter painter(&pixmap);
  // SourceIn keeps the picture's alpha and replaces its colour, so soft edges stay soft.
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(pixmap.rect(), colour);
  return pixmap;
}

} // namespace

void SetColoredIconForMode(QAbstractButton* button, const QColor& normal, const QColor& disabled)
{
  if (!button)
    return;
  const QIcon source = button->icon();
  if (source.isNull())
    return;
  const QSize size = button->iconSize();
  QIcon tinted;
  // Both states get the same shape, because Colored() asks the icon for its default Off picture.
  for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
    tinted.addPixmap(Colored(source, size, normal), QIcon::Normal, state);
    tinted.addPixmap(Colored(source, size, disabled), QIcon::Disabled, state);
  }
  button->setIcon(tinted);
  button->setProperty("_zid_FixedIconColor", true);
}
