#include "framework/shell/AppPixmapsHook.h"

THook<IAppPixmapsFactory> g_appPixmapsFactory("framework/shell: the application's images");
