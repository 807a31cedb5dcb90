#pragma once

#include <cstdint>
#include <memory>

namespace FS {

// The file-system layer's own byte stream. Counts and positions are 64-bit;
// seek origin 0 is the start, 1 the current position, 2 the end.
class IStream
{
public:
  virtual ~IStream() = default;
  virtual std::uint64_t read(void* destination, std::uint64_t count) = 0;
  virtual std::uint64_t write(const void* source, std::uint64_t count) = 0;
  virtual bool seek(std::int64_t offset, std::int32_t origin) = 0;
  virtual std::uint64_t tell() = 0;
  virtual bool isEof() = 0;
  virtual bool isGood() = 0;
  // Sends everything written so far to the file; false when it failed.
  virtual bool flush() = 0;
};

// Ends the creator's ownership of a stream: a reference-counted stream
// drops the creator's reference and lives on while others hold it.
struct ReleaseStream
{
  void operator()(IStream* stream) const;
};

// The stream a file system hands to its creator.
using StreamPtr = std::unique_ptr<IStream, ReleaseStream>;

} // namespace FS
