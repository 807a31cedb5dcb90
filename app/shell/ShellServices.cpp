/*
 * Defines the program-wide holders through which the application object reaches the subsystems,
 * one per service interface. The text given to a holder names this folder and the service it
 * stands for.
 */
#include "app/shell/ShellServices.h"

TProvidedService<IShellAudioFileServices> g_shellAudioFileServices("app/shell: audio file services");
TProvidedService<IShellFormatServices> g_shellFormatServices("app/shell: format services");
TProvidedService<IShellPlaybackServices> g_shellPlaybackServices("app/shell: playback services");
TProvidedService<IShellEditorServices> g_shellEditorServices("app/shell: editor services");
TProvidedService<IShellFileBrowserServices> g_shellFileBrowserServices("app/shell: file browser services");
TProvidedService<IShellRecentFilesServices> g_shellRecentFilesServices("app/shell: recent files services");
TProvidedService<IShellToolServices> g_shellToolServices("app/shell: tool services");
