#pragma once

#include "foundation/base/files/FStream.h"
#include "foundation/base/files/IMemoryStream.h"
#include "foundation/base/files/ISizeableStream.h"

// A stream over a growable block from the C allocator, or over memory that
// the caller owns (which it never grows). Capacity grows in steps of 4096
// bytes and is kept when the content shrinks. A failed growth sets the
// allocation error, after which writes take nothing; the content stays.
class FMemoryStream : public FStream, public IMemoryStream, public ISizeableStream
{
  CM_CLASS(FMemoryStream, FStream)
  FOBJECT_INTERFACES(FStream, IMemoryStream, ISizeableStream)

public:
  static constexpr std::int64_t kGrowthStep = 4096;

  FMemoryStream() = default;
  // Wraps the caller's memory; the stream never frees or grows it.
  FMemoryStream(void* memory, std::int64_t length);
  FMemoryStream(const FMemoryStream& other);
  ~FMemoryStream() override;

  CmObject* clone() const override { return new FMemoryStream(*this); }

  void rewind() override { m_position = 0; }
  bool isValid() override { return !m_allocationError; }
  bool copyFrom(FStreamer& source, std::uint32_t count) override;
  bool copyTo(FStreamer& target) override;

  using FStream::seek;
  using FStream::tell;
  std::int64_t tell() override { return m_position; }
  std::int64_t seek(std::int64_t position, std::int32_t mode) override;
  std::int32_t readRaw(void* buffer, std::int32_t count) override;
  std::int32_t writeRaw(const void* buffer, std::int32_t count) override;
  ResultCode getStreamSize(std::int64_t& size) override;
  ResultCode setStreamSize(std::int64_t size) override;

  char* getData() const { return m_data; }
  std::int64_t getSize() const { return m_size; }
  std::int64_t capacity() const { return m_capacity; }
  bool allocationError() const { return m_allocationError; }
  bool ownsMemory() const { return m_ownsMemory; }
  // The content length; 0 or less frees the block. Bytes gained are zeroed.
  void setSize(std::int64_t length);
  // Gives back unused capacity of owned memory.
  bool compact();

  // A 32-bit length in the stream's byte order, then the bytes.
  bool writeArchive(FArchive& archive) override;
  bool readArchive(FArchive& archive) override;

private:
  void freeBlock();

  char* m_data = nullptr;
  std::int64_t m_capacity = 0;
  std::int64_t m_size = 0;
  bool m_ownsMemory = true;
  bool m_allocationError = false;
  std::int64_t m_position = 0;
};
