// The libFuzzer entry of every reader. The whole program is linked once:
// the build makes a link fuzz_<reader> to it for each reader, and the entry
// runs the reader its program name gives (or SONMIRA_FUZZ_READER in the
// environment, where the name is not one of those). A build that defines
// SONMIRA_FUZZ_READER compiles the entry for that one reader.
#include "fuzz/FuzzReaders.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

TFuzzEntry s_entry = nullptr;

constexpr char kTargetPrefix[] = "fuzz_";

// The reader a program called fuzz_<reader> runs; empty for another name.
std::string ReaderOfProgramName(int* argc, char*** argv)
{
  if (!argc || !argv || *argc < 1 || !(*argv)[0])
    return {};
  std::string name = (*argv)[0];
  name = name.substr(name.find_last_of('/') + 1);
  if (!name.starts_with(kTargetPrefix))
    return {};
  return name.substr(sizeof kTargetPrefix - 1);
}

std::string ReaderToRun([[maybe_unused]] int* argc, [[maybe_unused]] char*** argv)
{
#ifdef SONMIRA_FUZZ_READER
  return SONMIRA_FUZZ_READER;
#else
  if (const char* named = std::getenv("SONMIRA_FUZZ_READER"); named && *named)
    return named;
  return ReaderOfProgramName(argc, argv);
#endif
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
  SetUpFuzzSandbox();
  const std::string reader = ReaderToRun(argc, argv);
  s_entry = reader.empty() ? nullptr : FindFuzzReader(reader.c_str());
  if (!s_entry) {
    const std::string what = reader.empty() ? std::string("no reader named: run the program as fuzz_<reader>")
                                            : "unknown reader " + reader;
    FuzzCheckFailed(what.c_str());
  }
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
