#include "gui/appkit/StyleStandardIcons.h"

#include <QHash>
#include <QObject>

namespace {

constexpr char kCacheName[] = "StandardIconCache";

// A style's icons, kept by the style itself: they go with it, whenever that
// is (an application object may outlive the program's static objects).
class TStyleIconCache : public QObject
{
public:
  explicit TStyleIconCache(QObject* style) : QObject(style) { setObjectName(QLatin1String(kCacheName)); }
  QHash<int, QIcon> icons;
};

} // namespace

QIcon StandardIconOf(const QStyle* style, QStyle::StandardPixmap which)
{
  if (!style)
    return {};
  // Found by its name: the class has no meta-object of its own to be cast by.
  auto* cache = static_cast<TStyleIconCache*>(
      style->findChild<QObject*>(QLatin1String(kCacheName), Qt::FindDirectChildrenOnly));
  if (!cache)
    // The cache changes nothing the style shows: a const style may keep one.
    cache = new TStyleIconCache(const_cast<QStyle*>(style));
  const auto known = cache->icons.constFind(int(which));
  if (known != cache->icons.constEnd())
    return known.value();
  const QIcon icon = style->standardIcon(which);
  cache->icons.insert(int(which), icon);
  return icon;
}
