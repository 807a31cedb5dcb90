#pragma once

#include "foundation/base/THook.h"

class TFileName;
class TSamplePattern;

// How the file lists learn the sample pattern of a montage file: the montage
// document reads the file quietly and answers its pattern as 32-bit float.
// Until montages can be read the neutral answer is that the file cannot be
// read.
class IMontageSamplePatternHook
{
public:
  virtual ~IMontageSamplePatternHook() = default;
  virtual bool ReadSamplePatternFromFile(const TFileName& name, TSamplePattern& pattern) { return false; }
};

extern THook<IMontageSamplePatternHook> g_montageSamplePatternHook;
