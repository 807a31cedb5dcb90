#pragma once

#include "engine/remote/DeviceMapFile.h"
#include "engine/remote/TControllableParameter.h"
#include "engine/remote/TRemoteControl.h"

#include <QByteArray>
#include <QMultiHash>
#include <QString>

#include <array>
#include <atomic>
#include <memory>
#include <span>
#include <vector>

class TMidiInputHandler;
class TMidiOutputHandler;
class TRemoteControlManager;
struct TFactoryModel;
struct TMidiDeviceEntry;

// One MIDI controller the user has set up on an input port and, optionally,
// an output port: its map of controls, the parser state of the messages it
// sends, and its two groups of selectable options (the device carries out
// the option parameters itself). The manager makes, binds and deletes it.
class TMidiControlDevice : public IControllableParameterProxy
{
public:
  TMidiControlDevice(TRemoteControlManager& manager, const TMidiDeviceEntry& entry);
  ~TMidiControlDevice() override;

  const QByteArray& Key() const { return m_key; }
  int Id() const { return m_id; }
  const QString& Name() const { return m_name; }
  const QString& MapName() const { return m_mapName; }
  void SetMapName(const QString& name) { m_mapName = name; }
  const QByteArray& FactoryModelName() const { return m_factoryModelName; }
  const QByteArray& Picture() const { return m_picture; }
  const QString& UserMapFile() const { return m_userMapFile; }
  std::uint32_t OptionState() const { return m_optionState.load(); }
  bool IsMapModified() const { return m_mapModified; }
  void SetMapModified(bool modified) { m_mapModified = modified; }
  TRemoteControlManager& Manager() const { return m_manager; }

  // The controls in the order they were added.
  const std::vector<std::unique_ptr<TMidiControl>>& Controls() const { return m_controls; }
  TMidiControl* AddControl(std::unique_ptr<TMidiControl> control);
  void DeleteControl(TMidiControl* control);
  // Files the control under its message again after the message changed.
  void RehashControl(TMidiControl* control);
  bool IsEmpty() const;

  // Acquires the handlers of the entry's ports (replacing the old ones);
  // whether the device now has an input.
  bool ReopenPorts(const TMidiDeviceEntry& entry);
  TMidiInputHandler* InputHandler() const { return m_input.get(); }
  TMidiOutputHandler* OutputHandler() const { return m_output.get(); }
  bool AllowsEditingAtMouse() const;
  // Hands feedback words to the output port; false without one.
  bool SendFeedback(const TMidiMessages& messages);
  void SendDefaults();

  // Maps. The callers unbind the old controls and bind the new ones.
  [[nodiscard]] TStatus LoadMap(const QString& file);
  void ApplyMap(const QString& mapName, const QVector<TMidiControlGerm>& germs);
  void LoadBuiltInMap(const QString& mapName, std::span<const struct TBuiltInMapRow> rows);
  // The map of the controls that name a registered parameter, with only
  // those addresses.
  TDeviceMap MapToWrite() const;
  [[nodiscard]] TStatus WriteMap(const QString& file) const;
  [[nodiscard]] TStatus SaveMapAsUserPreset();
  // "Remote control devices/MIDI/<model or key>.xml" under the user presets.
  QString UserMapPath() const;
  void UpdateEncodingFlags();
  // A new control for the control editor, bound and indexed.
  TMidiControl* NewControlForParameter(TControllableParameter* parameter,
                                       const TMidiControl* templateControl);
  // Controls without a name or an address are unbound and deleted.
  void RemoveIncompleteControls();

  // MIDI input thread: matches one received word and posts its control
  // event; true when a control took it.
  bool HandleMidiMessage(std::uint32_t word, std::uint64_t timeStamp);
  // Any thread that does not edit the map: the control for the message
  // under the conditions in force (or with conditions ignored).
  TMidiControl* FindMidiControl(std::uint32_t channel, std::uint32_t status, std::int32_t address,
                                bool ignoreConditions) const;

  // The options as parameters of target kind 5.
  void AbsoluteChange(TControllableParameter& parameter, double value) override;
  double CurrentValue(const TControllableParameter& parameter) const override;

private:
  void UnhashControl(const TMidiControl* control);
  TMidiControl* FindWithConditions(std::uint32_t channel, std::uint32_t status, std::int32_t address,
                                   std::uint32_t conditions) const;
  void Post(const TMidiControl& control, std::uint64_t timeStamp, bool relative, int value, bool coalesce);
  bool HandleControlChange(std::uint32_t channel, std::uint32_t d1, std::uint32_t d2,
                           std::uint64_t timeStamp);
  void FindAndLoadMap(const QString& inputPort);

  TRemoteControlManager& m_manager;
  QByteArray m_key;
  int m_id;
  QString m_name;
  QString m_mapName;
  QByteArray m_factoryModelName;
  QByteArray m_picture;
  std::atomic<std::uint32_t> m_optionState{0};
  bool m_mapModified = false;

  std::vector<std::unique_ptr<TMidiControl>> m_controls;
  QMultiHash<unsigned, TMidiControl*> m_byMessage;

  // Parser state per channel, touched by the input thread only.
  std::array<int, 16> m_nrpnNumber;
  std::array<int, 16> m_nrpnHigh{};
  std::array<int, 16> m_lastLowController;
  std::array<int, 16> m_lastLowValue{};
  std::array<int, 16> m_huiZone{};
  bool m_hasNrpnControls = false;
  bool m_hasJlCooperControls = false;
  bool m_hasHuiControls = false;

  std::shared_ptr<TMidiInputHandler> m_input;
  std::shared_ptr<TMidiOutputHandler> m_output;
  QString m_userMapFile;
};
