#pragma once

#include "foundation/base/TProvidedService.h"

class TFileName;
class TSamplePattern;

// How the file lists and the search for missing media learn the sample
// pattern of a montage file: the montage document reads the file's header
// quietly and answers its pattern as 32-bit float. The search asks from its
// worker thread, so the answer reads the file alone and makes no document
// (model/montage/MontageSamplePattern.h), which the montage's install
// function provides (a later folder of the same layer). Without the montage
// subsystem the neutral answer is that the file cannot be read.
class IMontageSamplePatternHook
{
public:
  virtual ~IMontageSamplePatternHook() = default;
  // Any thread.
  virtual bool ReadSamplePatternFromFile(const TFileName& name, TSamplePattern& pattern) { return false; }
};

extern TProvidedService<IMontageSamplePatternHook> g_montageSamplePatterns;
