/*
 * Builds a numbered font from the application's current font on each call; nothing is cached, so a
 * changed application font shows at the next call.
 */
#include "gui/appkit/TCommonFontSet.h"

#include <QFontMetrics>
#include <QGuiApplication>

namespace {

// Point sizes by font number; numbers beyond the table take the last one.
constexpr int kPointSizes[] = {8, 7, 8, 9, 7, 10, 11, 12, 9, 14};
constexpr int kFontCount = int(sizeof(kPointSizes) / sizeof(kPointSizes[0]));

} // namespace

QFont TCommonFontSet::Font(int number, int style)
{
  QFont font = QGuiApplication::font();
  // Clamped at both ends: -3 gives 8 points, 42 gives 14.
  font.setPointSize(kPointSizes[qBound(0, number, kFontCount - 1)]);
  font.setBold(style & 1);
  font.setItalic(style & 2);
  return font;
}

int TCommonFontSet::Height(int number, int style)
{
  return QFontMetrics(Font(number, style)).height();
}

int TCommonFontSet::FindBestFontForHeight(int height)
{
  // Font 1 is the answer even when it is itself too tall.
  int best = 1;
  for (int n = 0; n < kFontCount; ++n)
    if (Height(n) <= height && Height(n) > Height(best))
      best = n;
  return best;
}
