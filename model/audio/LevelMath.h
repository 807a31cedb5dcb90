#pragma once

// Gain and level arithmetic shared by meters, faders, analyses and mixing.

// 20 * log10(gain), exactly 0 for a gain of exactly 1, and `floorDb` for
// gains below 1e-50 (0, negative and NaN gains included) or results below it.
double GainToDb(double gain, double floorDb);
// 10^(dB / 20), exactly 1 for 0 dB.
double DbToGain(double dB);

// RMS levels to the AES17 convention (a full-scale sine reads 0 dB): times
// sqrt(2) for unit 0, and for unit 10 while the "Aes17" option is on.
float ScaleLevelForAes17(int unit, float level);
double ScaleLevelForAes17(int unit, double level);
float UnscaleLevelForAes17(int unit, float level);
double UnscaleLevelForAes17(int unit, double level);

// Unit 10 scales only while the "Aes17" option is on
// (AudioCorePreferences()).

// The gain of one channel of a stereo pair for a pan value 0 ... 2 (0 hard
// to the second channel, 1 centre, 2 hard to the first; other values are
// clamped). Laws: 0 balance, 2 compensated, 3 linear, any other equal power.
double PanToChannelGain(double pan, int law, bool firstChannel);
// In place: the pan value held in the variable becomes the channel gain. A
// name of its own, since an overload on a reference would make every call
// with a variable ambiguous.
void PanToChannelGainInPlace(double& gainInOut, int law, bool firstChannel);
