#pragma once

// Conversion between stored samples of every sample format code and 32-bit
// float channel buffers (full scale +-1). Pure functions without allocation,
// safe on any thread, audio threads included.
//
// Rules: an n-bit integer sample s reads as s / 2^(n-1); a float v writes as
// v * 2^(n-1) rounded to nearest (ties to even), clipped to the n-bit range.
// NaN writes as 0 and infinities clip to full scale. 8-bit unsigned samples
// carry an offset of 128; 12-bit samples sit in the top 12 bits of 2 bytes;
// 20-bit samples sit in the top 20 bits of 3 bytes (the value shifted left by
// 4); 24-in-32 samples sit in the low three bytes of a little-endian 32-bit
// word (the top byte is written as the sign and ignored on reading). Float
// destinations store the value unchanged. u-law and A-law scale by 32768,
// truncate toward zero, saturate to 16 bits and encode; reading decodes to
// 16-bit linear and divides by 32768. Byte order comes from the code (0x2
// big-endian, otherwise little-endian). A code without a sample size
// converts nothing.

#include <QtGlobal>

// Converts `frames` frames from `srcFirstFrame` of each float buffer into
// `dst`, interleaved with `channels` samples a frame, starting at destination
// frame `dstFirstFrame`. `channel` -1 converts buffer k into slot k of every
// frame; `channel` c converts buffer c into slot c and leaves the other slots.
void ConvertFromFloat(const float* const* src, int channel, qint64 srcFirstFrame, int channels, qint64 frames,
                      void* dst, qint64 dstFirstFrame, qint32 code);
// All channels, both offsets 0.
void ConvertFromFloat(const float* const* src, int channels, qint64 frames, void* dst, qint32 code);

// Converts `frames` stored frames (interleaved with `srcChannels` samples a
// frame) from `srcFirstFrame` into the float buffers at `dstFirstFrame`.
// `srcChannel` -1 converts source channel k into dst[k]; `srcChannel` c
// converts channel c alone into dst[dstChannel] (dstChannel -1: dst[0]).
void ConvertToFloat(const void* src, qint64 srcFirstFrame, int srcChannels, int srcChannel, qint64 frames,
                    float* const* dst, qint64 dstFirstFrame, int dstChannel, qint32 code);
// The same, to the same values, for stored frames that lie in a file's
// mapped pages rather than in a buffer a read just filled: those come from
// memory, not from the processor's cache, and its own prefetching stops at
// each page's end, so each page is asked for one page ahead.
void ConvertMappedToFloat(const void* src, qint64 srcFirstFrame, int srcChannels, int srcChannel,
                          qint64 frames, float* const* dst, qint64 dstFirstFrame, int dstChannel,
                          qint32 code);

// The same in 64-bit floating point, which holds every stored sample
// exactly (32-bit integers and 64-bit floats included): what a save carries
// so that audio no edit changed reaches the file unchanged. ConvertToDouble
// reads the samples of one channel (srcChannel) into dst.
void ConvertToDouble(const void* src, qint64 srcFirstFrame, int srcChannels, int srcChannel, qint64 frames,
                     double* dst, qint32 code);
void ConvertFromDouble(const double* const* src, int channels, qint64 frames, void* dst, qint32 code);

// One stored sample, at sample index index * stride, as a value in -1 ... 1.
double ReadSampleAsDouble(const void* data, qint64 index, int stride, qint32 code);
// Stores one sample at sample index index * stride, clipped for integers.
void WriteSampleFromDouble(void* data, qint64 index, int stride, qint32 code, double value);

// One stored sample as a 16-bit signed value (rounded to nearest).
qint16 ReadSampleAsInt16(const void* sample, qint32 code);
// The sample of `channel` in frame `frame` of interleaved data.
qint16 ReadSampleAsInt16(const void* frames, qint64 frame, int channel, int channels, qint32 code);

// Updates (does not reset) max[c] and min[c] of every channel over the frames
// of interleaved data, as floats of full scale. `reserved` is passed as 0.
void FindMinMaxOfSamples(const void* frames, int channels, qint64 frameCount, float* max, float* min,
                         int reserved, qint32 code);
// The extremes of each of `records` records of recordFrames frames of
// interleaved data, each as FindMinMaxOfSamples finds them from -FLT_MAX and
// FLT_MAX, into extremes: per record the maximum of each channel, then the
// minimum of each channel. One call for many records, as a peak build asks.
void FindRecordExtremesOfSamples(const void* frames, int channels, qint64 recordFrames, qint64 records,
                                 float* extremes, qint32 code);
