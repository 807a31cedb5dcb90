#include "engine/plugins/scan/ListedQbx3Plugins.h"

#include "foundation/base/FUID.h"
#include "model/audio/TPluginRef.h"

#include <QSet>

namespace {

// The class ids of the product's own version 3 plug-ins in this program:
// the built-in "Gain".
const FUID kListed[] = {FUID(0x56A7C0E1, 0x47414E31, 0x9A3B0001, 0x50524F43)};

// Filled on first use, once, in the registry form the scan gives ids.
const QSet<QByteArray>& ListedIds()
{
  static const QSet<QByteArray> ids = [] {
    QSet<QByteArray> made;
    for (const FUID& id : kListed) {
      char text[40] = {};
      id.toRegistryString(text);
      made.insert(QByteArray(text));
    }
    return made;
  }();
  return ids;
}

} // namespace

bool IsListedQbx3Plugin(const TPluginRef& plugin)
{
  return ListedIds().contains(plugin.GetUniqueId());
}
