#pragma once

#include "foundation/core/TString.h"

#include <QString>

class TTimeMetrics;

// MIDI note numbers and frequencies, with the reference pitch being the
// frequency of note 69 (A3 in this program's naming, where 60 is C3).
double NoteToFrequency(double note, double referencePitch = 440);
double FrequencyToNote(double frequency, double referencePitch = 440);

// The same in musical parts: the note in its octave (0 C to 11 B), the
// octave (note 60 is C3) and the cents from the note, -49 to 50.
void FrequencyToNote(double frequency, int* note, int* octave, int* cents, double referencePitch = 440);
double NoteToFrequency(int note, int octave, int cents, double referencePitch = 440);

// "440.00 Hz" below 1 kHz, "1234.5 Hz" above; with kFrequencyWithNote the
// closest note and its deviation follow: "445.00 Hz (A3 +20 ct)". With
// kFrequencyWholeHertz the text is the rounded number of hertz alone
// ("44100 Hz", as sample rates are shown), and with kFrequencyPitchFields
// the note, octave and cents of FrequencyToNote ("C# 3 / -12 cents"); both
// take precedence over the note. The text is cut to maxLength characters
// when that is positive. The metrics are not used by these texts.
enum EFrequencyTextFlags : int
{
  kFrequencyWithNote = 0x1,
  kFrequencyWholeHertz = 0x100,
  kFrequencyPitchFields = 0x1000,
};
TString<char> AStringFromFrequency(double frequency, int maxLength, const TTimeMetrics* metrics, int flags,
                                   double referencePitch = 440);
QString QStringFromFrequency(double frequency, int flags = 0, double referencePitch = 440);
QString QStringFromFrequency(double frequency, int maxLength, const TTimeMetrics* metrics, int flags,
                             double referencePitch = 440);
// The names the pitch fields use, sharps only: "C", "C#", ... "B".
QString PitchNoteName(int note);
