#pragma once

#include <QByteArray>
#include <QString>

class TConfigKey;
class TOpcodes;
class TPluginRef;

// The settings-record form of any parameter set, as master-section presets
// and plug-in presets keep it. A hosted plug-in's set with a chunk writes
// only "__Chunk__", "BankCode" and (when it has one) "__Gui__"; every other
// set writes one key per parameter that has a key: integers, texts, binary
// arrays, floats and doubles by the parameter's kind.
void SavePluginStateToConfig(TOpcodes& set, TConfigKey& config);
// The reverse: "__Gui__" gives the controller state, "__Chunk__" the chunk
// and the bank code and ends the reading; else every keyed parameter is
// read with its default when missing. A stored number that is no finite
// number or beyond a float counts as missing: it would reach the audio.
void LoadPluginStateFromConfig(const TConfigKey& config, TOpcodes& set);

// The name shown in a preset menu: with `stripVendor`, the part behind the
// first ": " (the vendor prefix of a display name) when there is one.
QString GetPresetMenuLabel(const QString& name, bool stripVendor);
// The name a master-section slot shows: the same cut, asked for the
// plug-ins whose names carry their vendor.
inline QString PluginDisplayName(const QString& name, bool stripVendor)
{
  return GetPresetMenuLabel(name, stripVendor);
}
// The menu label made a valid file-name element, with "-" in place of every
// character a file name cannot hold.
QString GetPresetFileTitle(const QString& name, bool stripVendor);
