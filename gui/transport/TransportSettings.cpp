/*
 * Holds the transport's shared settings as globals and moves them to and from the "Transport"
 * settings group. Two registered settings create and delete the option sets, and each change of a
 * set's pointer is followed by LendTransportOptions, so playback works from the current sets. The
 * third registration names the functions that read and write the group. The roll-time helpers join
 * a set's stored length index with the shared table to give milliseconds.
 */
#include "gui/transport/TransportSettings.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "gui/transport/TTransportConfig.h"
#include "gui/waveview/WaveViewPreferences.h"

#include <algorithm>

std::array<int, 6> RollTimeTable = {};
TTransportViewFlags g_transportFlags;
TTransportConfig* g_waveTransportConfig = nullptr;
TTransportConfig* g_montageTransportConfig = nullptr;

namespace {

// The order must match RollTimeTable and kRollTimeDefaults, since all three are walked with the
// same index.
const char* const kRollTimeKeys[6] = {"Short-PreRoll",  "Average-PreRoll",  "Long-PreRoll",
                                      "Short-PostRoll", "Average-PostRoll", "Long-PostRoll"};
const char kWaveSection[] = "transportConfigWave";
const char kMontageSection[] = "transportConfigMontage";

struct TFlagKey
{
  const char* key;
  // An accessor rather than a pointer to the flag, so WaveViewPreferences() is called when the
  // group is read or written and not while this table is initialised.
  bool& (*flag)();
  bool defaultValue;
};
const TFlagKey kFlagKeys[] = {
    {"ShowPlaybackRange", []() -> bool& { return WaveViewPreferences().showPlaybackRange; }, true},
    {"ShowPlaybackAnchor", []() -> bool& { return WaveViewPreferences().showPlaybackAnchor; }, true},
    {"ShowPlaybackRollTimes", []() -> bool& { return WaveViewPreferences().showPlaybackRollTimes; }, true},
    {"ShowTransportExtension", []() -> bool& { return g_transportFlags.showTransportExtension; }, false},
};

// The option sets exist before the group is read.
const TAutoSetting kWaveOptions(
    "A_Wave",
    [] {
      g_waveTransportConfig = CreateWaveTransportConfig();
      LendTransportOptions();
    },
    [] {
      // The pointer is cleared before lending again, so that playback is told the set is gone and
      // not handed a deleted one.
      delete g_waveTransportConfig;
      g_waveTransportConfig = nullptr;
      LendTransportOptions();
    });
const TAutoSetting kMontageOptions(
    "A_Montage",
    [] {
      g_montageTransportConfig = CreateMontageTransportConfig();
      LendTransportOptions();
    },
    [] {
      delete g_montageTransportConfig;
      g_montageTransportConfig = nullptr;
      LendTransportOptions();
    });
const TAutoSetting kTransportSettings("Transport", ReadTransportSettings, WriteTransportSettings);

} // namespace

void LendTransportOptions()
{
  LendTransportChoices(ETransportDocumentKind::kAudioFile, g_waveTransportConfig);
  LendTransportChoices(ETransportDocumentKind::kMontage, g_montageTransportConfig);
}

int RollLengthIndex(int storedIndex)
{
  // Both 7 and -1 give 1, so the result can index three entries without a further check.
  return storedIndex >= kRollShort && storedIndex <= kRollLong ? storedIndex : kRollMedium;
}

int PreRollMs(const TTransportConfig& options)
{
  return RollTimeTable[RollLengthIndex(options.m_preRollTime)];
}

int PostRollMs(const TTransportConfig& options)
{
  // Post-rolls fill the second half of the table: a stored 2 reads entry 5, which is 10000 ms by
  // default.
  return RollTimeTable[3 + RollLengthIndex(options.m_postRollTime)];
}

TTransportConfig* CreateWaveTransportConfig()
{
  return new TTransportConfig;
}

TTransportConfig* CreateMontageTransportConfig()
{
  return new TTransportConfig;
}

void ReadTransportSettings(TTaggedInputStream& stream)
{
  // A stored time outside the dialog's range (a damaged or edited file) is
  // held to it, so no roll becomes negative or absurdly long.
  for (int i = 0; i < 6; ++i)
    RollTimeTable[i] =
        std::clamp(stream.GetValue(kRollTimeDefaults[i], kRollTimeKeys[i]), kMinRollTimeMs, kMaxRollTimeMs);
  // Three of these flags live in the views' preferences, so reading the group changes those too.
  for (const TFlagKey& flag : kFlagKeys)
    flag.flag() = stream.GetValue(flag.defaultValue, flag.key);
  // A set that does not exist is skipped and its section is left unread.
  if (g_waveTransportConfig)
    g_waveTransportConfig->RestoreState(stream, kWaveSection);
  if (g_montageTransportConfig)
    g_montageTransportConfig->RestoreState(stream, kMontageSection);
}

// Uses the same keys and sections as the reader; a key changed in one place only would read back
// as its default.
void WriteTransportSettings(TTaggedOutputStream& stream)
{
  for (int i = 0; i < 6; ++i)
    stream.SetValue(RollTimeTable[i], kRollTimeKeys[i]);
  for (const TFlagKey& flag : kFlagKeys)
    stream.SetValue(flag.flag(), flag.key);
  if (g_waveTransportConfig)
    g_waveTransportConfig->WriteState(stream, kWaveSection);
  if (g_montageTransportConfig)
    g_montageTransportConfig->WriteState(stream, kMontageSection);
}
