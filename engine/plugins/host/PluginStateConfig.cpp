/*
 * Moves a parameter set to and from a settings record. Both directions first look for a hosted
 * plug-in's set with a chunk and stop there when they find one. Otherwise they walk the keyed
 * parameters through the same helper and switch on the same kinds, so a change to how one kind is
 * written needs its counterpart in the reading.
 */
#include "engine/plugins/host/PluginStateConfig.h"

#include "engine/plugins/host/TQbxOpcodes.h"
#include "foundation/core/TConfig.h"
#include "foundation/core/TFileName.h"

#include <cmath>
#include <limits>

namespace {

const QString kChunkKey = QStringLiteral("__Chunk__");
const QString kBankCodeKey = QStringLiteral("BankCode");
const QString kGuiKey = QStringLiteral("__Gui__");

enum EKind
{
  kKindInteger = 1,
  kKindText = 3,
  kKindArray = 4,
  kKindFloat = 6
};

QByteArray DataOf(TOpcodes& set, int index, int& elementSize)
{
  int count = 0;
  elementSize = 1;
  // A failed size query and an empty value both give an empty array. The buffer is sized in bytes
  // but GetData is given the count of elements: 3 elements of 4 bytes make 12 bytes and a count of
  // 3.
  if (set.GetDataSize(index, count, elementSize) < 0 || count <= 0 || elementSize <= 0)
    return {};
  QByteArray data(count * elementSize, '\0');
  set.GetData(index, data.data(), count);
  return data;
}

// A stored number as a parameter takes it: one that is no finite number or
// beyond a float reads as missing (0), as the sets hold their values in
// floats and the audio would get NaN or an infinity.
double StoredNumber(const TConfigKey& config, const QString& key)
{
  const double value = config.GetDouble(key, 0);
  // A comparison with NaN is false, so NaN gives 0 here too.
  return std::abs(value) <= std::numeric_limits<float>::max() ? value : 0;
}

// Every parameter that has a key, with its key and kind.
template <class FnVisit> void ForEachKeyedParameter(TOpcodes& set, FnVisit visit)
{
  for (int i = 0; i < set.GetCount(); ++i) {
    const char* tag = set.GetParameterTag(i);
    if (!tag || !*tag)
      continue;
    TParameterInfo info;
    set.GetParameterInfo(i, info);
    visit(i, QString::fromLatin1(tag), info.kind);
  }
}

} // namespace

void SavePluginStateToConfig(TOpcodes& set, TConfigKey& config)
{
  if (auto* qbx = dynamic_cast<TQbxOpcodes*>(&set)) {
    // A set in chunk mode whose chunk is empty falls through to the keyed parameters.
    const bool chunk = qbx->IsChunk() && !qbx->Chunk().isEmpty();
    if (chunk) {
      config.SetBytes(kChunkKey, qbx->Chunk());
      config.SetInt(kBankCodeKey, qbx->BankCode());
    }
    // Written before the return below, so that it is kept with a chunk as well as without.
    if (!qbx->ControllerState().isEmpty())
      config.SetBytes(kGuiKey, qbx->ControllerState());
    if (chunk)
      return;
  }
  ForEachKeyedParameter(set, [&](int i, const QString& key, int kind) {
    int elementSize = 1;
    switch (kind) {
    case kKindInteger:
      config.SetInt(key, qint64(set.GetValue(i)));
      break;
    case kKindText: {
      QByteArray text = DataOf(set, i, elementSize);
      // Cuts at the first zero byte: a buffer of 8 holding "ab" and zeros is stored as 2 bytes.
      text.truncate(int(qstrnlen(text.constData(), uint(text.size()))));
      config.SetString8(key, text);
      break;
    }
    case kKindArray: {
      const QByteArray data = DataOf(set, i, elementSize);
      // No key is written for an empty array, and loading then leaves the set's array as it is,
      // unlike numbers, which become 0 when their key is missing.
      if (!data.isEmpty())
        config.SetBytes(key, data);
      break;
    }
    case kKindFloat:
      config.SetDouble(key, double(float(set.GetValue(i))));
      break;
    default:
      config.SetDouble(key, set.GetValue(i));
      break;
    }
  });
}

void LoadPluginStateFromConfig(const TConfigKey& config, TOpcodes& set)
{
  auto* qbx = dynamic_cast<TQbxOpcodes*>(&set);
  if (qbx && config.Find(kGuiKey))
    qbx->SetControllerState(config.GetBytes(kGuiKey));
  if (qbx && config.Find(kChunkKey)) {
    qbx->SetChunk(config.GetBytes(kChunkKey), int(config.GetInt(kBankCodeKey, 0)));
    return;
  }
  ForEachKeyedParameter(set, [&](int i, const QString& key, int kind) {
    switch (kind) {
    case kKindInteger:
      set.SetValue(i, double(config.GetInt(key, 0)));
      break;
    case kKindText: {
      const QByteArray text = config.GetString8(key);
      // The extra one counts the terminating zero that QByteArray keeps behind its data.
      set.SetData(i, text.constData(), text.size() + 1);
      break;
    }
    case kKindArray: {
      if (!config.Find(key))
        break;
      const QByteArray data = config.GetBytes(key);
      int count = 0, elementSize = 1;
      if (set.GetDataSize(i, count, elementSize) < 0 || elementSize <= 0)
        elementSize = 1;
      // Back from bytes to elements: 12 bytes of 4-byte elements give 3, and a remainder is
      // dropped. Without a usable element size, bytes are counted.
      set.SetData(i, data.constData(), data.size() / elementSize);
      break;
    }
    case kKindFloat:
      set.SetValue(i, double(float(StoredNumber(config, key))));
      break;
    default:
      set.SetValue(i, StoredNumber(config, key));
      break;
    }
  });
}

QString GetPresetMenuLabel(const QString& name, bool stripVendor)
{
  if (!stripVendor)
    return name;
  const int at = name.indexOf(QLatin1String(": "));
  // For "Maker: Warm" the separator is at 5, and the label starts at 7 with "Warm".
  return at < 0 ? name : name.mid(at + 2);
}

QString GetPresetFileTitle(const QString& name, bool stripVendor)
{
  return TFileName::MakeGoodElementFormat(GetPresetMenuLabel(name, stripVendor));
}
