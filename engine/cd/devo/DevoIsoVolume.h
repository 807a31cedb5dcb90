#pragma once
// A folder's tree made into an ISO 9660 volume through libisofs, with
// Joliet and Rock Ridge names (so long, deep and non-Latin names keep their
// form) and files of any size. The volume is produced as it is read: its
// source is the one track of a data session. A tree that holds a symbolic
// link is refused before anything is written, as a disc must hold the
// files themselves.
#include "engine/cd/devo/TDevoDrive.h"
#include "foundation/core/TResult.h"

#include <memory>

// libisofs's data source record, which libburn reads as its own.
struct burn_source;

// libisofs started once for the process, its names read and written as
// UTF-8; false when it cannot start.
bool DevoIsoStarted();

class TDevoIsoVolume
{
public:
  // Reads the session's folder into a volume; the error names what was
  // refused or could not be read.
  static TResult<TDevoIsoVolume> Make(const TDevoDataSession& session);

  TDevoIsoVolume(TDevoIsoVolume&&) noexcept;
  TDevoIsoVolume& operator=(TDevoIsoVolume&&) noexcept;
  ~TDevoIsoVolume();

  // The volume's bytes, read in blocks of 2048; valid while this lives.
  burn_source* Source() const;
  qint64 Bytes() const;
  // The next bytes of the volume into buffer (a whole number of 2048-byte
  // blocks but at the end): the count, 0 at the end, negative on failure.
  int Read(uint8_t* buffer, int bytes);

private:
  struct TState;
  explicit TDevoIsoVolume(std::unique_ptr<TState> state);
  std::unique_ptr<TState> m_state;
};
