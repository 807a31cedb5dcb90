#pragma once
// The extremes of whole level-0 records of interleaved unsigned 8-bit and
// 16-bit little-endian samples with 64-byte vectors, laid out and valued
// as FindUnsigned8RecordExtremes and FindInt16RecordExtremes give them
// (PeakSampleScan.h). The records go in batches (64 of mono 8-bit ones, 16
// of stereo 16-bit ones): the functions answer how many they did, whole
// batches only, and none for a channel count they do not serve (8-bit 1 to
// 16 channels, 16-bit 1 to 8, powers of two) or where the processor lacks
// the instructions; the caller does the rest.
#include <cstdint>

// Whether the processor has what the functions below use.
bool HasAvx512RecordScan();

int64_t FindUnsigned8RecordExtremesAvx512(const char* data, int channels, int64_t records, float* extremes);
int64_t FindInt16RecordExtremesAvx512(const char* data, int channels, int64_t records, float* extremes);
// 24-bit little-endian samples as FindInt24RecordExtremes gives them, every
// record at once, for 1 to 16 channels, powers of two.
int64_t FindInt24RecordExtremesAvx512(const char* data, int channels, int64_t records, float* extremes);
// 32-bit little-endian floats as FindRecordExtremesOfSamples finds them
// (SampleConversion.h), every record at once, for 1 to 16 channels, powers
// of two.
int64_t FindFloat32RecordExtremesAvx512(const char* data, int channels, int64_t records, float* extremes);

// Level-0 records from the extremes of `records` records laid out as the
// scans above give them: into stored, each record's halves in the order a
// peak file holds them (per channel the maximum, then the minimum), each
// extreme times kPeakScale rounded to nearest as the halves of the peak
// build are; into halfValues, the values of those halves in the extremes'
// order; and each channel's largest magnitude among the extremes raised
// into peaks. One pass where three took the extremes in turn. For 1 to 8
// channels, powers of two: false, with nothing done, for other counts.
bool PeakRecordsOfExtremesAvx512(const float* extremes, int channels, int64_t records, uint16_t* stored,
                                 float* halfValues, float* peaks);

// Merges whole records of a level into the next, eight into one, from the
// values of their halves, mono or stereo, `records` records from the start
// of a record of the next level on, 64 at a time: writes each new record's
// halves and their values, per channel the maximum then the minimum, as
// closing the running values one record at a time gives (the running
// values start and end as started anew). The values are laid out as the
// extremes above (level 0) or, with pairs, as the records they came from
// (per channel the maximum then the minimum). Stops before 64 records whose
// merged extremes hold a zero, whose sign depends on which of equal values
// came first, and answers the records merged.
int64_t MergeRecordsAvx512(const float* values, int channels, bool pairs, int64_t records, uint16_t* halves,
                           float* closedValues);
