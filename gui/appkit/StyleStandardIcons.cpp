#include "gui/appkit/StyleStandardIcons.h"

#include <QHash>
#include <QPair>

QIcon StandardIconOf(const QStyle* style, QStyle::StandardPixmap which)
{
  if (!style)
    return {};
  // By style and pixmap; a style's icons go with it, so that a new style at
  // the same address makes its own.
  static QHash<const QStyle*, QHash<int, QIcon>> made;
  auto styleIcons = made.find(style);
  if (styleIcons == made.end()) {
    styleIcons = made.insert(style, {});
    QObject::connect(style, &QObject::destroyed, [style] { made.remove(style); });
  }
  const auto known = styleIcons->constFind(int(which));
  if (known != styleIcons->constEnd())
    return known.value();
  const QIcon icon = style->standardIcon(which);
  styleIcons->insert(int(which), icon);
  return icon;
}
