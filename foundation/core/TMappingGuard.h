#pragma once

#include <cstddef>

// Makes reading a read-only mapping of a file safe when the file shrinks
// under the program (another program truncates it): touching a page past the
// file's new end raises SIGBUS, which would kill the program. A process-wide
// SIGBUS handler, installed with the first guarded range, looks the fault up
// in a fixed table of guarded ranges; inside one it puts zero pages over the
// range from the faulting page to its end, marks the range lost and returns,
// so the copy that faulted goes on reading zeros. Its reader checks
// IsLost after the copy and reads those bytes again another way. A fault
// outside every guarded range goes to the handler that was there before (or
// the default action), so a real fault still ends the program.
//
// Every function may run on any thread; the table takes no lock, so the
// handler reads it while ranges come and go.
class TMappingGuard
{
public:
  // How many ranges may be guarded at once.
  static constexpr int kMaxRanges = 4096;

  // Guards the pages that hold begin ... begin + length - 1 (begin is the
  // start of a mapping, so on a page boundary). Answers the range's handle,
  // or -1 when the table is full or the handler could not be installed:
  // then the caller must not read the mapping unguarded.
  static int Guard(const void* begin, size_t length);
  // Ends the guard of a handle from Guard, before its range is unmapped.
  static void Release(int handle);
  // Whether a fault in the handle's range has put zeros over part of it.
  static bool IsLost(int handle);
};
