#pragma once

// Fade shapes shared by audio-file and montage fades, and the curve codes
// that envelope points carry in their flags (bits 20-24). Both numberings are
// stored in files and presets; they differ for Log and the exponentials, so
// they are only ever converted through the table here, never by shifting.

#include <QtGlobal>

enum EFadeShape : qint32
{
  kFadeLinear = 0,
  kFadeSinus = 1,
  kFadeSquareRoot = 2,
  kFadeSinusoid = 3,
  kFadeLog = 4,
  kFadeExponential = 5,
  kFadeExponentialPlus = 6,
};

// Curve codes (the value in bits 20-24 of an envelope point's flags).
enum EEnvelopeCurveCode : qint32
{
  kCurveLinear = 0,
  kCurveSine = 1,
  kCurveSquareRoot = 2,
  kCurveSinusoid = 3,
  kCurveSquare = 4,
  kCurveExponential = 5,
  kCurveLogarithmic = 6,
};

constexpr qint32 kEnvelopeCurveShift = 20;
constexpr qint32 kEnvelopeCurveMask = 0x1F00000;
// Curve options: the complementary curve and the mirrored curve.
constexpr qint32 kEnvelopeCurveOptionPower = 0x80000;
constexpr qint32 kEnvelopeCurveOptionAmplitude = 0x40000;
constexpr qint32 kEnvelopeShapeFieldMask = 0x1FC0000;

// Unknown shapes count as linear.
qint32 FadeShapeToCurveCode(qint32 shape);
qint32 CurveCodeToFadeShape(qint32 curveCode);
// The shape as the bits of an envelope point's shape field (0x600000 for Log).
inline qint32 FadeShapeToEnvelopeBits(qint32 shape)
{
  return FadeShapeToCurveCode(shape) << kEnvelopeCurveShift;
}

// The gain 0 ... 1 of a curve code at x in 0 ... 1 (x is clamped); unknown
// codes are linear.
double CurveGain(qint32 curveCode, double x);

// A fade curve from point flags: the curve code in bits 20-24 and the option
// bits 0x40000 and 0x80000. With no option c(position); with 0x80000
// sqrt(1 - c^2), with 0x40000 1 - c, with both their mean, where c is then
// taken at 1 - position.
double EnvelopeCurveValue(int curveBits, double position);
