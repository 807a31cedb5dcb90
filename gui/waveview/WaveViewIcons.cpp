/*
 * Hands out icons through one shared hash. Each public function builds a key with its own prefix,
 * so a name and an address that read the same stay apart, and Cached() makes the icon only when
 * the key is new.
 */
#include "gui/waveview/WaveViewIcons.h"

#include "gui/appkit/ExternalPixmaps.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TGuiApplication.h"

#include <QColor>
#include <QCoreApplication>
#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace {

// The hash is made on first use and only ever emptied, not deleted, so the pointer held by the
// theme callback stays valid. Both clearing hooks are registered once, with it.
QHash<QString, QIcon>& Cache()
{
  static QHash<QString, QIcon>* cache = [] {
    auto* made = new QHash<QString, QIcon>;
    TGuiApplication::RegisterFunctionToClearThemeCaches([made] { made->clear(); });
    // Images go before the application object that they need.
    qAddPostRoutine([] { Cache().clear(); });
    return made;
  }();
  return *cache;
}

template <typename Make> QIcon Cached(const QString& key, Make make)
{
  if (UsingExternalPixmaps())
    return make();
  QHash<QString, QIcon>& cache = Cache();
  const auto found = cache.constFind(key);
  if (found != cache.constEnd())
    return *found;
  const QIcon icon = make();
  cache.insert(key, icon);
  return icon;
}

} // namespace

QIcon WaveViewIcon(const QString& name)
{
  return Cached(QStringLiteral("n:") + name, [&] { return Icon(name); });
}

QIcon WaveViewResourceIcon(const QString& address)
{
  return Cached(QStringLiteral("r:") + address, [&] { return QIcon(address); });
}

QIcon WaveViewTintedIcon(const QIcon& icon, const QColor& tint, bool checkTint)
{
  // SourceIn keeps the pixmap's alpha and replaces its colour, so the shape survives. A null
  // pixmap is returned as it is, since a painter cannot open on it.
  auto make = [&] {
    auto colored = [&](const QColor& color) {
      QPixmap pixmap = icon.pixmap(12, 12);
      if (pixmap.isNull())
        return pixmap;
      QPainter painter(&pixmap);
      painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
      painter.fillRect(pixmap.rect(), color);
      return pixmap;
    };
    QIcon tinted;
    tinted.addPixmap(colored(checkTint ? tint : QColor(Qt::black)), QIcon::Normal, QIcon::On);
    tinted.addPixmap(colored(tint), QIcon::Normal, QIcon::Off);
    tinted.addPixmap(colored(Qt::black), QIcon::Active, QIcon::On);
    tinted.addPixmap(colored(Qt::black), QIcon::Active, QIcon::Off);
    return tinted;
  };
  // All that shapes the result is in the key: the icon, the tint with its alpha, and checkTint.
  return Cached(QStringLiteral("t:%1:%2:%3").arg(icon.cacheKey()).arg(tint.rgba()).arg(int(checkTint)), make);
}
