/*
 * Builds display texts for loudness values and keeps the reference they are compared with.
 * BextLoudnessText turns a stored field of hundredths into a number and hands loudness fields on
 * to LoudnessText, which formats the value and, in mode 0, adds its distance to the reference. The
 * reference is shared by the whole program, so a text shows the distance to the value current when
 * it was built.
 */
#include "model/formats/LoudnessTexts.h"

#include "foundation/core/NumberTexts.h"
#include "foundation/core/TextConstants.h"
#include "model/formats/BextChunk.h"

#include <QCoreApplication>

#include <atomic>
#include <cfloat>
#include <cmath>

namespace {

// Relaxed access is enough because the number stands alone: no other data is published with it.
std::atomic<float> g_reference{-23.0f};

constexpr int kLoudnessStyle = kLevelFromDb | kLevelUnitLUFS; // 514
constexpr int kDifferenceStyle = kLevelFromDb | kLevelUnitLU; // 258

// -144 and below is no value; 48 and above shows as too loud.
float Clamped(float lufs)
{
  if (lufs <= -144)
    return -144;
  return lufs >= 48 ? FLT_MAX : lufs;
}

} // namespace

float GetReferenceLoudness()
{
  return g_reference.load(std::memory_order_relaxed);
}

void SetReferenceLoudness(float lufs)
{
  g_reference.store(lufs, std::memory_order_relaxed);
}

QString LoudnessText(int flags, const QString& unit, int mode, float lufs)
{
  flags |= mode == 2 ? int(kLevelOneDecimal) : int(kNumberSigned);
  const float x = Clamped(lufs);
  QString text = QStringFromAudioLevel(x, kLoudnessStyle, flags | kNumberMinDecimals, unit);
  // A text equal to the unit means there was no level, so there is no distance to give either.
  if (mode != 0 || text == unit)
    return text;
  text += g_space;
  const float difference = Clamped(x - GetReferenceLoudness());
  // Rounding to tenths comes before the test, so a tiny distance counts as none: with reference
  // -23, a value of -23.04 gives -0.04 and then 0, while -20.04 gives 2.96 and then 3.
  const double t = std::round(10.0 * difference) / 10;
  if (t != 0) {
    // The distance keeps the decimals of the value, without a sign of its
    // own: the sign stands apart.
    const QString distance = QStringFromAudioLevel(std::fabs(t), kDifferenceStyle,
                                                   (flags & ~kNumberSigned) | kNumberMinDecimals, unit);
    text += QCoreApplication::translate("Audio", "(reference %1 %2)").arg(t < 0 ? g_minus : g_plus, distance);
  } else {
    text += QCoreApplication::translate("Audio", "(as reference)");
  }
  return text;
}

QString BextLoudnessText(const BextChunk& record, qint16 hundredths, int type, const QString& unit, int mode)
{
  // Loudness fields came with version 2 of the broadcast extension, so older records hold none.
  if (hundredths == BextChunk::kLoudnessNotSet || record.version < 2)
    return QString();
  // A stored -2300 becomes -23.0.
  const float x = float(hundredths * 0.01);
  const int flags = mode == 2 ? 0x3001 : 0x1201;
  switch (type) {
  case 2:
    return QStringFromAudioLevel(x, kLevelFromDb, flags, unit);
  case 1:
    return QStringFromAudioLevel(x, kDifferenceStyle, flags, unit);
  case 0:
    return LoudnessText(1, unit, mode, x);
  default:
    return QString();
  }
}
