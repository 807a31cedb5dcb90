/*
 * Carries a plug-in's parameter set into a configuration and back, one root entry per parameter.
 * Both directions build the key with KeyOf and let GetDataSize choose between a byte block and a
 * number, so a change to either rule has to reach saving and loading together.
 */
#include "engine/master/PluginStateConfig.h"

#include "engine/processing/TOpcodes.h"
#include "foundation/core/TConfig.h"

namespace {

// A null or empty tag falls back to the index, so parameter 3 without a tag is stored under "3".
QString KeyOf(TOpcodes& set, int index)
{
  const char* tag = set.GetParameterTag(index);
  return tag && *tag ? QString::fromLatin1(tag) : QString::number(index);
}

} // namespace

void SavePluginStateToConfig(TRefOpcodes* parameters, TConfig& config)
{
  TOpcodes* set = TOpcodes::From(parameters);
  if (!set)
    return;
  for (int i = 0; i < set->GetCount(); ++i) {
    int count = 0;
    int size = 0;
    if (set->GetDataSize(i, count, size) >= 0)
      config.Root().SetBytes(KeyOf(*set, i), set->SaveParameters(i));
    else
      config.Root().SetDouble(KeyOf(*set, i), set->GetValue(i));
  }
}

void LoadPluginStateFromConfig(TConfig& config, TRefOpcodes* parameters)
{
  TOpcodes* set = TOpcodes::From(parameters);
  if (!set)
    return;
  for (int i = 0; i < set->GetCount(); ++i) {
    const QString key = KeyOf(*set, i);
    // A parameter the configuration lacks keeps its present value.
    if (!config.Root().Find(key))
      continue;
    int count = 0;
    int size = 0;
    if (set->GetDataSize(i, count, size) >= 0) {
      const QByteArray bytes = config.Root().GetBytes(key);
      // The element count comes from the stored length: 12 bytes at size 4 give 3. A size of 0
      // gives 0 instead of a division by zero.
      set->SetData(i, bytes.constData(), size > 0 ? int(bytes.size()) / size : 0);
      set->MarkChanged(i);
    } else {
      set->SetValue(i, config.Root().GetDouble(key));
    }
  }
}
