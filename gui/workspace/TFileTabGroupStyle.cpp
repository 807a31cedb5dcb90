#include "gui/workspace/TFileTabGroupStyle.h"

#include <QCoreApplication>
#include <QMutex>
#include <QPointer>

namespace {

QMutex g_styleMutex;
QPointer<TFileTabGroupStyle> g_style;
bool g_styleDeleted = false;

} // namespace

TFileTabGroupStyle::TFileTabGroupStyle() : QProxyStyle() {}

int TFileTabGroupStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                    const QWidget* widget) const
{
  if (metric == PixelMetric(PM_CustomBase + 7))
    return 5;
  if (metric == PixelMetric(PM_CustomBase + 8))
    return 3;
  return QProxyStyle::pixelMetric(metric, option, widget);
}

TFileTabGroupStyle* TFileTabGroupStyle::Shared()
{
  QMutexLocker lock(&g_styleMutex);
  if (!g_style && !g_styleDeleted) {
    g_style = new TFileTabGroupStyle;
    // Deleted with the application, before Qt's own styles go.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
      QMutexLocker inner(&g_styleMutex);
      delete g_style;
      g_styleDeleted = true;
    });
    g_style->setParent(qApp);
  }
  return g_style;
}
