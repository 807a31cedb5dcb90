#pragma once

#include "foundation/core/TString.h"

#include <QString>

// Flag words of the number texts:
//   bits 0-3   the minimum number of decimals (only with kNumberMinDecimals;
//              without it trailing zeros go down to none)
//   bits 4-7   the maximum number of decimals
//   0x200      a "+" before positive values
//   0x1000     kNumberMinDecimals
// So 0x202 is "integer, signed", 0x1202 + b "at least b decimals, signed",
// 16 × a + 2 "up to a decimals".
enum ENumberTextFlags : int
{
  kNumberSigned = 0x200,
  kNumberMinDecimals = 0x1000
};

QString QStringFromFloat(double value, int flags);
TString<char16_t> WStringFromFloat(double value, int flags);
QString QStringFromInt64(qint64 value, int flags = 0);
// At least width digits, zeros before (the sign, if any, before them).
QString QStringFromInt(qint64 value, int width, int flags = 0);
// A sample rate as "44,100 Hz", and as "44.1 kHz" (the remaining hertz as
// three digits, trailing zeros removed: "22.05 kHz", "48 kHz").
QString HertzText(qint64 rate);
QString KiloHertzText(qint64 rate);
TString<char16_t> WStringFromInt(qint64 value, int flags = 0);

// Level texts: the number by QStringFromFloat's flag word, then the unit.
// The low byte of the style word says what the value is: 1 a linear factor
// (shown as 20 × log10 of it), 2 a level already in decibels; 0x100 shows
// the unit "LU" and 0x200 "LUFS" in place of "dB" (so 513 is a factor in
// LUFS, 514 a loudness and 258 a loudness difference). A level that cannot
// be shown (a factor of 0 or below, -144 dB or below, a value that is not a
// number or infinite) gives `invalidText`, or "-∞" and the unit when that is
// null; the largest float (or more) shows "+∞" and the unit, the mark the
// loudness texts use for "too loud". The flag bit 0x2000 asks for at least
// one decimal.
enum EAudioLevelStyle : int
{
  kLevelFromFactor = 1,
  kLevelFromDb = 2,
  kLevelUnitLU = 0x100,
  kLevelUnitLUFS = 0x200
};
enum EAudioLevelFlags : int
{
  kLevelOneDecimal = 0x2000
};
QString QStringFromAudioLevel(double value, int style, int flags, const QString& invalidText = QString());

// "44100 Hz" (rates below 0 are given by their absolute value).
QString QStringFromSampleRate(double rate);
TString<char16_t> WStringFromSampleRate(double rate);

// Byte sizes: "512 bytes", "1.5 KB", "23.4 MB", "1.2 GB" (1 KB = 1024 bytes),
// with one decimal; QStringFromFileSize takes the number of decimals from
// the low four bits of its flag word.
QString ByteSizeToStringQ(qint64 bytes);
QString QStringFromFileSize(qint64 bytes, int flags);
