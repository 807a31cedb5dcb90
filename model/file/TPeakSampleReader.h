#pragma once
// Reads a stretch of a file from its start to its end for a peak build, in
// pieces of a fixed size: reading threads (kept from one reader to the next)
// read the next pieces into a few reused buffers while the caller scans the
// one it was handed, so that
// reading and scanning overlap and the memory stays the same for any length.
// A piece no thread has begun when the caller wants it is read by the
// caller, so that a thread the system does not run soon (a busy machine)
// never holds the caller up. Stopping early (destroying the reader) waits
// only for the pieces being read.
//
// A scan of each piece may go with the read: whoever reads the piece runs
// it at once, on the bytes still in its processor's cache, and the caller
// takes its result with the piece; while it waits for a piece, the caller
// reads and scans the next free ones itself.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

class TFile;
struct TPeakReadingJob;

class TPeakSampleReader
{
public:
  // What is found in a piece (its bytes) into the piece's result. Runs on
  // a reading thread or the caller's; must touch nothing else.
  using TPieceScan = std::function<void(std::span<const char> piece, std::vector<float>& result)>;

  // The reading threads a reader of more than one piece asks for, with a
  // scan or without: none where they would share the caller's processor.
  static int WantedThreads(bool scanning);

  // The bytes from start on for length bytes of the file, which must stay
  // open while the reader lives. wantedThreads is what WantedThreads
  // answered for the scan, asked again when negative.
  TPeakSampleReader(const TFile& file, int64_t start, int64_t length, int64_t pieceBytes,
                    TPieceScan scan = {}, int wantedThreads = -1);
  ~TPeakSampleReader();
  TPeakSampleReader(const TPeakSampleReader&) = delete;
  TPeakSampleReader& operator=(const TPeakSampleReader&) = delete;

  // The next piece, valid until the next call; empty after the last one.
  // Runs on the caller's thread, the one that made the reader.
  // Bytes past the end of a file that is shorter than the stretch read as
  // zeros. Throws TException when the file cannot be read.
  std::span<const char> Next();
  // The scan's result for the piece Next handed out last.
  const std::vector<float>& GetScan() const { return m_scanned; }

  static constexpr int kThreads = 2;       // the most reading threads
  static constexpr int kCallerBuffers = 3; // beside reading threads
  static constexpr int kThreadBuffers = 2; // one for the caller to hold, one to read into
  static constexpr int kMostBuffers = kCallerBuffers + kThreads * kThreadBuffers;

private:
  struct TBuffer
  {
    char* data = nullptr;
    int64_t read = 0;           // bytes read, -1 on an error
    int64_t piece = -1;         // the piece in it, seen by its reader only
    std::vector<float> scanned; // the scan of that piece
  };
  // Where a piece that was read lies, once its piece number is stored.
  struct TSlot
  {
    std::atomic<int64_t> piece{-1};
    TBuffer* buffer = nullptr;
  };

  void FreeBuffers();
  size_t BufferBytes() const;
  int64_t PieceSize(int64_t piece) const;
  // The first of buffers that holds no piece still in use, or null.
  TBuffer* FreeBuffer(std::span<TBuffer> buffers) const;
  void ReadPiece(int64_t piece, TBuffer& buffer);
  void Publish(int64_t piece, TBuffer& buffer);
  // Runs on the reading thread.
  void ReadAhead();
  // Waits until ready() holds or the reader stops; spins a little first,
  // since the other side is usually only a piece's scan away.
  template <class F> void Await(F ready);
  void WakeWaiter();

  const TFile& m_file;
  const int64_t m_start;
  const int64_t m_length;
  const int64_t m_pieceBytes;
  const int64_t m_pieces;
  const bool m_advised; // the reader asks for sequential read-ahead (the file does not already)
  const TPieceScan m_scan;
  // The caller's buffer first, then each reading thread's own: a buffer is
  // only ever written by one thread, so that its lines stay in that
  // processor's cache rather than move between processors with each piece.
  std::vector<TBuffer> m_buffers;
  std::vector<TSlot> m_slots;   // piece p in slot p % count, one per buffer
  std::vector<float> m_scanned; // the result of the piece handed out
  // Whoever moves m_claimed past p reads it into a free buffer of its own:
  // a reading thread that has one, or the caller when it wants p and nobody
  // began it. A buffer is free once m_released passes its piece, so that
  // no more pieces are ahead than there are buffers, and slots.
  std::atomic<int64_t> m_claimed{0};
  std::atomic<int64_t> m_released{0};
  int64_t m_callerBuffers = 0;
  int64_t m_threadBuffers = 0;  // each reading thread's, after the caller's
  std::atomic<int> m_joined{0}; // the reading threads that began, for their buffers
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_abandoned{false}; // a reading thread ended early
  int64_t m_next = 0;                   // the piece Next hands out next
  bool m_failed = false;
  std::mutex m_mutex; // for sleeping only
  std::condition_variable m_changed;
  std::atomic<int> m_sleepers{0};
  // The reading threads' work for this reader, and how many were lent to it.
  std::unique_ptr<TPeakReadingJob> m_job;
  int m_lent = 0;
};
