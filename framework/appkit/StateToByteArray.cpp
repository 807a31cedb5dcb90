/*
 * Writes a state through a tagged stream and returns its bytes, or none when a std::exception is
 * thrown.
 */
#include "framework/appkit/StateToByteArray.h"

#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"

#include <exception>

QByteArray StateToByteArray(const char* rootName, const std::function<void(TTaggedOutputStream&)>& writeState)
{
  try {
    TTaggedOutputStream stream(TTaggedStream::kBinaryMode, rootName);
    {
      // The section object goes at the inner brace, before the bytes are taken.
      TTaggedSectionScope section(stream, "sta");
      writeState(stream);
    }
    return stream.GetAsByteArray();
  } catch (const std::exception&) {
    return {};
  }
}
