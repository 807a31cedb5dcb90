// Writes and reads montages of N tracks with N clips each (N = 10 to 100)
// through the montage file, each beside a plain tagged stream of as many
// sections with as many values (the least a file of that content costs),
// timed in turn: a ratio that stays level as N grows means linear reading
// and writing. The memory a read montage holds is printed per clip. No aim
// is set for a row; each says so.

#include "bench/RatioSpread.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "model/montage/TMontageFile.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <malloc.h>

#include <cstdio>
#include <string>

namespace {

std::unique_ptr<TMontage> BuildMontage(int tracks, int clipsPerTrack)
{
  auto montage = std::make_unique<TMontage>(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QString());
  for (int t = 1; t < tracks; ++t)
    montage->CreateTrack(t, 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, false);
  for (int t = 0; t < tracks; ++t)
    for (int c = 0; c < clipsPerTrack; ++c) {
      auto* clip = new TClip(montage.get());
      clip->SetSourceRange(TFrameRange(0, 44099));
      clip->SetName(QStringLiteral("Clip %1.%2").arg(t).arg(c));
      montage->PlaceClip(clip, nullptr, frame_t(c) * 50000, t, false, false);
    }
  return montage;
}

// As many sections as the montage has clips and tracks, each with the 26
// values a clip writes.
QByteArray PlainStream(int sections)
{
  TTaggedOutputStream stream(TTaggedStream::kBinaryMode, QStringLiteral("Plain"));
  for (int i = 0; i < sections; ++i) {
    TTaggedSectionScope section(stream, "E", i);
    for (int v = 0; v < 26; ++v)
      stream.SetValue(i + v, "v", v);
  }
  return stream.GetAsByteArray();
}

size_t HeapInUse()
{
  return mallinfo2().uordblks;
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication application(argc, argv);
  QTemporaryDir folder;
  PrintRatioHeader("plain stream");
  int sink = 0;
  for (int n = 10; n <= (IsSmokeRun() ? 10 : 100); n += 30) {
    const std::unique_ptr<TMontage> montage = BuildMontage(n, n);
    const TFileName file(folder.filePath(QStringLiteral("m%1.mon").arg(n)));
    const int sections = n * n + n;
    const auto write = [&] { sink += montage->Save(file, 1, false).IsOk(); };
    const auto writePlain = [&] { sink += PlainStream(sections).size() > 0; };
    PrintRatioRow(std::to_string(n) + " x " + std::to_string(n) + ": write / plain",
                  TimePaired(write, writePlain));

    TMontageReadOptions options;
    options.askNothing = true;
    const QByteArray plain = PlainStream(sections);
    const auto read = [&] { sink += ReadMontageFile(file, options).IsOk(); };
    const auto readPlain = [&] {
      TTaggedInputStream stream(TTaggedStream::kBinaryMode, plain);
      for (int i = 0; i < sections; ++i) {
        TTaggedSectionScope section(stream, "E", i);
        sink += stream.GetValue(0, "v", 25) & 1;
      }
    };
    PrintRatioRow(std::to_string(n) + " x " + std::to_string(n) + ": read / plain",
                  TimePaired(read, readPlain));

    const size_t before = HeapInUse();
    TResult<std::unique_ptr<TMontage>> held = ReadMontageFile(file, options);
    const size_t after = HeapInUse();
    if (held.IsOk())
      std::printf("%d x %d: %zu bytes held per clip after reading\n", n, n,
                  (after > before ? after - before : 0) / size_t(n * n));
  }
  std::printf("(checksum %d)\n", sink % 10);
  return BenchExitStatus();
}
