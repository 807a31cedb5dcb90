#pragma once
// The inner loops of the peak build over interleaved 16-bit little-endian
// samples: finding the extremes of a stretch of frames, and turning whole
// level-0 records (kPeakMinFrames frames each) into their stored form in one
// pass. Both serve the channel counts that divide 32 (vector lanes hold
// whole frames) on little-endian machines and answer false otherwise, so
// that the caller takes its general path.
#include <cstdint>

// For tests: keeps the loops to the narrowest vectors even where wider ones
// are there, so that both forms can be checked on one machine.
void LimitPeakScanToSse2(bool sse2Only);
// Keeps them to 32-byte vectors at the widest.
void LimitPeakScanToAvx2(bool avx2Only);

// Whether the loops below serve the channel count on this machine.
bool ServesInt16Channels(int channels);

// Merges the minimum and maximum of each channel, as floats of full scale,
// into min/max.
bool FindMinMaxInt16(const char* data, int channels, int64_t frames, float* max, float* min);

// Writes `records` level-0 records to out (little-endian, per channel the
// half of maximum x kPeakScale, then that of the minimum) and raises
// maxAbs[c] to the largest magnitude of channel c's samples (in sample
// steps: 32768 is full scale).
bool ScanInt16Records(const char* data, int channels, int64_t records, char* out, int32_t* maxAbs);

// The extremes of whole level-0 records of 16-bit samples as
// FindMinMaxInt16 finds them, laid out as FindUnsigned8RecordExtremes lays
// them out.
bool FindInt16RecordExtremes(const char* data, int channels, int64_t records, float* extremes);

// The extremes of whole level-0 records of interleaved unsigned 8-bit
// samples, as floats of full scale: per record the maximum of each channel,
// then the minimum of each channel. Bytes are compared 32 at a time; serves
// the channel counts that ServesInt16Channels serves, where the processor
// has 32-byte vectors.
bool FindUnsigned8RecordExtremes(const char* data, int channels, int64_t records, float* extremes);

// The same for 24-bit little-endian samples, eight at a time, for 1, 2, 4
// or 8 channels.
bool FindInt24RecordExtremes(const char* data, int channels, int64_t records, float* extremes);

// Level-0 records from the extremes of whole records, as
// PeakRecordsOfExtremesAvx512 (PeakRecordScanAvx512.h) makes them where the
// processor has it and the vectors are not limited; false, with nothing
// done, otherwise.
bool PeakRecordsOfExtremes(const float* extremes, int channels, int64_t records, uint16_t* stored,
                           float* halfValues, float* peaks);

// Merges whole records of a level into the next, eight into one, from the
// values of their halves, as MergeRecordsAvx512 (PeakRecordScanAvx512.h)
// does where the processor has it and the vectors are not limited; answers
// the records merged, none otherwise.
int64_t MergeRecordsEightToOne(const float* values, int channels, bool pairs, int64_t records,
                               uint16_t* halves, float* closedValues);

// The same for 32-bit little-endian floats, as FindRecordExtremesOfSamples
// finds them (SampleConversion.h), where the processor has 64-byte vectors,
// for 1 to 16 channels, powers of two.
bool FindFloat32RecordExtremes(const char* data, int channels, int64_t records, float* extremes);

// The binary16 bits of each of count values times kPeakScale, rounded as
// float16::FromFloat rounds; eight at a time where the processor converts
// to halves itself. The values are never NaN.
void PeakHalvesOfFloats(const float* values, int64_t count, uint16_t* halves);

// The values of count halves (float16::ToFloat's), eight at a time where the
// processor converts halves itself. The halves are never NaN.
void ValuesOfHalves(const uint16_t* halves, int64_t count, float* values);

// The binary16 bits of a 16-bit sample's value times kPeakScale, rounded as
// float16::FromFloat rounds.
uint16_t PeakHalfOfInt16(int16_t sample);
