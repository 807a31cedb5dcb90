#pragma once

class TAbstractPreset;

// What a caller asks of a factory that opens a file, beyond the file name.
// The settings of a file without header are a preset of the audio layers,
// which the factory of audio files reads; the framework only passes it on.
// The four flags keep the meaning the factory gives them.
struct TOpenArguments
{
  const TAbstractPreset* rawSettings = nullptr;
  bool flag1 = false;
  bool flag2 = false;
  bool flag3 = false;
  bool flag4 = false;
};
