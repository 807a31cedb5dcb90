// Writes the starting inputs of every fuzz target into <folder>/<reader>/.
// Usage: fuzz_seeds <folder>
#include "foundation/testkit/TTestEnvironment.h"
#include "fuzz/FuzzReaders.h"
#include "fuzz/FuzzSeeds.h"

#include <cstdio>

// Exit codes are 2 for a wrong argument count, 1 when not one seed was written and 0 otherwise.
// With 40 seeds of which 3 fail, the result is still 0, and the failures show only on stderr.
int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds <folder>\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  // Runs before MakeFuzzSeeds, so the seed writers already work inside the sandbox.
  SetUpFuzzSandbox();
  int written = 0;
  for (const TFuzzSeed& seed : MakeFuzzSeeds()) {
    const QString path =
        folder + QLatin1Char('/') + QLatin1String(seed.reader) + QLatin1Char('/') + seed.title;
    if (seed.bytes.isEmpty())
      std::fprintf(stderr, "no seed %s: its writer failed\n", qPrintable(path));
    else if (TTestEnvironment::WriteFile(path, seed.bytes))
      ++written;
    else
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  }
  std::printf("%d seeds written to %s\n", written, qPrintable(folder));
  return written > 0 ? 0 : 1;
}
