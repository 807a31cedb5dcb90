// Building the peak file of Wave files of every sample format, rate and
// channel count that lie in the page cache, through the path the program
// uses when it opens a file, against a plain sequential read of the same file
// in the same run (the aim is 1.5 or less). A row that misses its aim is
// followed by its floor: reading the file in the build's pieces and writing
// a new file of its peak file's size, with no scan, against the same read.
// Then the memory the build of a long stereo 16-bit 44.1 kHz file needs
// beyond what the process held before: two lengths show what of the memory
// grows with the file, only the coarse levels, which stay in memory until
// the end (an eighth of level 0 and less). The hash of the peak data
// (records and maxima, without the trailer, which holds the file's time)
// shows that a change of the build left its results as they were.
#include "bench/LongWaveFile.h"
#include "bench/RatioSpread.h"
#include "foundation/core/TFile.h"
#include "model/audio/TSampleFormat.h"
#include "model/file/IAudioFileFormat.h"
#include "model/file/PeakFileFormat.h"
#include "model/file/PeakFiles.h"
#include "model/file/TAudioFile.h"
#include "model/file/TPeakSlot.h"
#include "model/formats/AudioFormats.h"

#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
constexpr int kRate = 44100;
constexpr int kRepeats = 5;
const int kRowSeconds = IsSmokeRun() ? 2 : 120;
constexpr double kAim = 1.5;
// More repeats (BENCH_REPEATS) make the builds dominate a profile.
const int kRowRepeats = qEnvironmentVariableIntValue("BENCH_REPEATS") > 0
                            ? qEnvironmentVariableIntValue("BENCH_REPEATS")
                            : BenchRuns();

int64_t PeakRssKiB()
{
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0)
      return std::stoll(line.substr(6));
  return -1;
}

void ResetPeakRss()
{
  std::ofstream("/proc/self/clear_refs") << "5";
}

double Seconds(std::chrono::steady_clock::duration d)
{
  return std::chrono::duration<double>(d).count();
}

constexpr uint64_t kHashStart = 14695981039346656037ull;

// FNV-1a over the peak data of the file, the trailer left out, continuing
// from hash.
uint64_t PeakDataHash(const TFileName& peakFile, uint64_t hash = kHashStart)
{
  const QByteArray bytes = TFile::LoadFileBA(peakFile);
  const char* data = bytes.constData();
  for (int i = 0; i + kPeakTrailerSize < bytes.size(); ++i)
    hash = (hash ^ uint8_t(data[i])) * 1099511628211ull;
  return hash;
}

double PlainRead(const QString& path)
{
  const int fd = ::open(path.toUtf8().constData(), O_RDONLY);
  std::vector<char> buffer(1 << 20);
  const auto start = std::chrono::steady_clock::now();
  unsigned sum = 0;
  for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;)
    sum += unsigned(buffer[size_t(n) - 1]);
  const double seconds = Seconds(std::chrono::steady_clock::now() - start);
  ::close(fd);
  return seconds + (sum & 0);
}

// What any build of the file's peak file costs at the least, with no scan
// and no peaks: reading the file in the build's pieces, then creating a file
// of the peak file's size in one write, as the build does.
double ReadAndWriteOnly(const QString& path, const QString& written, const std::vector<char>& bytes)
{
  const int fd = ::open(path.toUtf8().constData(), O_RDONLY);
  if (fd < 0) {
    FailRun("the floor's audio file could not be opened");
    return 0;
  }
  std::vector<char> buffer(512 * 1024);
  const auto start = std::chrono::steady_clock::now();
  unsigned sum = 0;
  for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;)
    sum += unsigned(buffer[size_t(n) - 1]);
  const int out = ::open(written.toUtf8().constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  const bool whole = out >= 0 && ::pwrite(out, bytes.data(), bytes.size(), 0) == ssize_t(bytes.size());
  const double seconds = Seconds(std::chrono::steady_clock::now() - start);
  if (out >= 0)
    ::close(out);
  ::close(fd);
  if (!whole)
    FailRun("the floor's file could not be written");
  return seconds + (sum & 0);
}

// For a row that missed its aim, the floor of the build beside the same
// anchor: how much of the ratio no scan or builder could take away.
void MeasureFloor(const std::string& row, const QString& path, int64_t peakBytes)
{
  const QString written = path + QStringLiteral(".floor");
  const std::vector<char> bytes(size_t(std::max<int64_t>(peakBytes, 1)), 1);
  std::vector<double> ours, anchor, ratios;
  for (int i = 0; i < kRowRepeats; ++i) {
    TFile::Delete(TFileName(written));
    anchor.push_back(SecondsOf([&] { PlainRead(path); }));
    ours.push_back(ReadAndWriteOnly(path, written, bytes));
    ratios.push_back(anchor.back() > 0 ? ours.back() / anchor.back() : 0);
  }
  TFile::Delete(TFileName(written));
  PrintRatioRow(row + " floor", {SpreadOf(ours), SpreadOf(anchor), SpreadOf(ratios)});
}

std::unique_ptr<TAudioFile> OpenAudio(const QString& path)
{
  return std::unique_ptr<TAudioFile>(TAudioFile::OpenOrDecode({.name = TFileName(path)}).ValueOr(nullptr));
}

struct TFormatCase
{
  const char* name;
  qint32 code;
};

// One row; false when the file cannot be written or its peaks not built.
// The row's peak data goes into rowsHash.
bool MeasureRow(const QString& folder, const TFormatCase& format, int rate, int channels, const char* only,
                uint64_t& rowsHash)
{
  char row[64];
  std::snprintf(row, sizeof row, "Wave %s %.1f kHz %s", format.name, rate / 1000.0,
                channels == 1 ? "mono" : "stereo");
  if (only && !std::string(row).starts_with(only))
    return true;
  const QString path =
      WriteAudioFile(folder, kFileTypeWave, format.code, channels, rate, int64_t(rate) * kRowSeconds);
  std::unique_ptr<TAudioFile> file = OpenAudio(path);
  if (!file) {
    std::printf("%s: could not be opened\n", row);
    return false;
  }
  bool built = true;
  // The peak file of the run before is deleted outside the clock: a file
  // opened without one never pays for deleting it, and taking an inode
  // with its cached pages out of the file system costs as much as a build
  // of a short file.
  const auto build = [&] {
    built &= file->OpenPeakFile(EPeakFileKind::kAudioFile, false) == 1 && file->GetPeakSlot(0).HasData();
  };
  const auto release = [&] { ReleasePeakSlots(*file, true); };
  release();
  PlainRead(path);
  build();
  std::vector<double> ours, anchor, ratios;
  for (int i = 0; i < kRowRepeats; ++i) {
    release();
    anchor.push_back(SecondsOf([&] { PlainRead(path); }));
    ours.push_back(SecondsOf(build));
    ratios.push_back(anchor.back() > 0 ? ours.back() / anchor.back() : 0);
  }
  const TPairedTimes times{SpreadOf(ours), SpreadOf(anchor), SpreadOf(ratios)};
  if (!built) {
    std::printf("%s: the peak file was not built\n", row);
    return false;
  }
  PrintRatioRow(row, times, kAim);
  const TFileName peakFile = GetPeakFileName(EPeakFileKind::kAudioFile, TFileName(path), false);
  rowsHash = PeakDataHash(peakFile, rowsHash);
  if (!IsSmokeRun() && times.ratio.median > kAim)
    MeasureFloor(row, path, TFile::GetSize(peakFile));
  ReleasePeakSlots(*file, true);
  file.reset();
  TFile::Delete(TFileName(path));
  return true;
}

void Run(const QString& folder, int minutes)
{
  const QString path = WriteLongWave(folder, minutes, kRate);
  std::unique_ptr<TAudioFile> file(TAudioFile::OpenOrDecode({.name = TFileName(path)}).ValueOr(nullptr));
  if (!file) {
    FailRun("could not open the file");
    return;
  }
  PlainRead(path); // into the page cache
  double plain = 1e9, build = 1e9;
  // Each build against the read just before it, for the spread on a busy machine.
  double lowRatio = 1e9, highRatio = 0;
  int64_t extraKiB = 0;
  for (int i = 0; i < kRepeats; ++i) {
    const double read = PlainRead(path);
    plain = std::min(plain, read);
    ReleasePeakSlots(*file, true);
    ResetPeakRss();
    const int64_t before = PeakRssKiB();
    const auto start = std::chrono::steady_clock::now();
    const int answer = file->OpenPeakFile(EPeakFileKind::kAudioFile, false);
    const double seconds = Seconds(std::chrono::steady_clock::now() - start);
    build = std::min(build, seconds);
    lowRatio = std::min(lowRatio, seconds / read);
    highRatio = std::max(highRatio, seconds / read);
    extraKiB = std::max(extraKiB, PeakRssKiB() - before);
    if (answer != 1 || !file->GetPeakSlot(0).HasData()) {
      FailRun("the peak file was not built");
      return;
    }
  }
  const TFileName peakFile = GetPeakFileName(EPeakFileKind::kAudioFile, TFileName(path), false);
  std::printf("%2d min stereo 16-bit 44.1 kHz (%.0f MB): plain read %.1f ms, peak file build %.1f ms, "
              "ratio %.2f (single runs %.2f to %.2f); peak file %.0f KB, data hash %016llx; memory beyond "
              "the process %lld KiB\n",
              minutes, double(file->GetFrameCount()) * 4 / 1e6, plain * 1e3, build * 1e3, build / plain,
              lowRatio, highRatio, double(TFile::GetSize(peakFile)) / 1e3,
              (unsigned long long)PeakDataHash(peakFile), (long long)extraKiB);
  ReleasePeakSlots(*file, true);
  file.reset();
  TFile::Delete(TFileName(path));
}
} // namespace

// An argument keeps only the rows whose name starts with it, and leaves the
// memory figures out.
int main(int argc, char** argv)
{
  InstallAudioFormats();
  QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/sonmira-bench-XXXXXX"));
  const char* only = argc > 1 ? argv[1] : nullptr;
  std::printf("peak file of %d s of audio, against a plain sequential read of the file\n", kRowSeconds);
  PrintRatioHeader("read");
  const TFormatCase formats[] = {{"8-bit", kFormatUnsigned8},        {"16-bit", kFormatInt16LE},
                                 {"24-bit", kFormatInt24LE},         {"32-bit", kFormatInt32LE},
                                 {"32-bit float", kFormatFloat32LE}, {"64-bit float", kFormatFloat64LE}};
  bool ok = true;
  uint64_t rowsHash = kHashStart;
  for (const TFormatCase& format : formats)
    for (int rate : {44100, 48000, 96000})
      for (int channels : {1, 2})
        ok &= MeasureRow(folder.path(), format, rate, channels, only, rowsHash);
  std::printf("peak data hash of the rows: %016llx\n", (unsigned long long)rowsHash);
  if (only)
    return ok ? BenchExitStatus() : 1;
  // Each length in a process of its own, so that the memory figures do not
  // depend on what an earlier run left in the heap.
  for (int minutes : {10, 60}) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
      Run(folder.path(), minutes);
      std::fflush(stdout);
      _exit(BenchExitStatus());
    }
    int status = 0;
    ok &= waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  return ok ? BenchExitStatus() : 1;
}
