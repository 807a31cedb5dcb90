/*
 * Defines the hooks and seed tables through which the shell reaches other subsystems. A
 * THookWaitingFor names the folder expected to answer that hook.
 */
#include "app/AppHooks.h"

TCommandSeedTables& CommandSeedTables()
{
  // Built on the first call, so code running during static initialisation also finds it
  // constructed.
  static TCommandSeedTables tables;
  return tables;
}

THook<IShellAudioFileServices> g_shellAudioFileServices("app: audio files");
THook<IShellFormatServices> g_shellFormatServices("app: audio file formats");
THook<IShellPlaybackServices> g_shellPlaybackServices("app: playback and devices");
THook<IShellEditorServices> g_shellEditorServices("app: editor views");
THook<IShellMontageServices> g_shellMontageServices("app: montages", THookWaitingFor{"montage"});
THook<IShellWorkspaceServices> g_shellWorkspaceServices("app: workspace");
THook<IShellRemoteServices> g_shellRemoteServices("app: remote control", THookWaitingFor{"remote"});
THook<IShellToolServices> g_shellToolServices("app: tools and preferences", THookWaitingFor{"ui/preferences"});
