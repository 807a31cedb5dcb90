#pragma once

class TTaggedInputStream;
class TTaggedOutputStream;

// How plug-ins share windows, kept in the setting "MontagePluginWindows":
// the montage effects window's record "winUiSelection" and the master
// section's window mode. Process-wide, main thread.
struct TPluginWindowModes
{
  // masterSectionPluginUiSelection: one window per plug-in, or one chain
  // window with a tab per slot.
  static constexpr int kMasterWindowPerPlugin = 1;
  static constexpr int kMasterChainWindow = 18;
  // The bit of "mod" that makes a montage chain share one window.
  static constexpr int kMontageChainBit = 2;

  int mod = 6;      // "mod"
  bool sol = false; // "sol"
  bool alk = false; // "alk": the lock command's first state
  bool asw = false; // "asw"
  int masterSectionPluginUiSelection = kMasterWindowPerPlugin;

  bool MontageChainWindows() const { return (mod & kMontageChainBit) != 0; }
};

TPluginWindowModes& PluginWindowModes();

// The setting's layout: the section "winUiSelection" with "mod", "sol",
// "alk", "asw", then "masterSectionPluginUiSelection". Reading keeps the
// current values of missing record keys; a missing window mode reads as 1.
void WritePluginWindowModes(const TPluginWindowModes& modes, TTaggedOutputStream& stream);
void ReadPluginWindowModes(TPluginWindowModes& modes, TTaggedInputStream& stream);

// The process-wide flag (set by the reader of the general preferences) that
// makes plug-in windows frameless tool windows with a title bar of their own.
bool& PluginWindowsHaveOwnTitleBar();
