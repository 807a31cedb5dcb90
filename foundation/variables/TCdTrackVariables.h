#pragma once

// The CD data of a text-variable context: what the variables of an output
// name or of metadata know about the disc and the CD track the text is for.
// A value type, copied field by field; copies share the sample attributes.
// A document fills what it has through its CD-variables operation
// (CdTrackVariablesOf in model/audio/TAudioObject.h); a CD track list adds
// the track.

#include "foundation/variables/TCdTextInfo.h"

#include <QByteArray>
#include <QString>

#include <memory>

struct TSampleAttributes;

struct TCdTrackVariables
{
  QByteArray upcEan;
  qint32 trackCount = -1; // unknown
  TCdTextInfo albumCdText;
  TCdTextInfo trackCdText;
  QString trackTitle;
  QByteArray isrc;
  qint32 trackIndex = -1; // 0-based; none
  // The sample attributes of an audio file (key, detune, key and velocity
  // ranges); null for other documents.
  std::shared_ptr<const TSampleAttributes> sampleAttributes;

  // Nothing about a disc or a track is known. The ISRC and the sample
  // attributes take no part: a single audio file has them too.
  bool IsEmpty() const;
};
