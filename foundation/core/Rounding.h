#pragma once

#include <QtGlobal>

// Closest integer, halves away from zero.
double RoundToClosestInteger(double value);
qint32 RoundToClosestInteger32(double value);
qint64 RoundToClosestInteger64(double value);

// Rounds to so many significant digits. Modes: 0 closest, 1 towards zero,
// 2 away from zero, 3 closest readable step: the last significant digit
// becomes a multiple of step / 10 (step 50: the digit is 0 or 5, so two
// digits give steps such as 1.0, 1.5, 2.0 ... 9.5, 10).
double RoundToSignificantDigits(double value, int digits, int mode = 0, int step = 10);

// The closest multiple of step at or above (below) the value; a value that
// is a multiple but for floating-point noise stays where it is.
double RoundUpFloat(double value, double step);
double RoundDownFloat(double value, double step);

// Decimal digits of the integer part of |value| (1 for 0).
int GetNumDigitsOf(qint64 value);
// Index of the highest set bit, -1 for 0.
int FindHighestBitPosition(quint64 value);
// The smallest power of two not below value (1 for values below 2); the
// exponent goes to power when given.
qint64 FindPowerOf2EqualOrAbove(qint64 value, int* power = nullptr);
