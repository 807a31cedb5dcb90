#pragma once

// Whether the DSP loops may use AVX2 and FMA, and the 512-bit registers
// (AVX-512 F and VL): the processor's answer, unless switched off, which lets
// the tests check the portable and the narrower loops on a machine that has
// them. Switching AVX2 off switches the wider registers off too.

bool UseAvx2();
void AllowAvx2(bool allowed);
bool UseAvx512();
void AllowAvx512(bool allowed);
