#pragma once

#include "engine/remote/MidiPorts.h"
#include "engine/remote/TControllableParameterRegistry.h"
#include "engine/remote/TParameterAddress.h"
#include "foundation/base/THook.h"
#include "foundation/core/TResult.h"

#include <QHash>
#include <QStringList>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class TMidiControl;
class TMidiControlDevice;
struct TMidiDeviceEntry;

// What remote control asks of the program above it: the current context
// with the objects that carry out workspace and document parameters, the
// application object's parameters, the keyboard, and whether the program is
// quitting. The neutral answer is a program without windows: only "Global"
// bindings apply and only parameters with owners act.
class IRemoteControlHost
{
public:
  struct TContext
  {
    QString name; // "Wave", "AudioMontage" or empty
    IControllableParameterProxy* workspace = nullptr;
    IControllableParameterProxy* document = nullptr;
  };

  virtual ~IRemoteControlHost() = default;
  virtual TContext CurrentContext() { return {}; }
  virtual IControllableParameterProxy* Application() { return nullptr; }
  // Shift, Alt, Control, Meta held on the keyboard as bits 0 to 3.
  virtual std::uint32_t TrueKeyModifiers() { return 0; }
  virtual bool IsIrreversiblyQuitting() { return false; }
};

extern THook<IRemoteControlHost> g_remoteControlHost;

// The parameters that act on whatever is at the mouse pointer, which the
// windows above carry out, with the lock that keeps them on one target.
class IParametersAtMouse : public IControllableParameterProxy
{
public:
  virtual void ToggleLock() = 0;
};

// The one remote-control manager: the registry of the controllable
// parameters, the owner of the devices, the bindings between their controls
// and the parameters, the queue of control events from the MIDI input thread
// carried out on the main thread, the feedback of parameter values to the
// devices, and the simulated modifier keys and studio EQ mode.
class TRemoteControlManager : public TControllableParameterRegistry, public IMidiInputRouter
{
public:
  static constexpr int kEventPoolSize = 1000;
  static constexpr int kMaxEventValues = 20;
  static constexpr int kCoalesceSearch = 40;

  // One control event: the values of a burst of messages from one control.
  struct TEvent
  {
    int controlId = 0;
    std::uint64_t timeStamp = 0;
    bool relative = false;
    std::array<int, kMaxEventValues> values{};
    int count = 0;
  };

  explicit TRemoteControlManager(TMidiPorts& ports = MidiPorts());
  ~TRemoteControlManager() override;

  TMidiPorts& Ports() const { return m_ports; }
  IRemoteControlHost& Host() const { return g_remoteControlHost.Get(); }

  // Registers the built-in tables and adds the devices of the active
  // entries of usage 1 with an input port.
  void StartRemoteControlSupport(const std::vector<TMidiDeviceEntry>& entries);
  void EndRemoteControlSupport();

  TMidiControlDevice* AddDevice(const TMidiDeviceEntry& entry, bool keepIfEmpty, bool sendDefaults);
  TMidiControlDevice* FindDevice(const QByteArray& key) const;
  void RemoveDevice(const TMidiDeviceEntry& entry);
  void RemoveDeviceObject(TMidiControlDevice* device);
  void RemoveAllDevices();
  const std::vector<std::unique_ptr<TMidiControlDevice>>& Devices() const { return m_devices; }
  // Loads a map file into the device and binds its controls; a map that
  // cannot be read leaves the device as it was.
  [[nodiscard]] TStatus ImportMap(TMidiControlDevice& device, const QString& file);
  TMidiControlDevice* FindDeviceWithControl(const TMidiInputHandler& input, std::uint32_t channel,
                                            std::uint32_t status, std::int32_t address) const;

  // Bindings and the control index.
  TControllableParameter* FindParameter(const TParameterAddress& address) const;
  void BindControl(const TMidiControl& control);
  void BindDevice(const TMidiControlDevice& device);
  void UnbindControl(TMidiControl& control);
  void UnbindControlFromParameter(TControllableParameter& parameter, TMidiControl& control);
  void IndexControl(TMidiControl& control);
  void IndexDeviceControls(const TMidiControlDevice& device);
  void UnindexControl(const TMidiControl& control);
  TMidiControl* FindControl(int id) const { return m_controlIndex.value(id, nullptr); }

  // Input. While suspended (the devices dialog edits maps) nothing is routed.
  bool RouteIncomingMessage(const TMidiInputHandler& input, std::uint32_t word, std::uint64_t time) override;
  // Suspending waits for a word being matched, so maps may change after it.
  void SetRoutingSuspended(bool suspended);
  // The input thread: queues an event, coalescing a burst of one control.
  void PostControlEvent(int controlId, std::uint64_t timeStamp, bool relative, int value, bool coalesce,
                        bool controlSendsRelative);
  int PendingEventCount() const;
  // The main thread's timer: carries out every pending event.
  void ProcessControlEvents();

  // Feedback.
  void UpdateFeedback(const QString& context, const std::optional<QStringList>& names);
  void UpdateDeviceFeedback(TMidiControlDevice& device, const QString& context,
                            const std::optional<QStringList>& names);
  void UpdateFeedbackForCurrentDocument();
  // The band switches of the studio EQ, while its mode is on.
  void UpdateStudioEqFeedback();
  void UpdateTransportFeedback();
  void NotifyParameterChanged(const QString& context, const QString& name, int index,
                              const IControllableParameterProxy* proxy = nullptr);
  void NotifyParameterValue(const QString& context, const QString& name, int index, double value);
  void SendParameterValue(const TControllableParameter& parameter, double value);

  // Modifiers: bits 0 to 3 the keys, 4 to 9 the universal modifiers.
  void SetSimulatedModifier(int bit, bool on);
  void UpdateEffectiveModifiers(std::uint32_t keyModifiers);
  std::uint32_t EffectiveModifiers() const { return m_effectiveModifiers.load(); }
  std::uint32_t SimulatedModifiers() const { return m_simulatedModifiers.load(); }
  // 0 fine with Shift alone, 2 coarse with Alt alone, else normal.
  EChangeModifier ParameterChangeModifier() const;

  bool StudioEqMode() const { return m_studioEqMode.load(); }
  void SetStudioEqMode(bool on) { m_studioEqMode.store(on); }

  // The object that carries out the parameters at the mouse; it lives as
  // long as the manager, or until another one takes its place.
  void SetParametersAtMouse(std::unique_ptr<IParametersAtMouse> parameters);
  IParametersAtMouse* ParametersAtMouse() const { return m_parametersAtMouse.get(); }
  // The main window's "Lock" command and the controls bound to it.
  void ToggleLockAtMouse();

private:
  void Dispatch(const TEvent& event);
  void DispatchToAddress(const TEvent& event, TMidiControl& control, const TParameterAddress& address,
                         const IRemoteControlHost::TContext& context);
  void ApplyControlEvent(const TEvent& event, TMidiControl& control, TControllableParameter& parameter,
                         IControllableParameterProxy* target);
  IControllableParameterProxy* TargetOf(const TControllableParameter& parameter, TMidiControlDevice* device,
                                        const IRemoteControlHost::TContext& context);
  double ValueOf(const TControllableParameter& parameter, TMidiControlDevice* device,
                 const IRemoteControlHost::TContext& context);
  void UnbindDeviceControls(TMidiControlDevice& device);

  std::unique_ptr<TControllableParameter> CreateControllableParameter(const TControllableParameterSeed& seed,
                                                                      int index) override;
  // Takes the device out of the list; the caller destroys it after the
  // lock, as closing its input waits for the input thread.
  std::unique_ptr<TMidiControlDevice> TakeDevice(TMidiControlDevice* device);

  class TModifierParameters;

  TMidiPorts& m_ports;
  std::unique_ptr<TModifierParameters> m_modifierParameters;
  std::unique_ptr<IParametersAtMouse> m_parametersAtMouse;
  // Held by the input thread while it matches a word, and by the main thread
  // while it changes the device list or a map under it.
  mutable std::mutex m_deviceLock;
  std::vector<std::unique_ptr<TMidiControlDevice>> m_devices;
  QHash<int, TMidiControl*> m_controlIndex;

  // The pending events, oldest first, in a ring that never grows: the input
  // thread appends, the main thread takes from the front.
  mutable std::mutex m_eventLock;
  std::array<TEvent, kEventPoolSize> m_events;
  int m_firstPending = 0;
  int m_pendingCount = 0;

  std::atomic<std::uint32_t> m_effectiveModifiers{0};
  std::atomic<std::uint32_t> m_simulatedModifiers{0};
  std::atomic<bool> m_routingSuspended{false};
  std::atomic<bool> m_studioEqMode{false};
  TMidiControlDevice* m_dispatchingDevice = nullptr;
  const TControllableParameter* m_dispatchingParameter = nullptr;
};
