/*
 * Saves and restores the audio facts of a file as tagged values, and judges from them whether it
 * can be played. WriteState and RestoreState only open the sub-section and hand over to Write and
 * Read. Read passes the values it finds one by one to ReadValue, which matches tag and type to a
 * field.
 */
#include "model/formats/TFileInfoRecord.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "model/formats/FormatRegistry.h"

#include <QFileInfo>

#include <type_traits>

TFileInfoRecord::TFileInfoRecord() : d(new TData) {}
TFileInfoRecord::TFileInfoRecord(const TFileInfoRecord&) = default;
TFileInfoRecord& TFileInfoRecord::operator=(const TFileInfoRecord&) = default;
TFileInfoRecord::~TFileInfoRecord() = default;

void TFileInfoRecord::Write(TTaggedOutputStream& stream) const
{
  // Tags and value types here must stay in step with ReadValue, which drops a value whose type
  // differs from the one it expects.
  stream.SetValue(d->title, "tit");
  stream.SetValue(static_cast<long long>(d->modificationTime), "tm");
  stream.SetValue(d->type, "typ");
  stream.SetValue(int(d->channels), "cha");
  stream.SetValue(int(d->sampleRate), "st");
  stream.SetValue(static_cast<long long>(d->frames), "nfr");
  stream.SetValue(int(d->bitRate), "br");
  stream.SetValue(int(d->bitDepth), "bd");
  stream.SetValue(d->variableBitRate, "vbr");
  stream.SetValue(d->unknown, "unk");
}

bool TFileInfoRecord::IsPlayable(const TFileInfoRecord* record)
{
  if (!record || record->SampleRate() == 0)
    return false;
  // Takes what follows the last dot, so "take.1.wav" gives "wav".
  const QString extension = QFileInfo(record->Title()).suffix();
  return IsKnownExtension(extension);
}

void TFileInfoRecord::WriteState(TTaggedOutputStream& stream, void*, const char* section, int index) const
{
  TTaggedSectionScope scope(stream, section, index);
  Write(stream);
}

bool TFileInfoRecord::RestoreState(TTaggedInputStream& stream, void*, const char* section, int index)
{
  TTaggedSectionScope scope(stream, section, index);
  if (!scope.Exists())
    return false;
  Read(stream);
  return true;
}

void TFileInfoRecord::Read(TTaggedInputStream& stream)
{
  // Walks the values present instead of asking for each tag, so a field without a value is never
  // touched. Only keys whose second part is 0 count.
  for (const auto& [key, value] : stream.GetCurrentSection()->Values())
    if (key.second == 0)
      ReadValue(std::string_view(key.first.constData(), size_t(key.first.size())), value);
}

void TFileInfoRecord::ReadValue(std::string_view tag, const TTaggedValue& value)
{
  // Dereferencing the shared pointer for writing detaches it, so a shared record gets its private
  // copy here, even if the tag then turns out to be unknown.
  TData& data = *d;
  const auto integer = [&](TTaggedValue::EType type, auto& field) {
    // The type is compared exactly, with no conversion between 32 and 64 bits; after that the cast
    // narrows the stored integer to the field's own type.
    if (value.type == type)
      field = std::remove_reference_t<decltype(field)>(value.integer);
  };
  const auto text = [&](QString& field) {
    if (value.type == TTaggedValue::kText)
      field = value.text;
  };
  if (tag == "tit")
    text(data.title);
  else if (tag == "tm")
    integer(TTaggedValue::kInt64, data.modificationTime);
  else if (tag == "typ")
    text(data.type);
  else if (tag == "cha")
    integer(TTaggedValue::kInt32, data.channels);
  else if (tag == "st")
    integer(TTaggedValue::kInt32, data.sampleRate);
  else if (tag == "nfr")
    integer(TTaggedValue::kInt64, data.frames);
  else if (tag == "br")
    integer(TTaggedValue::kInt32, data.bitRate);
  else if (tag == "bd")
    integer(TTaggedValue::kInt32, data.bitDepth);
  else if (tag == "vbr")
    integer(TTaggedValue::kBool, data.variableBitRate);
  else if (tag == "unk")
    integer(TTaggedValue::kBool, data.unknown);
}
