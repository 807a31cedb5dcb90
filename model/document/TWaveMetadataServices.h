#pragma once
// An audio-file document's sample attributes and the metadata it reads once
// and keeps: the sequencer project that recorded it, its ISRC.
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"
#include "model/audio/TRecordedSequencerProject.h"

#include <QByteArray>
#include <QString>

class TAudioFile;
class TWave;
struct TSampleAttributes;

class TWaveMetadataServices
{
public:
  // The sample attributes (the key data of the sampler record); none when
  // the file has none.
  static const TSampleAttributes* GetSampleAttributes(const TWave& document);
  // The attributes to change, none when the file has none. A record the
  // document shares (with its file, say) is copied first, so that the
  // change stays the document's.
  static TSampleAttributes* EditSampleAttributes(TWave& document);
  // Gives the document attributes with the values of a new record, or
  // removes them; the sampler record's loops stay in the markers.
  static void SetHasSampleAttributes(TWave& document, bool on);
  // The frequency of the key note with its detune under the reference
  // pitch, as text; empty without sample attributes. A note above 127 (or
  // negative) counts as 127.
  static QString GetMusicKeyText(const TWave& document, double referencePitch = 440);
  static TRecordedSequencerProject ReadSequencerProjectInfo(TWave& document);
  // Whether a channel as last opened or saved (respectively as it is now)
  // has a segment over the file.
  static bool SavedStateUsesFile(const TWave& document, const TAudioFile* file);
  static bool CurrentStateUsesFile(const TWave& document, const TAudioFile* file);
  // The document's first file is the shadow copy of a file the sequencer
  // recorded.
  static bool UsesShadowCopy(const TWave& document);
  // The ISRC of the metadata (the aXML identifier "ISRC:...", else the ID3
  // "TSRC" frame), read once and kept; empty when there is none.
  static QByteArray GetIsrc(const TWave& document);
  // The kept ISRC is read again from the metadata when next asked.
  static void ForgetIsrc(TWave& document);
};
