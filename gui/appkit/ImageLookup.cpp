#include "gui/appkit/ImageLookup.h"

#include "framework/appkit/ModernStyleData.h"
#include "gui/appkit/DeferredImageLookup.h"
#include "gui/appkit/ExternalPixmaps.h"
#include "gui/appkit/TDeferredIconEngine.h"
#include "gui/appkit/TGuiApplication.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPair>

#include <algorithm>

// Outside any namespace, as the resource macro needs.
static void InitZidImages()
{
  Q_INIT_RESOURCE(ZidImages);
}

namespace {

// The compiled-in images never change while the program runs, so where a
// name's image lies among them, and the image itself, are looked up once:
// the same icons are asked for again and again (a window's rows on each of
// their updates), and each lookup searched the resources and asked each
// file's time for the image cache's key.
QMutex& CompiledInMutex()
{
  static QMutex mutex;
  return mutex;
}

QString CompiledInAddress(const QString& name)
{
  static QHash<QString, QString> addresses;
  const QMutexLocker lock(&CompiledInMutex());
  const auto known = addresses.constFind(name);
  if (known != addresses.constEnd())
    return known.value();
  QString found;
  for (const QString& folder : {QStringLiteral(":/icons/"), QStringLiteral(":/zid/icons/")}) {
    const QString address = folder + name + QStringLiteral(".png");
    if (QFile::exists(address)) {
      found = address;
      break;
    }
  }
  addresses.insert(name, found);
  return found;
}

QString Found(const QString& name)
{
  static const bool initialised = (InitZidImages(), true);
  Q_UNUSED(initialised);
  // The developer's own images come first and may change at any time.
  if (const QString external = ExternalPixmapFile(name); !external.isEmpty())
    return external;
  return CompiledInAddress(name);
}

// The image at an address Found gave; a compiled-in one is loaded once.
// Pixmaps belong to the main thread.
QPixmap PixmapAt(const QString& address)
{
  if (!address.startsWith(QLatin1String(":/")))
    return QPixmap(address);
  static QHash<QString, QPixmap> pixmaps;
  const auto known = pixmaps.constFind(address);
  if (known != pixmaps.constEnd())
    return known.value();
  const QPixmap pixmap(address);
  pixmaps.insert(address, pixmap);
  return pixmap;
}

// A generated image, drawn once for its name and size: its drawing never
// changes while the program runs, and the ribbon's galleries and menus ask
// for the same fade shapes while the main window is built. One that was not
// drawn (no application to draw it yet) is asked for again. Pixmaps belong
// to the main thread.
QPixmap GeneratedPixmap(const QString& baseName, int size)
{
  static QHash<QPair<QString, int>, QPixmap> drawn;
  const QPair<QString, int> key(baseName, size);
  const auto known = drawn.constFind(key);
  if (known != drawn.constEnd())
    return known.value();
  TGuiApplication* app = TGuiApplication::Instance();
  const QPixmap pixmap = app ? app->GeneratedPixmap(baseName, size) : QPixmap();
  if (!pixmap.isNull())
    drawn.insert(key, pixmap);
  return pixmap;
}

} // namespace

void SplitImageName(const QString& name, QString* baseName, int* size)
{
  const int blank = name.lastIndexOf(' ');
  bool isNumber = false;
  const int parsed = blank >= 0 ? name.mid(blank + 1).toInt(&isNumber) : 0;
  if (isNumber && parsed > 0) {
    *baseName = name.left(blank);
    *size = parsed;
  } else {
    *baseName = name;
    *size = 0;
  }
}

QString PixmapAdr(const QString& name)
{
  const QString found = Found(name);
  return found.isEmpty() ? QStringLiteral(":/icons/") + name + QStringLiteral(".png") : found;
}

QString IconAdr(const QString& name)
{
  return PixmapAdr(name);
}

QString MouseCursorAdr(const QString& name)
{
  return QStringLiteral(":/cursors/") + name + QStringLiteral(".png");
}

QPixmap Pixmap(const QString& name)
{
  QString base;
  int size = 0;
  SplitImageName(name, &base, &size);
  if (base.startsWith('@'))
    return GeneratedPixmap(base, size);
  const QString found = Found(name);
  if (!found.isEmpty())
    return PixmapAt(found);
  QPixmap pixmap(":/icons/" + base + ".png");
  if (!pixmap.isNull() && size > 0 && pixmap.width() != size)
    pixmap = pixmap.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return pixmap;
}

QIcon Icon(const QString& name)
{
  const QPixmap pixmap = Pixmap(name);
  return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

QIcon DeferredIcon(const QString& name)
{
  QString base;
  int size = 0;
  SplitImageName(name, &base, &size);
  if (base.startsWith('@'))
    return Icon(name);
  const QString found = Found(name);
  if (!found.isEmpty() && !found.startsWith(QLatin1String(":/")))
    return Icon(name);
  if (found.isEmpty() && !QFile::exists(QStringLiteral(":/icons/") + base + QStringLiteral(".png")))
    return QIcon();
  return QIcon(new TDeferredIconEngine([name] { return Pixmap(name); }));
}

QIcon Icon(const QString& name, int number, int position)
{
  QPixmap pixmap = Pixmap(name);
  if (pixmap.isNull()) {
    QString base;
    int size = 0;
    SplitImageName(name, &base, &size);
    pixmap = QPixmap(size > 0 ? size : 16, size > 0 ? size : 16);
    pixmap.fill(Qt::transparent);
  }
  QPainter painter(&pixmap);
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(std::max(6, pixmap.height() * 9 / 16));
  painter.setFont(font);
  const QString text = QString::number(number);
  const QRect box = painter.fontMetrics().boundingRect(text).adjusted(-1, 0, 1, 0);
  const QRect area = pixmap.rect();
  QRect place(QPoint(), box.size());
  switch (position) {
  case 0:
    place.moveTopLeft(area.topLeft());
    break;
  case 1:
    place.moveTopRight(area.topRight());
    break;
  case 3:
    place.moveBottomLeft(area.bottomLeft());
    break;
  default:
    place.moveBottomRight(area.bottomRight());
    break;
  }
  painter.fillRect(place, QColor(255, 255, 255, 200));
  painter.setPen(Qt::black);
  painter.drawText(place, Qt::AlignCenter, text);
  painter.end();
  return QIcon(pixmap);
}

QPixmap Pixmap(const QString& name, const QColor& color, EColorizationMode mode)
{
  QPixmap pixmap = Pixmap(name);
  if (pixmap.isNull() || mode != k_colorizeFill)
    return pixmap;
  QPainter painter(&pixmap);
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(pixmap.rect(), color);
  return pixmap;
}

QIcon GetAllSizeIcon(const QByteArray& baseName)
{
  static const int kSizes[] = {8, 10, 12, 14, 16, 18, 20, 22, 24, 28, 32, 40, 48, 64, 96, 128, 256};
  QIcon icon;
  for (int size : kSizes) {
    const QString found = Found(QString::fromUtf8(baseName) + QLatin1Char(' ') + QString::number(size));
    if (!found.isEmpty())
      icon.addPixmap(PixmapAt(found));
  }
  return icon;
}

QIcon Icon(const TIconColorKey& key)
{
  return Icon(key.name);
}

QPixmap Pixmap(const TIconColorKey& key)
{
  return Pixmap(key.name);
}

bool BlackThemeExt()
{
  return ModernStyleData::IsDarkLook();
}
