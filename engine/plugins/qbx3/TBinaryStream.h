#pragma once

#include "engine/plugins/qbx3/TQbxUnknown.h"
#include "foundation/base/IBStream.h"

#include <QBuffer>
#include <QByteArray>

// A byte stream over a byte array, handed to a plug-in for one transfer of
// state: written into when state is fetched, read from when it is set.
class TBinaryStream final : public TQbxUnknown<IBStream>
{
public:
  // Over a new empty array, for reading and writing.
  TBinaryStream();
  // Over a copy of the bytes, for reading.
  explicit TBinaryStream(const QByteArray& bytes);

  // resultOk when all the bytes asked for were moved, else resultFalse.
  ResultCode read(void* buffer, std::int32_t bytes, std::int32_t* bytesRead) override;
  ResultCode write(void* buffer, std::int32_t bytes, std::int32_t* bytesWritten) override;
  // Mode 1 from the current position, 2 from the end, else from the start;
  // a negative result becomes 0. resultFalse when the buffer cannot go there.
  ResultCode seek(std::int64_t position, std::int32_t mode, std::int64_t* result) override;
  ResultCode tell(std::int64_t* position) override;

  const QByteArray& Bytes() const { return m_bytes; }

private:
  ~TBinaryStream() override = default;

  QByteArray m_bytes;
  QBuffer m_buffer;
};
