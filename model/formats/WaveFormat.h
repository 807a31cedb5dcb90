#pragma once
// The Wave format record (the 'fmt ' payload: WAVEFORMATEX, 18 bytes plus
// its extra bytes, or WAVE_FORMAT_EXTENSIBLE with its sub-format GUID) and
// the questions asked of it. Records are malloc blocks of at least 18
// bytes, read little-endian at fixed offsets, never through a struct.
#include <QtGlobal>

#include <optional>

namespace WaveFormat {
constexpr quint16 kTagPcm = 1;
constexpr quint16 kTagMsAdpcm = 2;
constexpr quint16 kTagFloat = 3;
constexpr quint16 kTagAlaw = 6;
constexpr quint16 kTagUlaw = 7;
constexpr quint16 kTagOkiAdpcm = 0x17;
constexpr quint16 kTagMpeg = 0x50;
constexpr quint16 kTagMpeg3 = 0x55;
constexpr quint16 kTagAac = 0x1610;
constexpr quint16 kTagExtensible = 0xFFFE;
constexpr int kMinimumSize = 18;
constexpr int kExtensibleSize = 40;

quint16 Tag(const void* record);
quint16 Channels(const void* record);
quint32 SampleRate(const void* record);
quint16 BitsPerSample(const void* record);
quint16 ExtraSize(const void* record);
// The channel mask of an extensible record (extra size at least 22), as
// stored: 0 and masks that name other counts of speakers included; none
// for records of other kinds.
std::optional<quint32> StoredChannelMask(const void* record);
// The first 32 bits of the sub-format GUID of an extensible record of at
// least 40 bytes whose GUID has the standard tail; 0 otherwise.
quint32 SubFormat(const void* record, int size);

// Turns converted samples into the form a Wave file stores: the valid bits
// of a sample that does not fill its container are its high bits, while
// 24-in-32 samples are converted into the low three bytes. Other formats
// are stored as converted.
void ToStoredSamples(void* bytes, qint64 samples, qint32 code);
} // namespace WaveFormat

// Whether the encoding is read without a decoder; bits receives the bit
// count, or 0 when it is not readable. The record holds 18 + its extra
// size bytes.
bool IsDirectlyReadable(const void* waveFormat, int* bits);
// A malloc copy of the record's 18 + extra bytes, or null.
void* CloneWaveFormat(const void* waveFormat);
void FreeWaveFormat(void* waveFormat);
