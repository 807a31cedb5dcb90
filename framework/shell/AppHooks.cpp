#include "framework/shell/AppHooks.h"

THook<IShellAudioFileServices> g_shellAudioFileServices("framework/shell: audio files");
THook<IShellFormatServices> g_shellFormatServices("framework/shell: audio file formats");
THook<IShellPlaybackServices> g_shellPlaybackServices("framework/shell: playback and devices");
THook<IShellEditorServices> g_shellEditorServices("framework/shell: editor views");
THook<IShellWorkspaceServices> g_shellWorkspaceServices("framework/shell: workspace");
THook<IShellFileBrowserServices> g_shellFileBrowserServices("framework/shell: file browser");
THook<IShellRecentFilesServices> g_shellRecentFilesServices("framework/shell: recent files dialog");
THook<IShellRemoteServices> g_shellRemoteServices("framework/shell: remote control",
                                                  THookWaitingFor{"engine/remote"});
THook<IShellToolServices> g_shellToolServices("framework/shell: tools and preferences");
