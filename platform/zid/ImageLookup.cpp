/*
 * Pixmap splits an image name into base and size, then has the application draw it or loads and
 * scales a resource; Icon wraps the result.
 */
#include "platform/zid/ImageLookup.h"

#include "platform/zid/TGuiApplication.h"

void SplitImageName(const QString& name, QString* baseName, int* size)
{
  const int blank = name.lastIndexOf(' ');
  bool isNumber = false;
  // "play_pre_roll 32" gives "play_pre_roll" and 32, but "play 0" or "play big" stays whole with
  // size 0.
  const int parsed = blank >= 0 ? name.mid(blank + 1).toInt(&isNumber) : 0;
  if (isNumber && parsed > 0) {
    *baseName = name.left(blank);
    *size = parsed;
  } else {
    *baseName = name;
    *size = 0;
  }
}

QPixmap Pixmap(const QString& name)
{
  QString base;
  int size = 0;
  SplitImageName(name, &base, &size);
  if (base.startsWith('@')) {
    TGuiApplication* app = TGuiApplication::Instance();
    return app ? app->GeneratedPixmap(base, size) : QPixmap();
  }
  QPixmap pixmap(":/icons/" + base + ".png");
  // Only the width is compared; the shape is kept, so 64 x 32 pixels at size 32 become 32 x 16.
  if (!pixmap.isNull() && size > 0 && pixmap.width() != size)
    pixmap = pixmap.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return pixmap;
}

QIcon Icon(const QString& name)
{
  const QPixmap pixmap = Pixmap(name);
  return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}
