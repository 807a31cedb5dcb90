#include "gui/waveview/RulerLabelTexts.h"

#include "foundation/core/TTimeMetrics.h"

#include <QHash>

#include <array>

namespace {

// The texts of one format, metrics and flags.
struct TTimeTexts
{
  bool used = false;
  ETimeFormat format = ETimeFormat(0);
  int flags = 0;
  TTimeMetrics metrics;
  QHash<frame_t, QString> texts;
};

// A view's rulers show a format or two each: a few are kept, the oldest
// going first.
constexpr size_t kKeptFormats = 4;
// Labels of all zooms and scroll positions stay well below this; past it
// the format's texts start again.
constexpr int kKeptTexts = 4096;

TTimeTexts& TextsOf(ETimeFormat format, const TTimeMetrics& metrics, int flags)
{
  thread_local std::array<TTimeTexts, kKeptFormats> kept;
  thread_local size_t next = 0;
  for (TTimeTexts& texts : kept)
    if (texts.used && texts.format == format && texts.flags == flags && texts.metrics == metrics)
      return texts;
  TTimeTexts& texts = kept[next];
  next = (next + 1) % kept.size();
  texts = TTimeTexts{true, format, flags, metrics, {}};
  return texts;
}

} // namespace

QString RulerTimeText(frame_t position, ETimeFormat format, const TTimeMetrics& metrics, int flags)
{
  TTimeTexts& kept = TextsOf(format, metrics, flags);
  auto found = kept.texts.constFind(position);
  if (found != kept.texts.constEnd())
    return *found;
  if (kept.texts.size() >= kKeptTexts)
    kept.texts.clear();
  const QString text = QStringFromTime(double(position), format, metrics, flags);
  kept.texts.insert(position, text);
  return text;
}
