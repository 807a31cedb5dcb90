/*
 * Saves, restores and compares the state of one plug-in through tagged sections. Write and Read
 * share the key constants, so renaming one makes values already stored under the old key
 * unreachable, unless Read gets a fallback like the one for the name.
 */
#include "model/audio/TPluginState.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"

namespace {

constexpr const char* kTagName = "na8";
constexpr const char* kTagOldName = "nam";
constexpr const char* kTagChunk = "chu";
constexpr const char* kTagBankCode = "Bkc";
constexpr const char* kTagValid = "val";
constexpr const char* kTagData = "dat";

} // namespace

void TPluginState::Clear()
{
  valid = false;
  data.clear();
  name.clear();
}

void TPluginState::Write(TTaggedOutputStream& stream, const char* section, int index) const
{
  TTaggedSectionScope scope(stream, section, index);
  stream.SetValue(name, kTagName);
  stream.SetValue(chunk, kTagChunk);
  stream.SetValue(int(bankCode), kTagBankCode);
  stream.SetValue(valid, kTagValid);
  // An empty block leaves no key, so reading such a section into a record that already holds data
  // keeps the old bytes. Call Clear first where they must not survive.
  if (!data.isEmpty())
    stream.SetValue(data, kTagData);
}

bool TPluginState::Read(TTaggedInputStream& stream, const char* section, int index)
{
  TTaggedSectionScope scope(stream, section, index);
  if (!scope.Exists())
    return false;
  name = stream.ExistKey(kTagName) ? stream.GetValue(QString(), kTagName)
                                   : stream.GetValue(QString(), kTagOldName);
  chunk = stream.GetValue(chunk, kTagChunk);
  bankCode = stream.GetValue(0, kTagBankCode);
  valid = stream.GetValue(valid, kTagValid);
  const QByteArray stored = stream.GetValue(QByteArray(), kTagData);
  if (!stored.isEmpty())
    data = stored;
  return true;
}

// Two cleared states are unequal, and an invalid state differs even from itself.
bool TPluginState::operator==(const TPluginState& other) const
{
  return valid && other.valid && name == other.name && chunk == other.chunk && bankCode == other.bankCode &&
         data == other.data;
}
