#pragma once

// The conversions pick the widest vector kernels the processor runs. Tests
// lower that limit to check every kernel on one machine; every kernel gives
// the same results.
enum class ESampleConversionKernels
{
  kBest,   // AVX-512 where the processor has it, else AVX2, else none
  kAvx2,   // AVX2 at most
  kScalar, // none: the per-sample loops alone
};

void LimitSampleConversionKernels(ESampleConversionKernels limit);
