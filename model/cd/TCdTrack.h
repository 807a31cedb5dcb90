#pragma once

// The CD track list that a montage or a rendering hands to the writers of
// discs and images: one TCdTrack a track, and the list with the disc's
// values (UPC/EAN, the montage's CD write targets).

#include "foundation/core/TDoubleList.h"
#include "model/montage/TCdTrackInfo.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

class TCdTrack : public TListElement
{
public:
  static constexpr int kSamplesPerCdFrame = 588;

  TCdTrack(const TObject* source, const QString& name) : source(source), name(name) {}

  // exact: 0 when every field but the two extra flags is equal, else -1.
  // Not exact (for sorting): -1 for tracks of other sources, else the sign
  // of the start difference.
  int Compare(const TCdTrack& other, bool exact) const;
  // A copy with the first extra flag cleared.
  TObject* Clone() const override;

  const TObject* source; // what the track was made from; null from a montage
  QString name;
  QString comment;
  qint32 pauseFrames = 0; // CD frames of 1/75 s
  qint32 pauseSamples = 0;
  qint64 start = 0;
  qint64 length = 0;
  qint32 position = 0; // 0-based in the list
  bool copyProtected = true;
  bool emphasis = false;
  bool transientFlag = false; // never carried by a copy
  bool carriedFlag = false;
  QByteArray isrc;
};

class TCdTrackList : public TFlexList<TCdTrack>
{
public:
  static constexpr int kDefaultFrameCount = 150; // two seconds

  TCdTrackList() : TFlexList<TCdTrack>(true) {}

  std::array<qint64, 5> values = {0, 0, 0, 0, 0}; // left to rendering
  std::array<quint8, 2> flags = {0, 0};
  qint32 frameCount = kDefaultFrameCount;
  QByteArray ean;
  qint32 lastValue = 0;
  std::vector<TCdWriteTarget> targets; // a copy of the montage's
};
