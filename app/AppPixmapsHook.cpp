/*
 * Defines the hook that supplies the factory for application images.
 */
#include "app/AppPixmapsHook.h"

THook<IAppPixmapsFactory> g_appPixmapsFactory("app: the application's images");
