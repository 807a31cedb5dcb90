#pragma once
// The channel and bit-resolution combo boxes that every form of audio
// properties offers (the audio properties dialog, the backstage's New and
// Info pages), each item carrying its value as data.
class QComboBox;

// "Mono" 1, "Stereo" 2 and, when asked, "Dual Mono" -2 (two channels, not interleaved).
void FillChannelsCombo(QComboBox* box, bool withDualMono);
// "8 bit" 8 (when asked), "16 bit" 16, "20 bit" 20, "24 bit" 24, "32 bit Float" -32.
void FillBitResolutionCombo(QComboBox* box, bool with8Bit);
