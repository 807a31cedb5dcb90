#pragma once

#include "engine/remote/MidiValueEncodings.h"

#include <QString>

#include <span>

// One control row of a built-in device map: used only when its first
// parameter seed has a name.
struct TBuiltInMapRow
{
  struct TSeed
  {
    const char* context = nullptr;
    const char* name = nullptr;
  };
  const char* name = nullptr;
  std::uint8_t flags = 0; // bit 0 sender, bit 1 receiver, bit 3 sends relative values
  std::uint32_t conditions = 0;
  TMidiControlValues midi;
  TSeed seeds[5];
};

// A MIDI controller the program knows, recognised by a text in the name of
// its input port: its map comes built in or as a factory map file.
struct TFactoryModel
{
  const char* portText = nullptr;
  const char* modelName = nullptr;
  const char* displayName = nullptr; // translated in the context "DeviceName"
  const char* picture = nullptr;
  bool editingAtMouse = true;
  std::span<const TBuiltInMapRow> builtInMap;
  const char* factoryMapFile = nullptr;
};

namespace FactoryModels {

// The program's own table. It is empty: the controllers it would list are
// hardware the program does not ship maps for; every device then finds its
// map among the user's presets under its entry's key.
std::span<const TFactoryModel> Table();

const TFactoryModel* FindFactoryModel(const QString& modelName,
                                      std::span<const TFactoryModel> table = Table());
// The row whose port text the port name holds (case-insensitively), the
// longest such text winning; a port name equal to a row's text ends the
// search there. None for an empty name.
const TFactoryModel* MatchFactoryModel(const QString& portName,
                                       std::span<const TFactoryModel> table = Table());

} // namespace FactoryModels
