#pragma once

// The texts of the audio-CD rules, shared by the conformity check and the
// disc writing: a finding of a rule and its message, and the adaptation of
// a text to the medium (a DVD in disc mode 1). Translated in context "Cd".

#include <QString>

// The rule a finding breaks.
enum class ERedBookError : int
{
  kTooLong = 1,
  kTrackTooShort = 2,
  kFirstPauseTooShort = 3,
  kPauseTooShort = 4,
  kIndexAtStart = 5,
  kIndexTooClose = 6,
  kIndexTooCloseToEnd = 7,
  kTooManyTracks = 8,
  kTooManyIndexes = 9,
  kNoTrack = 10,
  kBadUpcEan = 11,
  kBadIsrc = 12,
  kWrongFileRate = 13,
  kEndNotAligned = 14
};

struct TRedBookError
{
  ERedBookError type = ERedBookError::kNoTrack;
  int trackIndex = -1; // 0-based; -1 none
  int secondIndex = -1;
  int value = 0;
};

// "$CD$", "CD/DVD" and "CD" become "DVD" and "CDs" "DVDs" on a DVD; "$CD$"
// and "CD/DVD" become "CD" on a CD.
QString AdaptCdText(const QString& text, bool dvd);
// The message of the finding: the heading "The CD cannot be created because
// of the following error:" and the rule, adapted to the medium. Empty for a
// type outside the rules.
QString RedBookErrorText(const TRedBookError& error, bool dvd);
