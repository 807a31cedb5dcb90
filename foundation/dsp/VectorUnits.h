#pragma once

// Whether the DSP loops may use AVX2 and FMA: the processor's answer,
// unless switched off, which lets the tests check the portable loops on a
// machine that has them.

bool UseAvx2();
void AllowAvx2(bool allowed);
