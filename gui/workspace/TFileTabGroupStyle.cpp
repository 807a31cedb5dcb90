/*
 * Answers two custom metrics, PM_CustomBase + 7 and + 8, with 5 and 3; the base style answers the
 * others.
 */
#include "gui/workspace/TFileTabGroupStyle.h"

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
