/*
 * Holds the process-wide window modes and the title bar flag, and moves the modes to and from a
 * tagged stream. The setting object hands both stream functions the one shared record, so loading
 * it changes what PluginWindowModes answers. Reader and writer must agree on keys and sections.
 */
#include "gui/pluginwindow/PluginWindowModes.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

namespace {

constexpr const char* kRecordSection = "winUiSelection";

const TAutoSetting kMontagePluginWindows(
    "MontagePluginWindows",
    [](TTaggedInputStream& stream) { ReadPluginWindowModes(PluginWindowModes(), stream); },
    [](TTaggedOutputStream& stream) { WritePluginWindowModes(PluginWindowModes(), stream); });

} // namespace

TPluginWindowModes& PluginWindowModes()
{
  // Made on first use, so it exists even if the setting above needs it during static start-up.
  static TPluginWindowModes modes;
  return modes;
}

void WritePluginWindowModes(const TPluginWindowModes& modes, TTaggedOutputStream& stream)
{
  const auto top = stream.GetCurrentSection();
  stream.MoveDown(kRecordSection);
  stream.SetValue(modes.mod, "mod");
  stream.SetValue(modes.sol, "sol");
  stream.SetValue(modes.alk, "alk");
  stream.SetValue(modes.asw, "asw");
  stream.RestoreSection(top);
  stream.SetValue(modes.masterSectionPluginUiSelection, "masterSectionPluginUiSelection");
}

void ReadPluginWindowModes(TPluginWindowModes& modes, TTaggedInputStream& stream)
{
  const auto top = stream.GetCurrentSection();
  if (stream.MoveDown(kRecordSection)) {
    modes.mod = stream.GetValue(modes.mod, "mod");
    modes.sol = stream.GetValue(modes.sol, "sol");
    modes.alk = stream.GetValue(modes.alk, "alk");
    modes.asw = stream.GetValue(modes.asw, "asw");
  }
  // The window mode lies beside the record, not inside it, so the section is restored even when
  // the record was missing.
  stream.RestoreSection(top);
  modes.masterSectionPluginUiSelection =
      stream.GetValue(TPluginWindowModes::kMasterWindowPerPlugin, "masterSectionPluginUiSelection");
}

bool& PluginWindowsHaveOwnTitleBar()
{
  static bool own = false;
  return own;
}
