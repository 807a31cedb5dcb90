// The libFuzzer entry of one reader; the build compiles this file once per
// reader with SONMIRA_FUZZ_READER naming it.
#include "fuzz/FuzzReaders.h"

#include <cstdio>

#ifndef SONMIRA_FUZZ_READER
#error "SONMIRA_FUZZ_READER names the reader of this target"
#endif

namespace {
TFuzzEntry s_entry = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  SetUpFuzzSandbox();
  s_entry = FindFuzzReader(SONMIRA_FUZZ_READER);
  if (!s_entry)
    FuzzCheckFailed("unknown reader " SONMIRA_FUZZ_READER);
  // Made now, not inside the first input: what an entry keeps for the whole
  // run (its scratch files, the audio file of the peak entry) is no leak.
  s_entry(nullptr, 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  s_entry(data, size);
  return 0;
}
