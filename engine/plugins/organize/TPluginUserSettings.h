#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

class TTaggedInputStream;
class TTaggedOutputStream;

// What the user decided for one plug-in: whether the plug-in menus list it,
// whether the final (dithering) and playback-processing slots offer it,
// whether it is a favourite and under which custom category ("|" separates
// nested levels) it is filed. A plain value record.
struct TPluginUserSettings
{
  bool enabled = true;    // "ena"
  bool final = false;     // "pm"
  bool playback = false;  // "pp"
  bool gen = false;       // "gen": kept, used by nothing
  qint8 dyn = -1;         // "Dyn": kept, used by nothing
  bool favourite = false; // "fav"
  QString category;       // "cat"

  // In a menu: offered in at least one slot menu.
  bool IsInAnyMenu() const { return enabled || final || playback; }

  bool operator==(const TPluginUserSettings& other) const;
  bool operator!=(const TPluginUserSettings& other) const { return !(*this == other); }
};

// Plug-in key to its settings; entries are made on first request and never
// removed. Main thread.
using TPluginUserSettingsTable = QHash<QByteArray, TPluginUserSettings>;

// One record as the section (name, index) with "ena", "pm", "pp", "gen",
// "fav", "Dyn", "cat" in this order.
void WritePluginUserSettings(const TPluginUserSettings& settings, TTaggedOutputStream& stream,
                             const char* section, int index);
// False when the section is missing; each tag missing from it keeps the
// record's current value.
bool ReadPluginUserSettings(TPluginUserSettings& settings, TTaggedInputStream& stream, const char* section,
                            int index);
