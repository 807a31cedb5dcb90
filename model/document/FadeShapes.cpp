/*
 * Computes fade gains, applies them to audio and draws the icons of the fade shapes. Audio goes
 * through ApplyFade, which takes a gain per frame from GetFadeGain and moves the state's position
 * on for the next block. Icons take another path: the icon name is parsed into direction, shape
 * and curve option, and the points come from the envelope curve functions, not from GetFadeGain.
 * The last shape used is remembered separately for fade-in and fade-out.
 */
#include "model/document/FadeShapes.h"

#include "model/audio/TChannelBuffers.h"

#include <QCoreApplication>
#include <QHash>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

namespace {

struct TShapeInfo
{
  const char* name;
  const char* iconPart;
};

// By shape value.
constexpr std::array<TShapeInfo, 7> kShapes = {{
    {QT_TRANSLATE_NOOP("QObject", "Linear"), "linear"},
    {QT_TRANSLATE_NOOP("QObject", "Sinus (*)"), "sinus"},
    {QT_TRANSLATE_NOOP("QObject", "Square-Root (*)"), "square_root"},
    {QT_TRANSLATE_NOOP("QObject", "Sinusoid"), "sinusoid"},
    {QT_TRANSLATE_NOOP("QObject", "Log"), "log"},
    {QT_TRANSLATE_NOOP("QObject", "Exponential"), "exp"},
    {QT_TRANSLATE_NOOP("QObject", "Exponential+"), "exp_plus"},
}};

// Guards the index into kShapes: a value outside 0 to 6 is treated as linear.
qint32 KnownShape(qint32 shape)
{
  return shape >= 0 && shape < qint32(kShapes.size()) ? shape : kFadeLinear;
}

// Index 0 is fade-in, 1 is fade-out. Values are stored unchecked; the name and gain lookups map
// unknown ones to linear.
std::atomic<qint32> g_lastShape[2] = {kFadeLinear, kFadeLinear};

// The shape and curve option an icon name asks for.
void ParseIconName(const QString& name, bool& fadeIn, qint32& shape, qint32& option)
{
  static const QString kFadeIn = QStringLiteral("@fade_in_");
  static const int kFadeOutLength = 10; // "@fade_out_"
  fadeIn = name.startsWith(kFadeIn);
  // A name without the fade-in prefix counts as a fade-out and loses its first 10 characters.
  // "@fade_out_exp_plus_mid" leaves "exp_plus_mid"; the loop below then cuts "_mid" and sets both
  // option bits.
  QString part = name.mid(fadeIn ? kFadeIn.size() : kFadeOutLength);
  option = 0;
  const struct
  {
    const char* suffix;
    qint32 option;
  } suffixes[] = {{"_ep", kEnvelopeCurveOptionPower},
                  {"_ea", kEnvelopeCurveOptionAmplitude},
                  {"_mid", kEnvelopeCurveOptionPower | kEnvelopeCurveOptionAmplitude}};
  for (const auto& s : suffixes) {
    if (part.endsWith(QLatin1String(s.suffix))) {
      part.chop(int(qstrlen(s.suffix)));
      option = s.option;
      break;
    }
  }
  static const QHash<QString, qint32> byIconPart = [] {
    QHash<QString, qint32> table;
    for (int i = 0; i < int(kShapes.size()); ++i)
      table.insert(QLatin1String(kShapes[size_t(i)].iconPart), i);
    return table;
  }();
  shape = byIconPart.value(part, kFadeLinear);
}

} // namespace

const QVector<EFadeShape>& FadeShapeList()
{
  static const QVector<EFadeShape> list = {kFadeLinear, kFadeSinus,       kFadeSquareRoot,     kFadeSinusoid,
                                           kFadeLog,    kFadeExponential, kFadeExponentialPlus};
  return list;
}

QString GetFadeShapeName(qint32 shape)
{
  return QCoreApplication::translate("QObject", kShapes[size_t(KnownShape(shape))].name);
}

float GetFadeGain(qint32 shape, double x)
{
  double gain;
  switch (KnownShape(shape)) {
  case kFadeSinus:
    gain = std::sin(x * M_PI / 2);
    break;
  case kFadeSquareRoot:
    // The square root of a negative number is NaN, which the clamp at the end would let through.
    gain = std::sqrt(std::max(0.0, x));
    break;
  case kFadeSinusoid:
    gain = (std::sin(x * M_PI - M_PI / 2) + 1) / 2;
    break;
  case kFadeLog:
    // The divisor is ln(1001), so the gain reaches 1 at x = 1; halfway it is already about 0.90.
    gain = std::log(1000 * x + 1) / 6.9087548;
    break;
  case kFadeExponential:
    gain = x * x;
    break;
  case kFadeExponentialPlus:
    // 4.6051702 is ln(100), so x = 1 gives (100 - 1) / 99 = 1, and x = 0.5 gives (10 - 1) / 99,
    // about 0.09.
    gain = (std::exp(4.6051702 * x) - 1) / 99;
    break;
  default:
    gain = x;
    break;
  }
  return std::clamp(float(gain), 0.0f, 1.0f);
}

QPolygonF FadeShapeIconPoints(const QString& name, int size)
{
  bool fadeIn = true;
  qint32 shape = kFadeLinear, option = 0;
  ParseIconName(name, fadeIn, shape, option);
  // Four points per pixel inside a 2-pixel border: size 16 gives 49 points, with x running from 2
  // to 14.
  const int count = 4 * size - 15;
  QPolygonF points;
  const int curve = FadeShapeToEnvelopeBits(shape) | option;
  for (int i = 0; i < count; ++i) {
    const double t = double(i) / double(4 * size - 16);
    const double v = EnvelopeCurveValue(curve, fadeIn ? t : 1 - t);
    // Pixel rows count downwards, so the value is subtracted: at size 16 a value of 0 lies at y =
    // 14 and 1 at y = 2.
    points.append(QPointF(i * 0.25 + 2, (size - 2) - v * (size - 4)));
  }
  return points;
}

QPixmap DrawFadeShapeIcon(const QString& name, int size)
{
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  const QPolygonF points = FadeShapeIconPoints(name, size);
  // Sizes of 4 and below give fewer than two points, so the pixmap stays transparent.
  if (points.size() < 2)
    return pixmap;
  QPainter painter(&pixmap);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  painter.setPen(QPen(Qt::black, size * 0.01 + 1.1, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
  painter.drawPolyline(points);
  return pixmap;
}

qint32 LastFadeShape(bool fadeIn)
{
  return g_lastShape[fadeIn ? 0 : 1].load();
}

void SetLastFadeShape(bool fadeIn, qint32 shape)
{
  g_lastShape[fadeIn ? 0 : 1].store(shape);
}

int FadeBlock(TFadeState& state, const TChannelBuffers& input, qint64 frames, TChannelBuffers& output,
              qint64& outputFrames, int callMode)
{
  if (callMode == 2)
    return 3;
  if (frames <= 0)
    return 1;
  const int channels = input.GetChannelCount();
  // The output is resized only when its channel count differs or it is too small, so a fitting
  // buffer is reused.
  if ((output.GetChannelCount() != channels || output.GetFrameCapacity() < frames) &&
      !output.Resize(channels, frames))
    return 0; // no room for the block: stop rather than write past the buffers
  ApplyFade(state, input.GetBuffers(), output.GetBuffers(), channels, frames);
  // Set only on this path; the earlier returns leave the caller's count as it was.
  outputFrames = frames;
  return 1;
}

void ApplyFade(TFadeState& state, const float* const* input, float* const* output, int channels,
               qint64 frames)
{
  for (int c = 0; c < channels; ++c) {
    const float* in = input[c];
    float* out = output[c];
    for (qint64 j = 0; j < frames; ++j) {
      // Length 4 gives 0, 0.25, 0.5 and 0.75, so a fade-in starts at 0 but its last frame stays
      // just below x = 1; a fade-out runs 1, 0.75, 0.5, 0.25.
      const double x = double(state.position + j) / double(state.length);
      out[j] = GetFadeGain(state.shape, state.fadeIn ? x : 1 - x) * in[j];
    }
  }
  // Advanced once after all channels, so that they get the same gain at the same frame.
  state.position += frames;
}
