#pragma once

#include "platform/zodu/TString.h"

#include <QString>

class TTimeMetrics;

// MIDI note numbers and frequencies, with the reference pitch being the
// frequency of note 69 (A3 in this program's naming, where 60 is C3).
double NoteToFrequency(double note, double referencePitch = 440);
double FrequencyToNote(double frequency, double referencePitch = 440);

// "440.00 Hz" below 1 kHz, "1234.5 Hz" above; with kFrequencyWithNote the
// closest note and its deviation follow: "445.00 Hz (A3 +20 ct)". The text
// is cut to maxLength characters when that is positive. The metrics are
// not used by these texts.
enum EFrequencyTextFlags : int
{
  kFrequencyWithNote = 0x1
};
TString<char> AStringFromFrequency(double frequency, int maxLength, const TTimeMetrics* metrics, int flags,
                                   double referencePitch = 440);
QString QStringFromFrequency(double frequency, int flags = 0, double referencePitch = 440);
