#include "framework/appkit/TFileTabGroupOptions.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"

namespace {

const char* const kHeader = "FileTabGroupOptions";

} // namespace

QByteArray TFileTabGroupOptions::ToByteArray() const
{
  TTaggedOutputStream stream(TTaggedStream::kBinaryMode, kHeader);
  {
    TTaggedSectionScope section(stream, "sta");
    stream.SetValue(precedence, "flg");
  }
  return stream.GetAsByteArray();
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
  if (section.Exists())
    options.precedence = stream.GetValue(kNoPrecedence, "flg");
  return options;
}
