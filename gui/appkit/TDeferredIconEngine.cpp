/*
 * Puts off running the loader until a call needs the image, then passes the calls on to an
 * ordinary QIcon kept in m_icon. Drawing, measuring and changing go through Loaded(), which fills
 * that icon once; key(), clone() and the null query do not cause a load.
 */
#include "gui/appkit/TDeferredIconEngine.h"

#include <QGuiApplication>
#include <QPainter>

TDeferredIconEngine::TDeferredIconEngine(TLoader loader) : m_loader(std::move(loader)) {}

QIcon& TDeferredIconEngine::Loaded() const
{
  if (!m_icon) {
    // An empty loader or a null image still stores an empty icon, so a failed load is not tried
    // again.
    const QPixmap image = m_loader ? m_loader() : QPixmap();
    m_icon = image.isNull() ? QIcon() : QIcon(image);
  }
  return *m_icon;
}

void TDeferredIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
  // As an icon made from an image draws itself: the image of the rectangle's
  // size, stretched over it.
  const qreal ratio =
      qApp->testAttribute(Qt::AA_UseHighDpiPixmaps) ? painter->device()->devicePixelRatioF() : qreal(1.0);
  const QPixmap image = Loaded().pixmap(rect.size() * ratio, mode, state);
  if (!image.isNull())
    painter->drawPixmap(rect, image);
}

QPixmap TDeferredIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
  return Loaded().pixmap(size, mode, state);
}

QSize TDeferredIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
  return Loaded().actualSize(size, mode, state);
}

void TDeferredIconEngine::addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state)
{
  // Loading comes first, so the added pixmap joins the image instead of standing in for it.
  Loaded().addPixmap(pixmap, mode, state);
}

void TDeferredIconEngine::addFile(const QString& fileName, const QSize& size, QIcon::Mode mode,
                                  QIcon::State state)
{
  Loaded().addFile(fileName, size, mode, state);
}

QString TDeferredIconEngine::key() const
{
  return QStringLiteral("TDeferredIconEngine");
}

QIconEngine* TDeferredIconEngine::clone() const
{
  auto* copy = new TDeferredIconEngine(m_loader);
  // An unread icon leaves the copy to run the loader itself; a read one spares it that.
  copy->m_icon = m_icon;
  return copy;
}

QList<QSize> TDeferredIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state) const
{
  return Loaded().availableSizes(mode, state);
}

QString TDeferredIconEngine::iconName() const
{
  return Loaded().name();
}

void TDeferredIconEngine::virtual_hook(int id, void* data)
{
  // Asking does not load; once loaded, an image that came out null makes the icon null.
  if (id == QIconEngine::IsNullHook) {
    // Not read yet: the maker knew the image exists.
    *static_cast<bool*>(data) = m_icon && m_icon->isNull();
    return;
  }
  QIconEngine::virtual_hook(id, data);
}
