#pragma once
// A motorised fader as the tests' controllers have one: a control change on
// the first MIDI channel, 0 dB at its middle, that both moves the parameter
// and is moved by it.
#include "engine/remote/TRemoteControl.h"

inline TMidiControlGerm MotorisedFader(const char* name, int address, const char* context,
                                       const char* parameter, int index = 0)
{
  TMidiControlGerm fader;
  fader.name = name;
  fader.isSender = fader.isReceiver = true;
  fader.midi = {0xB0, 1, 0, 0, address, 0, 64, 127, 0};
  fader.parameters = {{context, parameter, index}};
  return fader;
}
