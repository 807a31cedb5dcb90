#pragma once

#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>

#include <string_view>

class TTaggedInputStream;
class TTaggedOutputStream;
struct TTaggedValue;

// The audio facts of one file as the file lists show them: format, channels,
// rate, length, bit depth and bit rate, with the file's name and modification
// time so that a cached record can be checked against the file. Many list
// rows hold one record at once: a copy shares it (the count is atomic, so
// rows on other threads may hold it too), and a change to a shared record
// goes into a private copy first, so no other holder sees it. A new record
// is empty (no audio facts known).
class TFileInfoRecord
{
public:
  TFileInfoRecord();
  TFileInfoRecord(const TFileInfoRecord&);
  TFileInfoRecord& operator=(const TFileInfoRecord&);
  ~TFileInfoRecord();

  // The file's name with extension, as on disk.
  const QString& Title() const { return d->title; }
  void SetTitle(const QString& title) { d->title = title; }
  // Last modification in milliseconds since 1970-01-01 UTC.
  qint64 ModificationTime() const { return d->modificationTime; }
  void SetModificationTime(qint64 ms) { d->modificationTime = ms; }
  // The default extension of the file's format, empty when there is none.
  const QString& Type() const { return d->type; }
  void SetType(const QString& type) { d->type = type; }
  qint32 Channels() const { return d->channels; }
  void SetChannels(qint32 channels) { d->channels = channels; }
  // In Hz; 0 means that no audio facts are known.
  qint32 SampleRate() const { return d->sampleRate; }
  void SetSampleRate(qint32 rate) { d->sampleRate = rate; }
  qint64 Frames() const { return d->frames; }
  void SetFrames(qint64 frames) { d->frames = frames; }
  // In kbit/s, 0 when the format has none.
  qint32 BitRate() const { return d->bitRate; }
  void SetBitRate(qint32 kbps) { d->bitRate = kbps; }
  // Bits per sample, negative for floating-point samples (-32 for 32-bit float).
  qint32 BitDepth() const { return d->bitDepth; }
  void SetBitDepth(qint32 bits) { d->bitDepth = bits; }
  bool IsVariableBitRate() const { return d->variableBitRate; }
  void SetVariableBitRate(bool on) { d->variableBitRate = on; }
  // The file cannot be read as audio.
  bool IsUnknown() const { return d->unknown; }
  void SetUnknown(bool on) { d->unknown = on; }

  // Whether the record says something about the file: audio facts, or that
  // it is no audio file.
  bool IsKnown() const { return d->sampleRate != 0 || d->unknown; }

  // Whether the file can be played: its audio facts are known (a sample
  // rate) and its title ends in the extension of a known audio format (a
  // whole item of the list, letter case aside; never part of one or an
  // empty one). False for no record. Reads nothing from the disk.
  static bool IsPlayable(const TFileInfoRecord* record);

  // Whether another holder shares this record.
  bool IsShared() const { return d->ref.loadRelaxed() > 1; }

  // The ten fields under "tit", "tm", "typ", "cha", "st", "nfr", "br", "bd",
  // "vbr" and "unk", in that order, in the current section. A missing tag
  // leaves the field as it is.
  void Write(TTaggedOutputStream& stream) const;
  void Read(TTaggedInputStream& stream);
  // The same in the sub-section (section, index) of the current one; the
  // stream is back in its section afterwards. The user data is not used
  // (it is the tagged-list protocol's). False when the section is missing.
  void WriteState(TTaggedOutputStream& stream, void* user, const char* section, int index) const;
  bool RestoreState(TTaggedInputStream& stream, void* user, const char* section, int index);
  // One value of those fields, under its tag; a value of another type than
  // the field's, or an unknown tag, changes nothing.
  void ReadValue(std::string_view tag, const TTaggedValue& value);

private:
  struct TData : QSharedData
  {
    QString title;
    qint64 modificationTime = 0;
    QString type;
    qint32 channels = 0;
    qint32 sampleRate = 0;
    qint64 frames = 0;
    qint32 bitRate = 0;
    qint32 bitDepth = 0;
    bool variableBitRate = false;
    bool unknown = false;
  };
  QSharedDataPointer<TData> d;
};
