#include "framework/shell/AppHooks.h"

THook<IShellMontageServices> g_shellMontageServices("framework/shell: montages",
                                                    THookWaitingFor{"model/montage"});
THook<IShellRemoteServices> g_shellRemoteServices("framework/shell: remote control",
                                                  THookWaitingFor{"engine/remote"});
