#pragma once
// How a format preset maps the source's channels onto the files it writes.
// Stored as its number, so the values never change.
#include <QString>

enum EChannelMode
{
  kChannelModeMatchInput = 0,
  kChannelModeLeft = 1,
  kChannelModeRight = 2,
  kChannelModeMonoMix = 3,
  kChannelModeMonoMix3dB = 4,
  kChannelModeMonoMix6dB = 5,
  kChannelModeStereo = 6,
  kChannelModeDualMono = 7,
  kChannelModeMultiMono = 8,
  kChannelModeMultiStereo = 9,
  kChannelModeMultiChannel = 10,
};

// Whether the mode writes one channel of the source into one file: the
// left or right channel, or a mono mix.
bool IsOneChannelMode(int mode);
// The long text (lists) or the short text (describing a source); empty for
// an unknown mode.
QString ChannelModeText(int mode, bool shortForm);
// The part of a preset title; empty for mode 0 and unknown modes.
QString ChannelModeTitlePart(int mode);
