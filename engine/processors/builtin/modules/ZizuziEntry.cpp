// The module of the built-in ducker: its one entry point, loaded through
// the same path as any plug-in module.
#include "engine/processors/builtin/TQbxZizuzi.h"

extern "C" __attribute__((visibility("default"))) AEffect* QBXPluginMain(QbxHostCallback host)
{
  return QbxZizuziMain(host);
}
