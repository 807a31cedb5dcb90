#pragma once

// A plain, self-contained description of a disc made from a montage's CD
// tracks: the disc-wide data and album CD-Text, and each track's position,
// length and pause in samples and in CD frames, its flags, ISRC, comment and
// CD-Text, all texts in fixed-size zero-terminated 8-bit fields. The disc
// writer and the cue-sheet writer take it without looking at the montage.

#include "foundation/variables/TContextualVariableSet.h"

#include <QByteArray>
#include <QStringList>

#include <algorithm>

#include <array>
#include <vector>

class TMontage;

template <size_t N> using TFixedText = std::array<char, N>;

struct TDiscLayoutTrack
{
  static constexpr size_t kTextSize = 160;

  qint64 start = 0;  // first sample in the montage
  qint32 number = 0; // from 1
  qint32 indexCount = 0;
  std::vector<qint64> indexPositions; // none here
  qint32 lengthFrames = 0;
  qint32 pauseFrames = 0;
  qint32 lengthSamples = 0;
  qint32 pauseSamples = 0;
  TFixedText<16> isrc{};
  qint32 emphasis = 0;
  qint32 copyPermitted = 0;
  TFixedText<128> comment{};
  std::array<TFixedText<kTextSize>, 9> texts{}; // CD-Text in field order; disc id and genre stay empty
  qint32 startFlag = 0;
  qint32 layoutValue = 0;
};

struct TDiscLayout
{
  static constexpr qint8 kDefaultLanguage = 9;

  std::vector<TDiscLayoutTrack> tracks;
  qint32 trackCount = 0;
  qint32 totalFrames = 0;
  qint32 endFrame = 0;
  qint32 totalSamples = 0;
  qint32 endSample = 0;
  const TMontage* document = nullptr; // what it was made from; not owned
  TFixedText<24> ean{};
  std::array<TFixedText<TDiscLayoutTrack::kTextSize>, 9> albumTexts{};
  qint16 genreCode = 0;
  qint8 characterCode = 0;
  qint8 languageCode = kDefaultLanguage;
  qint8 copyright = 0;
  qint32 hasCdText = 0;
  qint32 reserved = 0;
};

// The variables of the texts of a disc of the montage with that many tracks.
TContextualVariableSet DiscVariables(const TMontage& montage, qint32 trackCount);

// Fills a default layout from the montage's CD tracks, always at the audio
// CD's frame; with clipNames, appends each track's clip name.
void BuildDiscLayout(const TMontage& montage, TDiscLayout& layout, QStringList* clipNames = nullptr);

// The text as far as it fits the field with its terminating zero.
template <size_t N> void CopyFixedText(TFixedText<N>& field, const QByteArray& text)
{
  field.fill(0);
  const size_t length = std::min(size_t(text.size()), N - 1);
  std::copy_n(text.constData(), length, field.data());
}
template <size_t N> QByteArray FixedTextOf(const TFixedText<N>& field)
{
  return QByteArray(field.data(), int(qstrnlen(field.data(), uint(N))));
}
