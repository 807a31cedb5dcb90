#pragma once

// Plain vector primitives on float blocks, written so that the compiler's
// vectoriser handles them. Counts are sample counts; a count of 0 or less
// does nothing. Safe to call from audio threads: no allocation, no locks.

#include <cstddef>
#include <cstdint>
#include <vector>

// The largest absolute value of the run (0 for an empty run); its index goes
// to `index` when one is asked for (-1 for an empty run).
float VectorFindMaxAbs(const float* v, int count, int* index = nullptr);

// The sum of the run, accumulated in double precision.
double VectorSum(const float* v, int count);
// VectorSum of each of n runs of `count` samples, bit for bit, with the
// additions of several runs interleaved: one run's are a chain that waits
// for each sum before the next.
void VectorSums(const float* const* runs, int count, double* sums, int n);

// VectorSum of runs of `count` samples each that arrive in pieces, bit for
// bit: the same partial sums take the same samples in the same order. All
// runs advance together (the channels of one stream), interleaved as
// VectorSums does.
class TPieceSums
{
public:
  // Makes room for `runs` runs (allocates: not on an audio thread).
  void SetRuns(int runs);
  int GetRuns() const { return int(m_partials.size() / 4); }
  // Begins new runs of `count` samples.
  void Start(int count);
  // The next n samples of every run (n at most what is left).
  void Add(const float* const* pieces, int n);
  int GetDone() const { return m_done; }
  double GetSum(int run) const;

private:
  std::vector<double> m_partials; // each run's four partial sums in turn
  int m_count = 0;
  int m_done = 0;
};

// Updates (does not reset) the running minimum and maximum with the run, so
// that pieces of one stream can be merged by calling it once per piece.
void VectorFindMinMax(const float* v, int count, float* min, float* max);

// v[i] *= factor.
void VectorMul(float factor, float* v, int count);
// out[i] = in[i] * factor.
void VectorMulExt(const float* in, float* out, int count, float factor);
// out[i] = a[i] * b[i].
void VectorMulToVectorExt(const float* a, const float* b, float* out, int count);

// Power of the bins 0 ... bins - 1 of a spectrum packed as `fftr` leaves it
// (2 * bins elements): bin 0 is element 0 squared, bin k is the sum of the
// squares of elements k and 2 * bins - k.
void VectorPowerSpectrum(const float* packed, float* power, int bins);

// Distance between two equally long runs: the sum of absolute differences,
// 0 for identical runs.
float VectorNorm(const float* a, const float* b, int count);

// dst[i] += src[i].
void VectorAddToVector(const float* src, float* dst, int count);
// dst[i] += src[i] * factor.
void VectorAddToVectorExt(const float* src, float* dst, int count, float factor);
// dst[i] -= src[i].
void VectorSubFromVector(const float* src, float* dst, int count);
// dst[i] -= src[i] * factor.
void VectorSubFromVectorExt(const float* src, float* dst, int count, float factor);

// Full-scale floats (+-1) to 16-bit integers: times 32768, rounded to
// nearest, clipped to -32768 ... 32767; NaN gives 0.
void VectorFloatToInt16(const float* in, int16_t* out, int count);

// Grows the buffer to at least `count` samples, keeping its contents and
// zero-filling the new part; never shrinks it.
void ResizeInt16Buffer(std::vector<int16_t>& buffer, std::size_t count);

// True when every sample of the run is exactly 0 (an empty run is blank).
bool IsVectorBlank(const float* v, int count);
