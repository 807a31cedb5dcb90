/*
 * Carries replacement choices between the table of missing plug-ins and the remembered history.
 * ProposeFromHistory fills the table from the history before the user chooses, and
 * RememberReplacements takes the table's choices back into it. Both match by the missing plug-in's
 * key, and an empty replacement stands for no choice.
 */
#include "engine/plugins/presets/MissingPlugins.h"

#include <algorithm>

namespace MissingPlugins {

const TPluginRef& RemoveMarker()
{
  static const TPluginRef marker = TPluginRef::Create(QStringLiteral("Remove plug-in slot"), kPluginTypeQbx3,
                                                      "{C27B8C22-A943-4DE0-BEFF-F3FFB2BA68F1}");
  return marker;
}

void ProposeFromHistory(TMissingPluginTable& table, const PluginRemappingHistory::THistory& history,
                        const std::function<TPluginRef(const QByteArray&)>& lookup)
{
  for (TMissingPlugin& entry : table) {
    const auto found = history.constFind(entry.missing.GetKey());
    if (found == history.constEnd())
      continue;
    const TPluginRef replacement = lookup(found.value());
    // An empty answer leaves the replacement the entry already has.
    if (!replacement.IsEmpty())
      entry.replacement = replacement;
  }
}

bool RememberReplacements(const TMissingPluginTable& table, PluginRemappingHistory::THistory& history)
{
  bool changed = false;
  for (const TMissingPlugin& entry : table) {
    const QByteArray& key = entry.replacement.GetKey();
    // value() gives an empty key for an unknown plug-in, so an entry with neither a replacement
    // nor a memory counts as unchanged.
    if (history.value(entry.missing.GetKey()) == key)
      continue;
    // A plug-in left without replacement forgets what was remembered.
    if (key.isEmpty())
      history.remove(entry.missing.GetKey());
    else
      history.insert(entry.missing.GetKey(), key);
    changed = true;
  }
  return changed;
}

bool AllReplaced(const TMissingPluginTable& table)
{
  // An empty table counts as all replaced.
  return std::all_of(table.begin(), table.end(),
                     [](const TMissingPlugin& e) { return !e.replacement.IsEmpty(); });
}

QList<TMissingPluginUse> UsesOf(const TMissingPluginUses& uses, const QByteArray& key)
{
  // A multi-hash answers the latest entry first.
  QList<TMissingPluginUse> found = uses.values(key);
  std::reverse(found.begin(), found.end());
  return found;
}

} // namespace MissingPlugins
