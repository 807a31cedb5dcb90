// The module of the built-in limiter: its one entry point, loaded through
// the same path as any plug-in module.
#include "engine/processors/builtin/TQbxLimiter.h"

extern "C" __attribute__((visibility("default"))) AEffect* QBXPluginMain(QbxHostCallback host)
{
  return QbxLimiterMain(host);
}
