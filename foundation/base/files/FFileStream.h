#pragma once

#include "foundation/base/IPtr.h"
#include "foundation/base/files/FPath.h"
#include "foundation/base/files/FStream.h"
#include "foundation/base/files/ISizeableStream.h"

#include <cstdio>

// A file opened by the native file system: through the C library's buffered
// stream, or uncached through a raw descriptor (then disk space is reserved
// ahead of the writes and every write is synced). The opener hands over the
// open file or descriptor; the stream closes it. Only the first error is kept.
class FFileStream : public FStream, public ISizeableStream
{
  CM_CLASS(FFileStream, FStream)
  FOBJECT_INTERFACES(FStream, ISizeableStream)

public:
  // Open flags the stream itself reads.
  static constexpr std::int32_t kWriteFlag = 2;
  static constexpr std::int32_t kWriteNewFlag = 8;
  static constexpr std::int32_t kUncachedFlag = 32;
  static constexpr std::int64_t kPreallocationStep = 8 * 1024 * 1024;

  enum ELastOperation : std::int32_t
  {
    kNoOperation = -1,
    kRead = 1,
    kWrite = 2
  };

  explicit FFileStream(std::int32_t flags = 0);
  // Shares the open file through a duplicated descriptor, and with it the
  // file position; each stream closes its own descriptor.
  FFileStream(const FFileStream& other);
  ~FFileStream() override;

  CmObject* clone() const override { return new FFileStream(*this); }

  // The stream takes over the C library stream or the descriptor and holds
  // a reference to the path.
  void attachFile(std::FILE* file, FPath* path);
  void attachDescriptor(int descriptor, FPath* path);
  // Closes the file; false (and the error kept) when closing failed.
  bool close();

  void rewind() override;
  void flush() override;
  void setTransferObserver(ITransferObserver* observer) override { m_observer = observer; }

  using FStream::seek;
  using FStream::tell;
  std::int32_t readRaw(void* buffer, std::int32_t count) override;
  std::int32_t writeRaw(const void* buffer, std::int32_t count) override;
  std::int64_t seek(std::int64_t position, std::int32_t mode) override;
  std::int64_t tell() override;
  ResultCode getStreamSize(std::int64_t& size) override;
  ResultCode setStreamSize(std::int64_t size) override;

  bool isOpen() const { return m_file || m_descriptor >= 0; }
  FPath* getPath() const { return m_path.get(); }
  std::int32_t flags() const { return m_flags; }
  std::int32_t error() const { return m_error; }
  std::int32_t blockSize() const { return m_blockSize; }
  void setBlockSize(std::int32_t blockSize) { m_blockSize = blockSize; }
  std::int64_t preallocated() const { return m_preallocated; }

private:
  bool isWritable() const { return m_flags & (kWriteFlag | kWriteNewFlag); }
  bool isUncached() const { return m_flags & kUncachedFlag; }
  void keepError(int error);
  // Asks the observer and moves it on; false when it refuses.
  bool observe(std::int32_t count);
  void reserveAhead(std::int32_t count);

  IPtr<FPath> m_path;
  std::int32_t m_flags;
  std::int32_t m_error = 0;
  std::int32_t m_blockSize = 0;
  std::FILE* m_file = nullptr;
  std::int32_t m_lastOperation = kNoOperation;
  int m_descriptor = -1;
  std::int64_t m_position = 0;
  std::int64_t m_preallocated = 0;
  ITransferObserver* m_observer = nullptr;
};
