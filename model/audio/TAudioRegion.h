#pragma once

// A named frame range of an audio file: a region between markers, or an
// audio range on the clipboard.

#include "model/audio/AudioTypes.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TAttachedData.h"

#include <QByteArray>
#include <QString>

#include <memory>

class TFileName;

class TAudioRegion
{
public:
  TAudioRegion() = default;
  TAudioRegion(const QString& name, const TFrameRange& range, bool fullRange = false,
               qint32 type = kMarkerRegionStart, qint64 channels = -1);
  // Copies deep-copy the attached data.
  TAudioRegion(const TAudioRegion& other);
  TAudioRegion& operator=(const TAudioRegion& other);
  TAudioRegion(TAudioRegion&&) noexcept = default;
  TAudioRegion& operator=(TAudioRegion&&) noexcept = default;
  ~TAudioRegion() = default;

  QString name;
  frame_t start = 0;
  frame_t end = -1;                 // included
  qint32 type = kMarkerRegionStart; // the type of its start marker, -1 none
  qint64 channels = -1;             // channel mask, -1 all
  std::unique_ptr<TAttachedData> attachedData;
  bool fullRange = false;

  frame_t Length() const { return end < start ? 0 : end - start + 1; }
};

// The clipboard and drag form of an audio range: an XML tagged stream with
// the root "AudioRange" holding "FileName" (UTF-8, 8-bit text), "Name",
// "SelStart", "SelSize", "Channels" and "IsFullRange".
QByteArray WriteAudioRangeBlock(const TAudioRegion& region, const TFileName& file);
