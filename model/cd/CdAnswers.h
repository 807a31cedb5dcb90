#pragma once

// What the CD code answers for the layers below: the CD track record a
// marker makes on demand and reads from its stored "cdt" section.

#include "model/audio/TAttachedData.h"
#include "model/audio/TMarker.h"
#include "model/montage/TCdTrackInfo.h"

class TMontage;

// A marker's CD track information as the marker owns it.
class TMarkerCdTrackInfo : public TAttachedData
{
public:
  std::unique_ptr<TAttachedData> Clone() const override;
  void Write(TTaggedOutputStream& stream, const char* tag) const override;
  bool Read(TTaggedInputStream& stream, const char* tag) override;

  TCdTrackInfo info;
};

// Makes the markers' CD track records.
class TCdTrackInfoAnswer : public ICdTrackInfoMaker
{
public:
  std::unique_ptr<TAttachedData> MakeCdTrackInfo() const override;
};

// The record of a marker, or null when it has none (or another kind).
TCdTrackInfo* MarkerCdTrackInfo(TAttachedData* data);
// Makes sure the marker has a CD track record (a new one with reset) and
// that the record knows its owner, the marker; a marker of the montage
// bound to a clip and without a name takes the clip's. Null while no CD
// records can be made.
TCdTrackInfo* EnsureMarkerCdTrackInfo(TMarker& marker, bool reset, const TMontage* montage = nullptr);

void InstallCdAnswers();
void RemoveCdAnswers();
