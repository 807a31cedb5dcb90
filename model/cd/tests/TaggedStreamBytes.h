#pragma once
// A tagged stream written into bytes, and bytes read back as one, for the
// round trips of the CD records and settings.
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

#include <QByteArray>

#include <functional>

namespace CdTest {

inline QByteArray Written(const std::function<void(TTaggedOutputStream&)>& write)
{
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, QStringLiteral("Test"));
  write(out);
  return out.GetAsByteArray();
}

inline TTaggedInputStream Input(const QByteArray& bytes)
{
  return TTaggedInputStream(TTaggedStream::kBinaryMode, bytes);
}

} // namespace CdTest
