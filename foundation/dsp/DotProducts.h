#pragma once

// Sums of products over contiguous floats, the inner loops of the FIR
// filters. Where the processor has AVX2 and FMA they run eight lanes wide
// with fused multiply-adds, chosen once at run time; elsewhere portable
// loops the compiler vectorises. The order of the additions is fixed per
// machine, so the same input gives the same output however it is split.

#include <cstdint>

// Σ a[i] · b[i] for i < count.
float DotProduct(const float* a, const float* b, int count);

// Two signals against one set of coefficients, so that each coefficient
// load serves both: y0 = Σ h[i] · x0[i], y1 = Σ h[i] · x1[i].
void DotProduct2(const float* h, const float* x0, const float* x1, int count, float& y0, float& y1);

// A run of outputs of a polyphase filter with exact phases: output j uses
// row `phase` of `table` (rows of `taps`) against the input from `first`;
// then phase += stepRemainder and first += step, carrying into first when
// the phase reaches `phases`. Written for one channel or a pair (x1 and y1
// null for one); the walk ends where the run ends.
struct TPolyphaseWalk
{
  const float* table;
  int taps;
  int64_t phases;
  int64_t step;
  int64_t stepRemainder;
  int64_t phase;
  int64_t first;
};
void PolyphaseRun(TPolyphaseWalk& walk, const float* x0, const float* x1, float* y0, float* y1, int count);

// The same walk over doubles, for the converter's best quality: samples,
// coefficients and sums in double, so that the filter adds no rounding
// noise of its own above what the float input already holds. The table's
// rows are in the order the walk visits the phases: output j uses row
// `row`, then the row after it, back to row 0 after the last.
struct TWidePolyphaseWalk
{
  const double* table;
  int taps;
  int64_t phases;
  int64_t step;
  int64_t stepRemainder;
  int64_t phase;
  int64_t first;
  int64_t row;
};
void PolyphaseRun(TWidePolyphaseWalk& walk, const double* x0, const double* x1, double* y0, double* y1,
                  int count);

// Σ a[i] · b[i] for i < count, in double; y0 and y1 as DotProduct2.
double DotProduct(const double* a, const double* b, int count);
void DotProduct2(const double* h, const double* x0, const double* x1, int count, double& y0, double& y1);
