#pragma once

// The sample pattern of a montage file without reading the montage: the
// file lists and the search for missing media show a montage's rate and
// channels. Any thread: nothing but the file is touched.

#include "model/medialinks/MontageSamplePatternHook.h"

class TFileName;
class TSamplePattern;

// The montage's rate and channels, as 32-bit float (a montage renders in
// float, whatever its own format); false for a file that is no montage of
// this version.
bool ReadSamplePatternFromFile(const TFileName& file, TSamplePattern& pattern);

class TMontageSamplePatternAnswer : public IMontageSamplePatternHook
{
public:
  bool ReadSamplePatternFromFile(const TFileName& name, TSamplePattern& pattern) override
  {
    return ::ReadSamplePatternFromFile(name, pattern);
  }
};
