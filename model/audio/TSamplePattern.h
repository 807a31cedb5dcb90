#pragma once

// The description of an audio stream: channels, sample format, interleaving
// and sample rate.

#include "model/audio/TChannelSet.h"
#include "model/audio/TSampleFormat.h"

#include <QString>

class TSamplePattern
{
public:
  // No channels, code 0, interleaved, rate 0.
  TSamplePattern() = default;
  // A code of 0 or -1 means 16-bit PCM; the channels get the default mask.
  TSamplePattern(qint32 formatCode, int channels, bool interleaved, qint32 sampleRate);
  TSamplePattern(qint32 formatCode, const TChannelSet& channels, bool interleaved, qint32 sampleRate);
  virtual ~TSamplePattern() = default;

  TSamplePattern(const TSamplePattern&) = default;
  TSamplePattern& operator=(const TSamplePattern&) = default;

  // Interleaving, rate, format code and channel set; the bit count follows
  // from the code and is not compared.
  bool operator==(const TSamplePattern& other) const;

  TChannelSet& ChannelSet() { return m_channels; }
  const TChannelSet& ChannelSet() const { return m_channels; }
  TSampleFormat& Format() { return m_format; }
  const TSampleFormat& Format() const { return m_format; }
  int GetChannelCount() const { return m_channels.GetChannelCount(); }
  quint64 GetChannelMask() const { return m_channels.GetMask(); }
  qint32 GetFormatCode() const { return m_format.code; }
  void SetFormatCode(qint32 code);
  bool IsInterleaved() const { return m_interleaved; }
  void SetInterleaved(bool interleaved) { m_interleaved = interleaved; }
  qint32 GetSampleRate() const { return m_sampleRate; }
  // True when the rate changed.
  bool SetSampleRate(qint32 rate);

  // Channels times bytes per sample when interleaved, else bytes per sample.
  int GetBytesPerFrame() const;
  // The bytes that the frames of all channels occupy.
  qint64 GetBytesForFrames(qint64 frames) const;
  // How many of the pattern's channels the mask selects (-1 selects all).
  int CountChannelsInMask(quint64 mask) const { return CountBits64(mask & m_channels.GetMask()); }

  // Rate, channel count (default mask, class kept) and format from the
  // settings of headerless files: the sample-format index and byte order.
  void SetFromRawFileConfig(qint32 sampleRate, int channels, int sampleFormatIndex, bool littleEndian);

  // "Stereo 16 bit", "Mono ulaw", "Mono 32 bit float" (short: "Mono 32 bit F").
  QString GetDescription(bool shortForm = false) const;
  // "44100 Hz" with digit grouping, or with kHz "44.1 kHz".
  QString GetSampleRateText(bool kHz) const;
  // "Stereo, 16 bit, 44.1 kHz".
  virtual QString GetLongDescription() const;

  static QString ChannelCountText(int channels);

  // Stored form: one section under `tag` with "ch" (the channel set), "at"
  // (the format, "for" = the code), "int" (interleaved) and "sr" (rate).
  // Reading a missing section changes nothing and answers false; inside a
  // present section a missing value takes its default (interleaved, 44100 Hz,
  // 16-bit PCM), and so does a rate that is not positive.
  void Write(TTaggedOutputStream& stream, const char* tag) const;
  bool Read(TTaggedInputStream& stream, const char* tag);
  // The forms list writers call; the id and index are not used.
  void Write(TTaggedOutputStream& stream, int id, const char* tag, int index) const { Write(stream, tag); }
  bool Read(TTaggedInputStream& stream, int id, const char* tag, int index) { return Read(stream, tag); }

protected:
  TChannelSet m_channels;
  TSampleFormat m_format;
  bool m_interleaved = true;
  qint32 m_sampleRate = 0;
};

// The pattern new documents, presets and headerless files start from:
// stereo, 16-bit little-endian PCM, interleaved, 44100 Hz.
const TSamplePattern& DefaultSamplePattern();
