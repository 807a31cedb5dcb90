/*
 * Turns a tab group's options into tagged bytes and back. Reading starts from the defaults and
 * replaces the precedence only after the bytes, the header and the section have been accepted.
 */
#include "framework/appkit/TFileTabGroupOptions.h"

#include "framework/appkit/StateToByteArray.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"

namespace {

// Written and compared on reading, so changing it makes stored layouts fall back to no precedence.
const char* const kHeader = "FileTabGroupOptions";

} // namespace

void TFileTabGroupOptions::WriteState(TTaggedOutputStream& stream) const
{
  stream.SetValue(precedence, "flg");
}

QByteArray TFileTabGroupOptions::ToByteArray() const
{
  return StateToByteArray(kHeader, [this](TTaggedOutputStream& stream) { WriteState(stream); });
}

TFileTabGroupOptions TFileTabGroupOptions::FromByteArray(const QByteArray& bytes)
{
  TFileTabGroupOptions options;
  if (bytes.isEmpty())
    return options;
  TTaggedInputStream stream(TTaggedStream::kBinaryMode, bytes);
  if (!stream.IsValid() || stream.GetHeaderText() != QLatin1String(kHeader))
    return options;
  TTaggedSectionScope section(stream, "sta");
  // Without the section the precedence stays at kNoPrecedence.
  if (section.Exists())
    options.precedence = stream.GetValue(kNoPrecedence, "flg");
  return options;
}
