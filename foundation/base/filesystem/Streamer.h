#pragma once

#include "foundation/base/IBStream.h"
#include "foundation/base/ZoduNonCopyable.h"
#include "foundation/base/filesystem/BufferedFileHandle.h"
#include "foundation/base/filesystem/IStream.h"

#include <atomic>
#include <memory>

namespace FS {

// A file stream that serves both the byte-stream interface shared with
// plug-ins and the file-system layer's own. It is reference counted: the
// creator owns one reference (given up through ReleaseStream), every holder
// of the IBStream interface its own; the file closes with the last one.
class Streamer : public IBStream, public IStream, Zodu::NonCopyable
{
public:
  // Opens the file at once; a stream that could not open is not good.
  static StreamPtr open(const Zodu::Path& path, OpenMode mode);

  std::uint32_t addRef() override;
  std::uint32_t release() override;
  ResultCode queryInterface(const TUID iid, void** object) override;

  ResultCode read(void* buffer, std::int32_t bytes, std::int32_t* bytesRead) override;
  ResultCode write(void* buffer, std::int32_t bytes, std::int32_t* bytesWritten) override;
  ResultCode seek(std::int64_t position, std::int32_t mode, std::int64_t* result) override;
  ResultCode tell(std::int64_t* position) override;

  std::uint64_t read(void* destination, std::uint64_t count) override;
  std::uint64_t write(const void* source, std::uint64_t count) override;
  bool seek(std::int64_t offset, std::int32_t origin) override;
  std::uint64_t tell() override;
  bool isEof() override;
  bool isGood() override;
  bool flush() override;

  std::int32_t referenceCount() const { return m_references; }

protected:
  Streamer(const Zodu::Path& path, OpenMode mode);
  ~Streamer() override = default;
  // Called once before the object is deleted.
  virtual void beforeDestruction() {}

private:
  ResultCode errorResult() const { return m_handle->isGood() ? resultOk : resultFalse; }

  std::atomic<std::int32_t> m_references{1};
  std::shared_ptr<BufferedFileHandle> m_handle;
};

} // namespace FS
