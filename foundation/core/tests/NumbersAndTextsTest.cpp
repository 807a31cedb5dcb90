/*
 * Checks the conversions between numbers, notes and texts, mostly through tables that pair an
 * input with its exact expected result. The tables concentrate on the edges: rounding to zero,
 * infinities, the extremes of the integer types, malformed bytes and limits that fall inside a
 * character. Failing rows print their input, so a new row needs no message of its own. The display
 * settings for notes are also written to a stream and read back, including from a section with bad
 * fields.
 */
#include "foundation/core/Identifiers.h"
#include "foundation/core/Notes.h"
#include "foundation/core/NumberTexts.h"
#include "foundation/core/Rounding.h"
#include "foundation/core/TMidiNoteDisplay.h"
#include "foundation/core/TStraightLine.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "foundation/core/TextConstants.h"
#include "foundation/core/TextHelpers.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <limits>

#include <cmath>

TEST(NumberTexts, FloatOptionWords)
{
  // With at most 2 and at least 1 decimals, -6.0206 gives -6.02. A minimum above the maximum wins:
  // 0.1234 with 1 and 9 is padded to nine decimals. A value that rounds to zero loses its sign,
  // and zero gets no plus.
  struct Case
  {
    double value;
    int flags;
    const char* text;
  };
  // The option words the level rulers pass: maximum decimals in bits 4-7,
  // 0x1000 + minimum decimals, 0x200 signed.
  const Case cases[] = {
      {-6.0206, 0x202, "-6"},
      {3.0, 0x202, "+3"},
      {-6.0206, 0x10 | 0x1201, "-6.0"},
      {-6.0206, 0x20 | 0x1201, "-6.02"},
      {-6.0, 0x30 | 0x1201, "-6.0"},
      {12.5, 0x20 | 2, "12.5"},
      {12.0, 0x20 | 0x1002, "12.00"},
      {0.25, 0x10 | 2, "0.3"},
      {0.0, 0x30 | 0x202, "0"},
      {-0.0001, 0x20 | 2, "0"},
      {0.1234, 0x10 | 0x1009, "0.123400000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WStringFromFloat(c.value, c.flags).qString(), c.text) << c.value << " " << std::hex << c.flags;
  EXPECT_EQ(QStringFromFloat(0, 0x202), g_zero);
  EXPECT_EQ(WStringFromInt(-42).qString(), "-42");
  EXPECT_EQ(QStringFromInt64(42, kNumberSigned), "+42");
  // A width pads with zeros after the sign; a longer number keeps its digits.
  EXPECT_EQ(QStringFromInt(3, 4), "0003");
  // The width counts digits and not the sign, so -7 at width 3 takes four characters.
  EXPECT_EQ(QStringFromInt(-7, 3), "-007");
  EXPECT_EQ(QStringFromInt(12345, 2), "12345");
  EXPECT_EQ(QStringFromInt(5, 0, kNumberSigned), "+5");
  // The magnitude of this value does not fit a qint64, so simply negating it would overflow.
  EXPECT_EQ(QStringFromInt(std::numeric_limits<qint64>::min(), 0), "-9223372036854775808");
  // A negative rate is shown by its magnitude.
  EXPECT_EQ(QStringFromSampleRate(-8117), "8117 Hz");
  EXPECT_EQ(WStringFromSampleRate(44100).qString(), "44100 Hz");
  EXPECT_EQ(ByteSizeToStringQ(512), "512 bytes");
  // Units step by 1024: 1536 / 1024 is 1.5.
  EXPECT_EQ(ByteSizeToStringQ(1536), "1.5 KB");
  EXPECT_EQ(QStringFromFileSize(5LL << 30, 2050), "5.00 GB");
}

TEST(NumberTexts, AudioLevelStyles)
{
  // Factors are turned into decibels as 20 * log10(value), so 0.5 gives -6.02 and 1.0 gives 0. As
  // above, -0.001 rounds to zero and must not appear as "-0.00".
  struct Case
  {
    double value;
    int style;
    int flags;
    const char* text;
  };
  // The ReplayGain gain text (style 2, 0x1202) must keep the placeholder's
  // form "+000.00 dB": explicit sign, two decimals, the unit.
  const Case cases[] = {
      {6.59f, kLevelFromDb, 0x1202, "+6.59 dB"},
      {-3.2, kLevelFromDb, 0x1202, "-3.20 dB"},
      {0.0, kLevelFromDb, 0x1202, "0.00 dB"},
      {-0.001, kLevelFromDb, 0x1202, "0.00 dB"},
      {0.5, kLevelFromFactor, 0x1202, "-6.02 dB"},
      {1.0, kLevelFromFactor, 0x202, "0 dB"},
      {2.0, kLevelFromFactor, 0x10 | 0x1201, "+6.0 dB"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QStringFromAudioLevel(c.value, c.style, c.flags, "-"), c.text) << c.value << " " << c.style;
  // Levels without a decibel value give the caller's text, or minus infinity.
  EXPECT_EQ(QStringFromAudioLevel(0.0, kLevelFromFactor, 0x1202, "-"), "-");
  // No text is passed for the invalid case here, so the infinity form appears.
  EXPECT_EQ(QStringFromAudioLevel(-1.0, kLevelFromFactor, 0x1202), QString::fromUtf8("-\u221e dB"));
  EXPECT_EQ(QStringFromAudioLevel(std::nan(""), kLevelFromDb, 0x1202, "-"), "-");
  EXPECT_EQ(QStringFromAudioLevel(-HUGE_VAL, kLevelFromDb, 0x1202, "-"), "-");
}

TEST(NumberTexts, AudioLevelUnitsAndOptionWords)
{
  // In these rows the style is a base plus a unit: 514 is 512 + 2 and gives LUFS, 258 is 256 + 2
  // and gives LU, while 2 alone gives dB. With 1 in place of 2 the value is a factor, so 0.1 under
  // 513 reads -20 LUFS.
  struct Case
  {
    double value;
    int style;
    int flags;
    // Takes the place of minus infinity but not of plus infinity, as the last row shows.
    const char* invalid; // null for none
    const char* text;
  };
  // One row for each style and flag word the loudness texts, the gain and
  // peak labels pass.
  const Case cases[] = {
      {-23.04, 514, 0x1201, nullptr, "-23.0 LUFS"}, // loudness, signed
      {1.25, 514, 0x1201, nullptr, "+1.3 LUFS"},
      {-23.04, 514, 0x3001, nullptr, "-23.0 LUFS"}, // loudness, unsigned
      {7.0, 258, 0x1001, nullptr, "7.0 LU"},        // distance to the reference
      {12.5, 258, 0x1201, nullptr, "+12.5 LU"},     // loudness range
      {12.5, 258, 0x3001, nullptr, "12.5 LU"},
      {-0.5, 2, 0x1201, nullptr, "-0.5 dB"}, // true peak
      {0.25, 2, 0x3001, nullptr, "0.3 dB"},
      {0.5, 1, 514, nullptr, "-6 dB"}, // gains and peaks as factors
      {0.7, 1, 8706, nullptr, "-3.1 dB"},
      {0.5, 1, 8706, nullptr, "-6 dB"},
      {2.0, 1, 0x2202, nullptr, "+6 dB"},
      {0.5, 1, 515, nullptr, "-6 dB"},
      {0.5, 1, 513, nullptr, "-6 dB"},
      {0.5, 1, 3, nullptr, "-6 dB"},
      {0.1, 513, 515, nullptr, "-20 LUFS"},
      {-144.0, 514, 0x1201, "", ""}, // the meters' "no value"
      {-144.0, 514, 0x1201, "LUFS", "LUFS"},
      {-200.0, 2, 0x1202, nullptr, "-\u221e dB"},
      {0.0, 513, 514, nullptr, "-\u221e LUFS"},
      {3.4028234663852886e38, 514, 0x1201, nullptr, "+\u221e LUFS"}, // too loud
      {3.4028234663852886e38, 258, 0x1001, "-", "+\u221e LU"},
  };
  // A null pointer becomes a null QString, which stands for no text given by the caller.
  for (const Case& c : cases)
    EXPECT_EQ(QStringFromAudioLevel(c.value, c.style, c.flags, c.invalid ? QString(c.invalid) : QString()),
              QString::fromUtf8(c.text))
        << c.value << " " << c.style << " " << std::hex << c.flags;
}

TEST(Rounding, Table)
{
  // Halves go away from zero, on both sides: 2.5 gives 3 and -2.5 gives -3.
  EXPECT_EQ(RoundToClosestInteger(2.5), 3);
  EXPECT_EQ(RoundToClosestInteger32(-2.5), -3);
  // Values outside the range stop at its end, and NaN has a fixed answer, where a bare cast would
  // be undefined.
  EXPECT_EQ(RoundToClosestInteger32(1e12), INT32_MAX);
  EXPECT_EQ(RoundToClosestInteger32(std::nan("")), INT32_MIN);
  EXPECT_EQ(RoundToClosestInteger64(1e10 + 0.4), 10000000000LL);

  EXPECT_DOUBLE_EQ(RoundToSignificantDigits(0.0137, 2), 0.014);
  // With 50 as the last argument both results are multiples of 0.005: 0.0137 goes to 0.015 and
  // 0.0121 to 0.010.
  EXPECT_DOUBLE_EQ(RoundToSignificantDigits(0.0137, 2, 3, 50), 0.015);
  EXPECT_DOUBLE_EQ(RoundToSignificantDigits(0.0121, 2, 3, 50), 0.010);
  EXPECT_DOUBLE_EQ(RoundToSignificantDigits(-1234, 2, 1), -1200);
  // With 2 as the third argument the rounding goes up, to 1300, although 1200 is closer.
  EXPECT_DOUBLE_EQ(RoundToSignificantDigits(1201, 2, 2), 1300);
  EXPECT_EQ(RoundToSignificantDigits(0, 2, 3, 50), 0);

  // The expected value is 3 * 0.1 as a double. A value already on a step must stay there and not
  // climb to 0.4.
  EXPECT_DOUBLE_EQ(RoundUpFloat(0.3, 0.1), 0.30000000000000004);
  EXPECT_DOUBLE_EQ(RoundUpFloat(0.31, 0.1), 0.4);
  EXPECT_DOUBLE_EQ(RoundDownFloat(-0.31, 0.1), -0.4);
  // In doubles 0.7 / 0.1 comes out just below 7, so a bare floor would answer 0.6. The result has
  // to be seven whole steps.
  EXPECT_DOUBLE_EQ(RoundDownFloat(0.7, 0.1), 0.7000000000000001);

  EXPECT_EQ(GetNumDigitsOf(0), 1);
  EXPECT_EQ(GetNumDigitsOf(-999), 3);
  // The sign is not counted, and the magnitude is one more than an int64 can hold.
  EXPECT_EQ(GetNumDigitsOf(INT64_MIN), 19);
  EXPECT_EQ(FindHighestBitPosition(0), -1);
  EXPECT_EQ(FindHighestBitPosition(1ULL << 63), 63);
  int power = -1;
  EXPECT_EQ(FindPowerOf2EqualOrAbove(1000, &power), 1024);
  EXPECT_EQ(power, 10);
  EXPECT_EQ(FindPowerOf2EqualOrAbove(1024), 1024);
  // Zero has no power of two below it; the smallest answer is 1, with exponent 0.
  EXPECT_EQ(FindPowerOf2EqualOrAbove(0, &power), 1);
  EXPECT_EQ(power, 0);
}

TEST(Notes, FrequencyAndNoteAreInverseForAReferencePitch)
{
  for (double pitch : {440.0, 432.0})
    for (double note : {0.0, 57.3, 69.0, 127.0}) {
      EXPECT_NEAR(FrequencyToNote(NoteToFrequency(note, pitch), pitch), note, 1e-9);
    }
  // Note 81 is 12 above note 69, one octave, so 440 doubles to 880.
  EXPECT_DOUBLE_EQ(NoteToFrequency(81), 880);
  // There is no logarithm of 0, so this input needs an answer of its own.
  EXPECT_EQ(FrequencyToNote(0), 0);
  EXPECT_EQ(AStringFromFrequency(440, 32, nullptr, 0), "440.00 Hz");
  // 1200 * log2(445 / 440) is about 19.6 cents, shown as +20.
  EXPECT_EQ(QStringFromFrequency(445, kFrequencyWithNote), "445.00 Hz (A3 +20 ct)");
  // The limit of 6 characters leaves room for the number alone, so unit and note are dropped.
  EXPECT_EQ(AStringFromFrequency(445, 6, nullptr, kFrequencyWithNote), "445.00");
  EXPECT_EQ(QStringFromFrequency(44100, 16, nullptr, kFrequencyWholeHertz | kFrequencyWithNote), "44100 Hz");
  EXPECT_EQ(QStringFromFrequency(440, kFrequencyPitchFields), "A 3 / 0 cents");
  EXPECT_EQ(QStringFromFrequency(NoteToFrequency(61.2), kFrequencyPitchFields), "C# 3 / 20 cents");
}

TEST(Notes, PartsOfANoteRoundTrip)
{
  // Cents run from -49 to 50; the octave of note 60 is 3, that of note 11 is -2.
  const struct
  {
    // The nearest note is chosen first and the cents are measured from it. 60.51 becomes note 61
    // less 49 cents, while 59.5 stays with note 59 at 50 cents. 71.999 rounds to 72, so the octave
    // becomes 4 and the cents 0.
    double midi;
    int note, octave, cents;
  } cases[] = {{69, 9, 3, 0},      {60, 0, 3, 0},   {59.5, 11, 2, 50}, {60.49, 0, 3, 49},
               {60.51, 1, 3, -49}, {11, 11, -2, 0}, {0, 0, -2, 0},     {71.999, 0, 4, 0}};
  for (const auto& c : cases) {
    int note = -1, octave = -1, cents = -1;
    FrequencyToNote(NoteToFrequency(c.midi), &note, &octave, &cents);
    EXPECT_EQ(note, c.note) << c.midi;
    EXPECT_EQ(octave, c.octave) << c.midi;
    EXPECT_EQ(cents, c.cents) << c.midi;
    // Whole cents lose up to half a cent, a relative error of about 0.0003, so the tolerance is
    // wider than that.
    EXPECT_NEAR(NoteToFrequency(note, octave, cents), NoteToFrequency(c.midi),
                NoteToFrequency(c.midi) * 1e-3);
  }

  TMidiNoteDisplay display;
  EXPECT_EQ(display.ToString(60), "C3");
  EXPECT_EQ(display.ToString(69), "A3");
  // Note 1 lies in octave 1 / 12 - 2, which is -2.
  EXPECT_EQ(display.ToString(1), "C#-2");
  display.m_useFlats = true;
  display.m_middleCOctave = 4;
  EXPECT_EQ(display.ToString(61), "Db4");
  // MIDI notes end at 127, so 128 has no name.
  EXPECT_TRUE(display.ToString(128).isEmpty());

  // The display modes, the padded numbers and the middle-C choices.
  TMidiNoteDisplay shown;
  // Shifts the octaves up by one against the default: 60 reads C4 here and C3 above.
  shown.SetKeyOffset(3);
  EXPECT_EQ(shown.DisplayText(60), "C4");
  shown.m_displayMode = TMidiNoteDisplay::kKeyAndNumber;
  EXPECT_EQ(shown.DisplayText(60), "C4 (60)");
  shown.m_numericStyle = TMidiNoteDisplay::kThreeDigits;
  shown.m_displayMode = TMidiNoteDisplay::kNumberAndKey;
  EXPECT_EQ(shown.DisplayText(9), "009 (A-1)");
  shown.m_displayMode = TMidiNoteDisplay::kNumber;
  EXPECT_EQ(shown.DisplayText(127), "127");
  shown.SetKeyOffset(7); // not a choice: kept
  EXPECT_EQ(shown.KeyOffset(), 3);

  // Its stored form; a missing section or a bad field keeps the values held.
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, QStringLiteral("Test"));
  shown.WriteState(out, "MidiNoteDisplay");
  {
    // Holds values outside the choices, to be refused when read below.
    TTaggedSectionScope bad(out, "Bad");
    out.SetValue(99, "Display");
    out.SetValue(-5, "KeyOffset");
  }
  out.CloseWriting();
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  in.MoveToDataStart();
  TMidiNoteDisplay read;
  read.RestoreState(in, "MidiNoteDisplay");
  // Compares with settings changed from the defaults, so a field left out of the stream would
  // show.
  EXPECT_EQ(read, shown);
  TMidiNoteDisplay kept;
  kept.RestoreState(in, "Missing");
  kept.RestoreState(in, "Bad");
  // Equal to a fresh object: neither the missing nor the bad section has changed anything.
  EXPECT_EQ(kept, TMidiNoteDisplay());
}

TEST(TextHelpers, ExplodeTrimConstantsAndIdentifiers)
{
  // Each character of the second argument separates on its own. With true the empty parts between
  // neighbouring separators are dropped; with false they are kept.
  EXPECT_EQ(ExplodeString("wav, aif;;mp3 ", " ,;", true), QStringList({"wav", "aif", "mp3"}));
  EXPECT_EQ(ExplodeString("a;;b", ";", false), QStringList({"a", "", "b"}));
  EXPECT_EQ(TrimRight("  x \t\n"), "  x");
  EXPECT_EQ(Trim("  x \t\n"), "x");
  EXPECT_EQ(g_br, "<br>");
  EXPECT_EQ(g_space, " ");

  // The well-known check value of CRC-32 for these nine digits.
  EXPECT_EQ(ComputeCrc32(QByteArray("123456789")), 0xCBF43926u);
  // Passing an earlier result continues the sum, so data can be fed in pieces.
  EXPECT_EQ(ComputeCrc32(QByteArray("56789"), ComputeCrc32(QByteArray("1234"))), 0xCBF43926u);
  const QString uuid = NewUuid();
  // The fixed 4 is the version digit of a random UUID; braces and capitals are not accepted.
  EXPECT_TRUE(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[0-9a-f]{4}-[0-9a-f]{12}$")
                  .match(uuid)
                  .hasMatch())
      << uuid.toStdString();
  EXPECT_NE(uuid, NewUuid());

  TStraightLine line;
  line.Reset(10, 1.0, 20, 3.0);
  // The slope is (3 - 1) / (20 - 10) = 0.2, so y is 1 + 5 * 0.2 = 2.
  EXPECT_DOUBLE_EQ(line.GetY(15), 2.0);
  // Both points share one x, which allows no slope; the line is then flat at the second y.
  line.Reset(5, 1.0, 5, 7.0);
  EXPECT_DOUBLE_EQ(line.GetY(100), 7.0);
}

TEST(TextHelpers, LimitedUtf8NeverSplitsACharacter)
{
  // "aé€😀": 1 + 2 + 3 + 4 bytes.
  const QString text = QString::fromUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  const struct
  {
    // Characters end at bytes 1, 3, 6 and 10, and a cut falls back to the last end within the
    // limit: 5 keeps 3 bytes and 9 keeps 6.
    int limit;
    int bytes;
  } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 3}, {5, 3}, {6, 6}, {9, 6}, {10, 10}, {255, 10}};
  for (const auto& c : cases) {
    const QByteArray cut = GetLimitedUtf8(text, c.limit);
    EXPECT_EQ(cut.size(), c.bytes) << c.limit;
    EXPECT_TRUE(IsUtf8(cut)) << c.limit;
    // Catches a result of the right length that holds other characters.
    EXPECT_TRUE(text.startsWith(QString::fromUtf8(cut))) << c.limit;
  }
}

TEST(TextHelpers, IsUtf8AcceptsOnlyWellFormedSequences)
{
  const struct
  {
    // Overlong forms spell a character in more bytes than it needs. Accepting them would give "/"
    // several spellings, so they are refused like cut or stray bytes.
    const char* bytes;
    bool utf8;
  } cases[] = {
      {"", true},
      {"plain ASCII", true},
      {"caf\xC3\xA9", true},
      {"\xF0\x9F\x98\x80", true},
      {"caf\xE9", false},          // Windows-1252 / Latin-1 e-acute
      {"\x80", false},             // stray continuation byte
      {"\xC3", false},             // cut at the end
      {"\xC0\xAF", false},         // overlong "/"
      {"\xE0\x80\xAF", false},     // overlong "/"
      {"\xED\xA0\x80", false},     // surrogate
      {"\xF4\x90\x80\x80", false}, // above U+10FFFF
      {"\xF8\x88\x80\x80\x80", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsUtf8(QByteArray(c.bytes)), c.utf8) << c.bytes;
}

TEST(TextHelpers, NaturalCompareOrdersDigitRunsByValue)
{
  const struct
  {
    const char* a;
    const char* b;
    // Digit runs compare as numbers: 010 is above 9, and 007 equals 7. Other characters compare by
    // code unless case is ignored, which puts "B" before "a".
    int sign;
  } cases[] = {
      {"track 9", "track 10", -1},
      {"take 010", "take 9", 1},
      {"a", "a", 0},
      {"a", "ab", -1},
      {"007", "7", 0},
      {"B", "a", -1},
      {"0 h 5 s", "0 h 40 s", -1},
  };
  for (const auto& c : cases) {
    const int result = NaturalCompare(c.a, c.b);
    // Reduces the result to -1, 0 or 1, since its size is not part of what is tested.
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " / " << c.b;
  }
  EXPECT_EQ(NaturalCompare("B", "a", Qt::CaseInsensitive) > 0, true);
  EXPECT_EQ(NaturalCompare("Take 2", "take 2", Qt::CaseInsensitive), 0);
}
