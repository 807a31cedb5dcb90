// The plug-in scan's stored cache, the checker program's answer bodies and
// the user's ignore list: a cache is rebuilt, never trusted, an answer
// always decodes, and the ignore list rejects what it names.
#include "engine/plugins/qbx3/PresetFile.h"
#include "engine/plugins/scan/CheckerAnswers.h"
#include "engine/plugins/scan/PluginCache.h"
#include "engine/plugins/scan/PluginEvaluation.h"
#include "engine/plugins/scan/PluginScan.h"
#include "foundation/core/TConfig.h"
#include "foundation/core/TFile.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "framework/appkit/TAppSettings.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzReaders.h"
#include "model/audio/TPluginState.h"

void FuzzPluginCache(const uint8_t* data, size_t size)
{
  TConfig config(QStringLiteral("PlugIns"));
  if (!config.BuildFromTextBlock(FuzzBytes(data, size)))
    return;
  bool damaged = false;
  const std::vector<TDllInFolder> entries = PluginCache::EntriesFromConfig(config, damaged);
  // What was kept writes and reads back unchanged.
  TConfig written(QStringLiteral("PlugIns"));
  PluginCache::EntriesToConfig(entries, written);
  TConfig back(QStringLiteral("PlugIns"));
  if (!back.BuildFromTextBlock(written.GetAsBlock()))
    FuzzCheckFailed("a plug-in cache written from read entries does not read");
  bool damagedAgain = false;
  std::vector<TDllInFolder> again = PluginCache::EntriesFromConfig(back, damagedAgain);
  // An entry to be checked is written unclassified.
  std::vector<TDllInFolder> expected = entries;
  for (TDllInFolder& e : expected) {
    if (e.check)
      e.className.clear();
  }
  if (damagedAgain || again != expected)
    FuzzCheckFailed("a plug-in cache does not write back what was read");
}

void FuzzCheckerAnswer(const uint8_t* data, size_t size)
{
  const QByteArray answer = FuzzBytes(data, size);
  // The fuzzer looks for crashes, not for the decoded values.
  (void)CheckerAnswers::DecodeInteger(answer);
  (void)CheckerAnswers::DecodeUtf8(answer);
  (void)CheckerAnswers::DecodeLatin1(answer);
  TSubPluginAnswer sub;
  CheckerAnswers::DecodeSubPlugin(answer, sub);
}

void FuzzPluginState(const uint8_t* data, size_t size)
{
  for (auto mode : {TTaggedStream::kBinaryMode, TTaggedStream::kXmlMode}) {
    TTaggedInputStream in(mode, FuzzBytes(data, size));
    if (!in.IsValid())
      continue;
    TPluginState state;
    if (!state.Read(in, "plugin", 0))
      continue;
    // What was read writes and reads back unchanged.
    TTaggedOutputStream out(mode, QStringLiteral("Fuzz"));
    state.Write(out, "plugin", 0);
    TTaggedInputStream back(mode, out.GetAsByteArray());
    TPluginState again;
    if (!again.Read(back, "plugin", 0))
      FuzzCheckFailed("a plug-in state written from a read one does not read");
    if (again.name != state.name || again.data != state.data || again.chunk != state.chunk ||
        again.valid != state.valid || again.bankCode != state.bankCode)
      FuzzCheckFailed("a plug-in state does not write back what was read");
  }
}

// The class id of the seeds; any other is refused, which is a path too.
const FUID kFuzzQbx3Class{0x56A7C0E1, 0x47414E31, 0x9A3B0001, 0x50524F43};

void FuzzQbx3Preset(const uint8_t* data, size_t size)
{
  const QByteArray bytes = FuzzBytes(data, size);
  QByteArray component, controller;
  if (!Vantorell::Qbx::PresetFile::Parse(bytes, kFuzzQbx3Class, component, controller))
    return;
  if (component.size() > bytes.size() || controller.size() > bytes.size())
    FuzzCheckFailed("a preset state is longer than the preset");
  // What was read writes and reads back unchanged.
  const QByteArray written = Vantorell::Qbx::PresetFile::Make(kFuzzQbx3Class, component, controller);
  QByteArray componentAgain, controllerAgain;
  if (!Vantorell::Qbx::PresetFile::Parse(written, kFuzzQbx3Class, componentAgain, controllerAgain) ||
      componentAgain != component || controllerAgain != controller)
    FuzzCheckFailed("a preset does not write back what was read");
}

void FuzzPluginIgnoreList(const uint8_t* data, size_t size)
{
  // The user's list as the scan reads it at start-up; every entry then
  // rejects the plug-in titles it names, and a crashed plug-in's title added
  // by the scan writes a list that reads back as the old one and that title.
  TPluginScanRequest request;
  request.settingsRoot = TFileName(TAppSettings::GetRootPath(TAppSettings::kActive));
  const TFileName file = GetPluginIgnoreListFile(request, false);
  TFile::EnsurePath(file);
  TFile::SaveFile(file, FuzzBytes(data, size));
  QStringList entries = ReadPluginIgnoreList(request);
  for (const QString& entry : entries) {
    if (entry.isEmpty() || entry != entry.trimmed())
      FuzzCheckFailed("an ignore list entry is empty or keeps its spaces");
    const QString title = entry.startsWith(QLatin1Char('*'))
                              ? QStringLiteral("Any ") + entry.mid(1) + QStringLiteral(" Plug-in")
                              : entry;
    if (!IgnoreEntryMatches(entry, title))
      FuzzCheckFailed("an ignore list entry does not reject the plug-in it names");
  }
  entries << QStringLiteral("Crashed Plug-in");
  WritePluginIgnoreList(request, entries);
  if (ReadPluginIgnoreList(request) != entries)
    FuzzCheckFailed("an ignore list does not write back what was read");
}
