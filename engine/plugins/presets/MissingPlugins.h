#pragma once

#include "engine/plugins/organize/EPluginContext.h"
#include "engine/plugins/presets/PluginRemappingHistory.h"
#include "model/audio/TPluginRef.h"

#include <QList>
#include <QMultiHash>
#include <QString>

#include <functional>

// What the montage reader hands to the missing plug-ins dialog: the
// plug-ins a montage names that the registry does not know, each with the
// replacement the dialog fills in, and where each is used.
struct TMissingPlugin
{
  TPluginRef missing;
  TPluginRef replacement; // empty: none chosen; the remove marker: empty its slots
};
// In the reader's order; one entry per missing key.
using TMissingPluginTable = QList<TMissingPlugin>;

struct TMissingPluginUse
{
  TPluginRef plugin;
  EPluginContext owner = EPluginContext::kMontageClip; // clip, track or montage output
  QString ownerName;                                   // the clip's or the track's
};
// By the missing plug-in's key.
using TMissingPluginUses = QMultiHash<QByteArray, TMissingPluginUse>;

namespace MissingPlugins {

// "Remove plug-in slot": no registered plug-in; as a replacement it means
// that the slots of the missing plug-in are emptied.
const TPluginRef& RemoveMarker();

// Gives every missing plug-in the remembered replacement when that is a
// registered plug-in (lookup answers its reference, or the empty one).
void ProposeFromHistory(TMissingPluginTable& table, const PluginRemappingHistory::THistory& history,
                        const std::function<TPluginRef(const QByteArray&)>& lookup);
// Remembers each replacement whose key differs from the history's; true when
// any entry changed.
bool RememberReplacements(const TMissingPluginTable& table, PluginRemappingHistory::THistory& history);
bool AllReplaced(const TMissingPluginTable& table);

// The uses in the order the reader entered them.
QList<TMissingPluginUse> UsesOf(const TMissingPluginUses& uses, const QByteArray& key);

} // namespace MissingPlugins
