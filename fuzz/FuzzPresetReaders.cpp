// The program and bank files of version 2 plug-ins, which users exchange,
// the history of replacements for missing plug-ins, the master section's
// presets and the presets of single plug-in slots: what reads writes back
// the same, and no size taken from the data reaches past it.
#include "engine/master/TAudioQueuePreset.h"
#include "engine/master/TMasterSectionPresetBank.h"
#include "engine/master/TPluginPreset.h"
#include "engine/plugins/host/PluginStateConfig.h"
#include "engine/plugins/host/TQbxOpcodes.h"
#include "engine/plugins/presets/FxFiles.h"
#include "engine/plugins/presets/PluginRemappingHistory.h"
#include "engine/processors/builtin/DitherOpcodes.h"
#include "engine/processors/builtin/PseudoStereoOpcodes.h"
#include "engine/processors/builtin/TChannelExtractorOpcodes.h"
#include "engine/processors/builtin/TLevelerOpcodes.h"
#include "engine/processors/builtin/TLimiterOpcodes.h"
#include "engine/processors/builtin/TMasterVolumeOpcodes.h"
#include "engine/processors/builtin/TResamplerOpcodes.h"
#include "engine/processors/builtin/TSilenceOpcodes.h"
#include "foundation/core/TConfig.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzReaders.h"

#include <QBuffer>
#include <QtEndian>

#include <cmath>
#include <initializer_list>

namespace {

// The plug-in the file names, so that the identity checks pass and the
// reader goes on into the body.
FxFiles::TFxExpectation ClaimedPlugin(const QByteArray& bytes)
{
  if (bytes.size() < 24)
    return {};
  return {qFromBigEndian<std::int32_t>(bytes.constData() + 16),
          qFromBigEndian<std::int32_t>(bytes.constData() + 20)};
}

template <class TRecord, class TRead>
void RoundTrip(const QByteArray& bytes, TRead read, QByteArray (*write)(const TRecord&), const char* what)
{
  QByteArray input = bytes;
  QBuffer buffer(&input);
  buffer.open(QIODevice::ReadOnly);
  TResult<TRecord> record = read(buffer, ClaimedPlugin(bytes));
  if (!record)
    return;
  QByteArray written = write(record.Value());
  if (written.size() > bytes.size() + 4096)
    FuzzCheckFailed(what);
  QBuffer again(&written);
  again.open(QIODevice::ReadOnly);
  TResult<TRecord> back = read(again, ClaimedPlugin(written));
  if (!back || !(back.Value() == record.Value()))
    FuzzCheckFailed(what);
}

} // namespace

void FuzzQbx2ProgramFile(const uint8_t* data, size_t size)
{
  const QByteArray bytes = FuzzBytes(data, size);
  RoundTrip<FxFiles::TFxProgram>(bytes, &FxFiles::ReadProgram, &FxFiles::ProgramToBytes,
                                 "a program file does not write back what was read");
  RoundTrip<FxFiles::TFxBank>(bytes, &FxFiles::ReadBank, &FxFiles::BankToBytes,
                              "a bank file does not write back what was read");
}

void FuzzPluginRemappingHistory(const uint8_t* data, size_t size)
{
  const auto any = [](const QByteArray&) { return true; };
  const PluginRemappingHistory::THistory history =
      PluginRemappingHistory::FromBytes(FuzzBytes(data, size), any);
  if (PluginRemappingHistory::FromBytes(PluginRemappingHistory::ToBytes(history), any) != history)
    FuzzCheckFailed("a remapping history does not write back what was read");
}

void FuzzMasterSectionPreset(const uint8_t* data, size_t size)
{
  TAudioQueuePreset preset;
  if (!preset.FromBytes(SealedTaggedStream(data, size)))
    return;
  const QByteArray written = preset.ToBytes();
  TAudioQueuePreset again;
  if (!again.FromBytes(written) || again.ToBytes() != written)
    FuzzCheckFailed("a master-section preset does not write back what was read");
}

void FuzzMasterSectionPresetBank(const uint8_t* data, size_t size)
{
  TMasterSectionPresetConfig holder;
  if (!holder.FromBytes(SealedTaggedStream(data, size))) {
    TMasterSectionPresetBank::Instance().Clear();
    return;
  }
  const QByteArray written = holder.ToBytes();
  TMasterSectionPresetConfig again;
  if (!again.FromBytes(written) || again.ToBytes() != written)
    FuzzCheckFailed("a master-section preset bank does not write back what was read");
  TMasterSectionPresetBank::Instance().Clear();
}

void FuzzSlotPluginPreset(const uint8_t* data, size_t size)
{
  // The preset menu reads a preset file of the plug-in, which writes back
  // what it read, and puts its parameter record into the plug-in's set: a
  // hosted plug-in's and the built-in processors', whose values then feed
  // the audio and are never NaN or infinite.
  const QString kind = QStringLiteral("Vivu Dedozi");
  MasterSection::TPluginPreset preset(kind, QStringLiteral("Presets/Plugins"));
  if (!preset.FromBytes(SealedTaggedStream(data, size)))
    return;
  const QByteArray written = preset.ToBytes();
  MasterSection::TPluginPreset again(kind, QStringLiteral("Presets/Plugins"));
  if (!again.FromBytes(written) || !again.HasSameContents(preset) || again.ToBytes() != written)
    FuzzCheckFailed("a plug-in preset does not write back what was read");
  if (!preset.Opcodes())
    return;
  TQbxOpcodes hosted(TPluginRef::Create(kind, 7, "1"), nullptr);
  TLimiterOpcodes limiter;
  TLevelerOpcodes leveler;
  DitherOpcodes dither;
  TResamplerOpcodes resampler;
  TMasterVolumeOpcodes volume;
  PseudoStereoOpcodes stereo;
  TSilenceOpcodes silence;
  TChannelExtractorOpcodes extractor;
  for (TOpcodes* set : std::initializer_list<TOpcodes*>{&hosted, &limiter, &leveler, &dither, &resampler,
                                                        &volume, &stereo, &silence, &extractor}) {
    LoadPluginStateFromConfig(preset.Opcodes()->Root(), *set);
    for (int i = 0; i < set->GetCount(); ++i) {
      TParameterInfo info;
      set->GetParameterInfo(i, info);
      if (info.kind != 3 && info.kind != 4 && !std::isfinite(set->GetValue(i)))
        FuzzCheckFailed("a plug-in preset puts a value that is no number into the plug-in");
    }
  }
}
