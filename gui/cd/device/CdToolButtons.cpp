/*
 * Creates an image button that belongs to its parent; placing it in a layout and connecting it are
 * left to the caller.
 */
#include "gui/cd/device/CdToolButtons.h"

#include "gui/appkit/ImageLookup.h"

#include <QToolButton>

QToolButton* MakeCdToolButton(QWidget* parent, const char* objectName, const char* imageName,
                              QStyle::StandardPixmap fallback, const QString& whatsThis)
{
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(objectName));
  button->setAutoRaise(true);
  const QIcon icon = Icon(QString::fromLatin1(imageName));
  // The button's own style supplies the substitute.
  button->setIcon(icon.isNull() ? button->style()->standardIcon(fallback) : icon);
  button->setWhatsThis(whatsThis);
  return button;
}
