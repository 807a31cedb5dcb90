#pragma once

#include "foundation/base/IBStream.h"
#include "foundation/base/files/FFileType.h"
#include "foundation/base/objects/CmObject.h"
#include "foundation/base/objects/FStreamer.h"

class ITransferObserver;

// A byte stream of the older file layer: a CmObject (counted, persistent),
// the typed layer FStreamer on top of the raw operations each stream class
// supplies, and IBStream for plug-ins and plain byte copies.
class FStream : public CmObject, public FStreamer, public virtual IBStream
{
  CM_CLASS(FStream, CmObject)
  FOBJECT_INTERFACES(CmObject, IBStream)

public:
  static constexpr std::int32_t kChunkSize = 1024;

  FStream() = default;
  FStream(const FStream& other) : CmObject(), FStreamer(other), m_fileType(other.m_fileType) {}

  using FStreamer::seek;
  using FStreamer::tell;

  virtual void rewind() = 0;
  virtual void flush() {}
  bool isValid() override { return true; }
  // Moves `count` bytes from the source in chunks; false at the first short
  // read or write.
  virtual bool copyFrom(FStreamer& source, std::uint32_t count);
  // Everything from the start to the target.
  virtual bool copyTo(FStreamer& target);
  virtual void setTransferObserver(ITransferObserver* observer) {}

  ResultCode read(void* buffer, std::int32_t bytes, std::int32_t* bytesRead) override;
  ResultCode write(void* buffer, std::int32_t bytes, std::int32_t* bytesWritten) override;
  ResultCode seek(std::int64_t position, std::int32_t mode, std::int64_t* result) override;
  ResultCode tell(std::int64_t* position) override;

  // The type of the file's content, set by the opener; empty otherwise.
  const FFileType& fileType() const { return m_fileType; }
  void setFileType(const FFileType& type) { m_fileType = type; }

private:
  FFileType m_fileType;
};
