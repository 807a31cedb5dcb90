#include "model/document/TWaveTemplate.h"
#include "foundation/core/UsersFileError.h"

#include "foundation/core/TTaggedSectionScope.h"

const char* const TWaveTemplate::kRootName = "WaveTemplate";

namespace {
const char* const kStateSection = "sta";
const char* const kAttachFormatTag = "of";
const char* const kPatternTag = "sp";
const char* const kFormatTag = "af";
} // namespace

TWaveTemplate::TWaveTemplate(TDocFactory* factory) : TDocument(factory) {}

void TWaveTemplate::WriteState(TTaggedOutputStream& stream) const
{
  TTaggedSectionScope state(stream, kStateSection);
  stream.SetValue(attachFormat, kAttachFormatTag);
  pattern.Write(stream, kPatternTag);
  format.WriteState(stream, kFormatTag, 0);
}

void TWaveTemplate::RestoreState(TTaggedInputStream& stream)
{
  TTaggedSectionScope state(stream, kStateSection);
  if (!state.Exists())
    return;
  attachFormat = stream.GetValue(attachFormat, kAttachFormatTag);
  pattern.Read(stream, kPatternTag);
  format.RestoreState(stream, kFormatTag, 0);
}

bool TWaveTemplate::WriteTemplateFile(const TFileName& file) const
{
  TTaggedOutputStream stream(TTaggedStream::kBinaryMode, QString::fromLatin1(kRootName));
  WriteState(stream);
  return stream.SaveAs(file);
}

bool TWaveTemplate::ReadTemplateFile(const TFileName& file)
{
  TTaggedInputStream stream(TTaggedStream::kBinaryMode, file);
  if (!stream.IsValid() || stream.GetHeaderText() != QLatin1String(kRootName))
    return false;
  RestoreState(stream);
  return true;
}

TStatus TWaveTemplate::SaveToFile(const TFileFormat*, const TFileName& destination, TSaveMode&, int)
{
  TResult<bool> written = ResultOfUsersFileWrite(destination, [&] { return WriteTemplateFile(destination); });
  if (!written)
    return std::move(written).Error();
  if (!written.Value())
    return TError{CouldNotSaveText(destination)};
  return {};
}
