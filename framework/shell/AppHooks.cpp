#include "framework/shell/AppHooks.h"

THook<IShellRemoteServices> g_shellRemoteServices("framework/shell: remote control");
