#pragma once
// What a format answers about itself beyond reading and writing: its names,
// its extensions, whether it loses sound, which channels and rates it
// takes, which encodings it holds and what it stores besides the audio.
// Every format of the registry answers them (IAudioFileFormat::Traits);
// the defaults are neutral: no name, no extensions, lossless PCM in any
// channel layout, nothing stored but the audio.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// How the metadata blob of a file of the format is laid out, which decides
// whether a blob read from one format can be written into another.
enum class EMetadataLayout
{
  kNone,
  kChunks,   // RIFF-style chunks (Wave, MPEG, AAC)
  kComments, // a comment set (FLAC, Ogg Vorbis, WavPack)
};

// One encoding a file of the format can hold, as the format dialog lists it.
struct TFormatEncoding
{
  QString text;
  int code = 0;
};

struct TFormatTraits
{
  // The type name ("Microsoft Wave"); empty where the format has none of
  // its own (a registered record's description names it then).
  QString name;
  // Its part of a format preset's title ("Aiff"); empty for none.
  QString title;
  // Headerless PCM: named in titles only when raw types are named.
  bool titleOnlyWhenNamingRaw = false;
  // A container whose title names its encoding: "title(encoding)".
  bool titleNamesEncoding = false;
  // Its name as the encoding inside such a container ("PCM", "Ulaw").
  QString encodingTitle;

  // The extensions a file of it may have when no record lists any.
  QStringList extensions;
  // Its extensions are its own even where a record lists others.
  bool extensionsOverrideRecord = false;
  // The extensions its encoder settings choose, replacing a record's list.
  std::optional<QStringList> settingsExtensions;
  // What a file of it is renamed to unless it has one of the other
  // extensions; empty: the name keeps its extension.
  QByteArray defaultExtension;

  bool lossy = false;
  // Lossy in general, but the encoder settings chose a lossless profile.
  bool losslessBySettings = false;

  // Samples, when no registered record describes them: big-endian PCM, a
  // fixed sample format (0: PCM of the bits), the format of 8-bit samples
  // (0: PCM).
  bool bigEndian = false;
  qint32 sampleFormat = 0;
  qint32 eightBitSampleFormat = 0;
  // Its 8-bit PCM samples are stored unsigned.
  bool eightBitUnsigned = false;
  // The bit depths offered for it when no registered record lists any
  // (-32: float), the last one taken when the depth asked for is not among
  // them; empty: no list.
  std::vector<int> bitDepths;
  // The most channels one file holds; 0: any.
  int maxChannels = 0;
  // Only the telephony rates are offered.
  bool telephonyRates = false;
  // The encodings a file of it holds; empty: the record's flags tell.
  std::vector<TFormatEncoding> encodings;
  // A container whose encoding the user chooses among its encodings, PCM
  // being its standard one (the others are confirmed).
  bool choosesEncoding = false;
  // Its encoder settings hold options of its own writer, so that an encoding
  // preset of it is never empty.
  bool ownEncoderSettings = false;

  // What it stores besides the audio.
  bool storesMarkers = false;
  bool storesBroadcastInfo = false; // the broadcast extension's time reference
  // Its metadata blob is written as chunks into files of it.
  bool writesMetadataChunks = false;
  // Its own writer takes the metadata layer's RIFF chunks (markers, loops,
  // broadcast extension, tags) into the header it writes.
  bool headerTakesRiffChunks = false;
  // A codec's encoded data can go into a file of it, whose format record
  // the codec describes; the codec is then asked about such a file at no
  // bit depth of its own.
  bool holdsCodecData = false;
  // Its format record stores a channel mask, which a file saved again as
  // the same type keeps as it is.
  bool storesChannelMask = false;
  // Its metadata blob is a whole Wave header that the document builds for
  // it, markers included, and reads its markers back from.
  bool metadataIsWaveHeader = false;
  EMetadataLayout metadataLayout = EMetadataLayout::kNone;
  // Its metadata blob is edited with the document's metadata editor (as
  // RIFF chunks) where no registered record brings an editor of its own.
  bool metadataEditedAsChunks = false;
  // Its metadata blob may hold an iXML chunk.
  bool metadataHoldsIxml = false;
  // Format presets of older versions stored a raw ID3v1 tag as its metadata.
  bool presetsStoredRawId3v1 = false;

  bool HoldsEncoding(int code) const
  {
    for (const TFormatEncoding& encoding : encodings)
      if (encoding.code == code)
        return true;
    return false;
  }
};
