/*
 * Ties MIDI devices to controllable parameters in both directions. Incoming messages go through
 * RouteIncomingMessage to a device; events handed to PostControlEvent wait in a ring until
 * ProcessControlEvents applies them to a parameter or its target. In the other direction the
 * Notify and Update methods send values to the bound controls. m_deviceLock covers routing and
 * changes to the device list, m_eventLock the event ring. Parameters know controls by id and
 * controls know parameters by address, so a control must be bound and indexed when it arrives, and
 * unbound and unindexed before it goes.
 */
#include "engine/remote/TRemoteControlManager.h"

#include "engine/remote/MidiDeviceEntries.h"
#include "engine/remote/RemoteParameterTables.h"
#include "engine/remote/TMidiControlDevice.h"

THook<IRemoteControlHost> g_remoteControlHost("engine/remote: the program around remote control");

namespace {

// Parameters whose control is moved by the user to the value it sets (a
// fader, a knob), so that it already shows that value.
bool IsSetByItsControlsPosition(const TControllableParameter& parameter)
{
  return parameter.ValueKind() == EControlRequirement::kAbsoluteValues ||
         parameter.ValueKind() == EControlRequirement::kAbsoluteWithMidpoint;
}

} // namespace

// The parameters whose state the manager keeps itself: the simulated keys
// and universal modifiers, and the studio EQ mode. They also serve as the
// application object's answer for the latter two.
class TRemoteControlManager::TModifierParameters : public IControllableParameterProxy
{
public:
  explicit TModifierParameters(TRemoteControlManager& manager) : m_manager(manager) {}

  // The position in the array is the bit number, so reordering the names would change which
  // modifier each one sets. "Modifier" is a family whose index is added to the first universal
  // bit. Only the name is checked here; Handles checks the context. -1 means that the parameter is
  // no modifier.
  static int BitOf(const TControllableParameter& parameter)
  {
    static const char* const kKeys[] = {"SimulShift", "SimulAlt", "SimulControl", "SimulMeta"};
    for (int bit = 0; bit < 4; ++bit)
      if (parameter.Name() == QLatin1String(kKeys[bit]))
        return bit;
    if (parameter.Name() == QLatin1String("Modifier"))
      return Remote::kFirstUniversalModifierBit + parameter.Index();
    return -1;
  }
  static bool Handles(const TControllableParameter& parameter)
  {
    return parameter.Context() == Remote::kGlobalContext &&
           (BitOf(parameter) >= 0 || parameter.Name() == QLatin1String("StudioEqMode"));
  }

  void AbsoluteChange(TControllableParameter& parameter, double value) override
  {
    if (const int bit = BitOf(parameter); bit >= 0) {
      m_manager.SetSimulatedModifier(bit, value != 0);
      m_manager.SendParameterValue(parameter, CurrentValue(parameter));
      return;
    }
    // The value is ignored here: each change flips the mode.
    m_manager.SetStudioEqMode(!m_manager.StudioEqMode());
    m_manager.SendParameterValue(parameter, CurrentValue(parameter));
    // The controls bound to the studio EQ's switches too show the EQ while
    // the mode is on, and the document's values again once it is off.
    if (m_manager.StudioEqMode())
      m_manager.UpdateStudioEqFeedback();
    else
      m_manager.UpdateFeedbackForCurrentDocument();
  }
  double CurrentValue(const TControllableParameter& parameter) const override
  {
    if (const int bit = BitOf(parameter); bit >= 0)
      return (m_manager.SimulatedModifiers() & (1u << bit)) ? 1.0 : 0.0;
    return m_manager.StudioEqMode() ? 1.0 : 0.0;
  }

private:
  TRemoteControlManager& m_manager;
};

TRemoteControlManager::TRemoteControlManager(TMidiPorts& ports)
    : m_ports(ports), m_modifierParameters(std::make_unique<TModifierParameters>(*this))
{
  m_ports.SetRouter(this);
}

TRemoteControlManager::~TRemoteControlManager()
{
  // It calls back into the manager when a target it locked goes: it goes first.
  m_parametersAtMouse.reset();
  RemoveAllDevices();
  // Another router may have been set in the meantime, and it must not be unset.
  if (m_ports.Router() == this)
    m_ports.SetRouter(nullptr);
}

std::unique_ptr<TControllableParameter>
TRemoteControlManager::CreateControllableParameter(const TControllableParameterSeed& seed, int index)
{
  // The registry is named in the call because the bare name would call this method again without
  // end.
  auto parameter = TControllableParameterRegistry::CreateControllableParameter(seed, index);
  if (TModifierParameters::Handles(*parameter))
    parameter->SetOwner(m_modifierParameters.get());
  return parameter;
}

void TRemoteControlManager::StartRemoteControlSupport(const std::vector<TMidiDeviceEntry>& entries)
{
  // The parameters must exist before the devices are added: BindControl silently passes over an
  // address whose parameter is not found.
  RegisterRemoteParameterTables(*this);
  for (const TMidiDeviceEntry& entry : entries)
    if (entry.active && !entry.inputPort.isEmpty() && entry.usage == 1)
      AddDevice(entry, false, true);
  UpdateFeedbackForCurrentDocument();
}

void TRemoteControlManager::EndRemoteControlSupport()
{
  RemoveAllDevices();
}

// Gives null, with nothing bound or listed, for a key already present, for an empty device that is
// not to be kept, or when the ports do not open. The empty test comes first, so ports are not
// opened for a device that is refused anyway.
TMidiControlDevice* TRemoteControlManager::AddDevice(const TMidiDeviceEntry& entry, bool keepIfEmpty,
                                                     bool sendDefaults)
{
  if (FindDevice(entry.key))
    return nullptr;
  auto device = std::make_unique<TMidiControlDevice>(*this, entry);
  if ((!keepIfEmpty && device->IsEmpty()) || !device->ReopenPorts(entry))
    return nullptr;
  // Binding and indexing come before the device enters the list, since routing finds devices there
  // and their events name controls by id.
  BindDevice(*device);
  IndexDeviceControls(*device);
  TMidiControlDevice* raw = device.get();
  {
    std::lock_guard lock(m_deviceLock);
    m_devices.push_back(std::move(device));
  }
  if (sendDefaults)
    raw->SendDefaults();
  return raw;
}

TMidiControlDevice* TRemoteControlManager::FindDevice(const QByteArray& key) const
{
  for (const auto& device : m_devices)
    if (device->Key() == key)
      return device.get();
  return nullptr;
}

// Hands ownership to the caller under the lock, so routing no longer finds the device. Its
// controls are still bound and indexed; RemoveDeviceObject does the rest. Gives null for a device
// not in the list.
std::unique_ptr<TMidiControlDevice> TRemoteControlManager::TakeDevice(TMidiControlDevice* device)
{
  std::lock_guard lock(m_deviceLock);
  auto it =
      std::find_if(m_devices.begin(), m_devices.end(), [device](const auto& d) { return d.get() == device; });
  if (it == m_devices.end())
    return nullptr;
  std::unique_ptr<TMidiControlDevice> taken = std::move(*it);
  m_devices.erase(it);
  return taken;
}

void TRemoteControlManager::UnbindDeviceControls(TMidiControlDevice& device)
{
  for (const auto& control : device.Controls()) {
    UnindexControl(*control);
    UnbindControl(*control);
  }
}

void TRemoteControlManager::RemoveDevice(const TMidiDeviceEntry& entry)
{
  if (TMidiControlDevice* device = FindDevice(entry.key))
    RemoveDeviceObject(device);
}

// The device leaves the list first, so no new message is routed to it while its controls are being
// unbound. It is destroyed at the end of this method, after the index has dropped its pointers to
// the controls.
void TRemoteControlManager::RemoveDeviceObject(TMidiControlDevice* device)
{
  std::unique_ptr<TMidiControlDevice> taken = TakeDevice(device);
  if (taken)
    UnbindDeviceControls(*taken);
}

void TRemoteControlManager::RemoveAllDevices()
{
  while (!m_devices.empty())
    RemoveDeviceObject(m_devices.back().get());
}

TStatus TRemoteControlManager::ImportMap(TMidiControlDevice& device, const QString& file)
{
  // Read first: unbinding empties the controls' addresses, so a map that
  // cannot be read must leave the device's bindings as they are.
  TResult<TDeviceMap> map = DeviceMapFile::ReadDeviceMapFile(file);
  if (!map)
    return std::move(map).Error();
  {
    // Routing works on the device under this lock, so it must not meet controls that are half
    // replaced. Unbinding goes before ApplyMap, while the index and the parameters still refer to
    // the controls that are there.
    std::lock_guard lock(m_deviceLock);
    UnbindDeviceControls(device);
    device.ApplyMap(map.Value().name, map.Value().controls);
  }
  BindDevice(device);
  IndexDeviceControls(device);
  return {};
}

TMidiControlDevice* TRemoteControlManager::FindDeviceWithControl(const TMidiInputHandler& input,
                                                                 std::uint32_t channel, std::uint32_t status,
                                                                 std::int32_t address) const
{
  for (const auto& device : m_devices)
    if (device->InputHandler() == &input && device->FindMidiControl(channel, status, address, true))
      return device.get();
  return nullptr;
}

TControllableParameter* TRemoteControlManager::FindParameter(const TParameterAddress& address) const
{
  return TControllableParameterRegistry::FindParameter(address.Key(), address.index);
}

void TRemoteControlManager::BindControl(const TMidiControl& control)
{
  // An address without a parameter is skipped but stays in the control's list, so MakeGerm still
  // stores it.
  for (const TParameterAddress& address : control.Addresses())
    if (TControllableParameter* parameter = FindParameter(address))
      parameter->BindControl(control.Id());
}

void TRemoteControlManager::BindDevice(const TMidiControlDevice& device)
{
  for (const auto& control : device.Controls())
    BindControl(*control);
}

void TRemoteControlManager::UnbindControl(TMidiControl& control)
{
  for (const TParameterAddress& address : control.Addresses())
    if (TControllableParameter* parameter = FindParameter(address))
      parameter->UnbindControl(control.Id());
  // The whole list goes, also addresses that matched no parameter. The control keeps its name and
  // message, unlike in UnbindControlFromParameter, which clears a control left without addresses.
  control.Addresses().clear();
}

void TRemoteControlManager::UnbindControlFromParameter(TControllableParameter& parameter,
                                                       TMidiControl& control)
{
  parameter.UnbindControl(control.Id());
  QVector<TParameterAddress>& addresses = control.Addresses();
  for (int k = 0; k < addresses.size(); ++k) {
    if (addresses[k].Key() == parameter.Key() && addresses[k].index == parameter.Index()) {
      addresses.remove(k);
      break;
    }
  }
  // A control that names no parameter any more leaves the index and, through Clear, no longer
  // counts as defined.
  if (addresses.isEmpty()) {
    UnindexControl(control);
    control.Clear();
  }
}

void TRemoteControlManager::IndexControl(TMidiControl& control)
{
  // The index holds a plain pointer and the device owns the control, so UnindexControl must run
  // before the control is destroyed.
  m_controlIndex.insert(control.Id(), &control);
}

void TRemoteControlManager::IndexDeviceControls(const TMidiControlDevice& device)
{
  for (const auto& control : device.Controls())
    IndexControl(*control);
}

void TRemoteControlManager::UnindexControl(const TMidiControl& control)
{
  m_controlIndex.remove(control.Id());
}

void TRemoteControlManager::SetRoutingSuspended(bool suspended)
{
  // The flag is set first, so later messages turn back before the lock; taking the lock then waits
  // for a message that is being handled to finish.
  m_routingSuspended.store(suspended);
  std::lock_guard wait(m_deviceLock);
}

bool TRemoteControlManager::RouteIncomingMessage(const TMidiInputHandler& input, std::uint32_t word,
                                                 std::uint64_t time)
{
  if (m_routingSuspended.load())
    return false;
  std::lock_guard lock(m_deviceLock);
  for (const auto& device : m_devices)
    if (device->InputHandler() == &input)
      return device->HandleMidiMessage(word, time);
  return false;
}

// Adds an event to the ring or, with coalesce, folds it into one still waiting for the same
// control, so that a fast movement does not fill the pool. The search starts at the oldest event
// and covers at most kCoalesceSearch of them. When the pool is full, a new event is dropped.
void TRemoteControlManager::PostControlEvent(int controlId, std::uint64_t timeStamp, bool relative, int value,
                                             bool coalesce, bool controlSendsRelative)
{
  std::lock_guard lock(m_eventLock);
  if (coalesce) {
    const int searched = std::min(m_pendingCount, kCoalesceSearch);
    for (int k = 0; k < searched; ++k) {
      TEvent& pending = m_events[size_t((m_firstPending + k) % kEventPoolSize)];
      if (pending.controlId != controlId)
        continue;
      // Steps and MIDI values cannot be added up together, so a waiting event of the other kind
      // ends the search and a new event is made.
      if (pending.relative != relative)
        break;
      pending.timeStamp = timeStamp;
      // Relative events add up: 3 waiting and 2 new give 5. For a control that sends relative
      // values the raw values are kept side by side, to be decoded one by one later, and those
      // beyond kMaxEventValues are dropped. Otherwise the newest value replaces the older one.
      if (relative)
        pending.values[0] += value;
      else if (controlSendsRelative) {
        if (pending.count < kMaxEventValues)
          pending.values[size_t(pending.count++)] = value;
      } else
        pending.values[0] = value;
      return;
    }
  }
  if (m_pendingCount == kEventPoolSize)
    return;
  TEvent& event = m_events[size_t((m_firstPending + m_pendingCount) % kEventPoolSize)];
  event.controlId = controlId;
  event.timeStamp = timeStamp;
  event.relative = relative;
  event.values[0] = value;
  event.count = 1;
  ++m_pendingCount;
}

int TRemoteControlManager::PendingEventCount() const
{
  std::lock_guard lock(m_eventLock);
  return m_pendingCount;
}

void TRemoteControlManager::ProcessControlEvents()
{
  for (;;) {
    TEvent event;
    {
      // The lock is held only while the event is copied out. Events can therefore be posted during
      // Dispatch, also by what a change sets off, and those are handled in this same run.
      std::lock_guard lock(m_eventLock);
      if (m_pendingCount == 0)
        return;
      event = m_events[size_t(m_firstPending)];
      m_firstPending = (m_firstPending + 1) % kEventPoolSize;
      --m_pendingCount;
    }
    Dispatch(event);
  }
}

void TRemoteControlManager::Dispatch(const TEvent& event)
{
  // The control may have gone while its event waited; the id then finds nothing and the event is
  // dropped.
  TMidiControl* control = FindControl(event.controlId);
  if (!control)
    return;
  const IRemoteControlHost::TContext context = Host().CurrentContext();
  // The control may be rebound by what a dispatch does: walk a copy.
  const QVector<TParameterAddress> addresses = control->Addresses();
  // In studio EQ mode the first address of the EQ context takes the event alone; a control without
  // one acts as usual.
  if (StudioEqMode()) {
    for (const TParameterAddress& address : addresses) {
      if (address.context == Remote::kStudioEqContext) {
        DispatchToAddress(event, *control, address, context);
        return;
      }
    }
  }
  // The test for an empty name is needed because contains is true for an empty string, which would
  // let every context through.
  for (const TParameterAddress& address : addresses)
    if (address.context == Remote::kGlobalContext ||
        (!context.name.isEmpty() && address.context.contains(context.name)))
      DispatchToAddress(event, *control, address, context);
}

// Null is a valid answer, for other target kinds or when the context has no such target;
// ApplyControlEvent and ValueOf then turn to the parameter itself.
IControllableParameterProxy* TRemoteControlManager::TargetOf(const TControllableParameter& parameter,
                                                             TMidiControlDevice* device,
                                                             const IRemoteControlHost::TContext& context)
{
  switch (parameter.TargetKind()) {
  case ETargetKind::kWorkspace:
    return context.workspace;
  case ETargetKind::kDocument:
    return context.document;
  case ETargetKind::kApplication:
    return Host().Application();
  case ETargetKind::kDevice:
    return device;
  default:
    return nullptr;
  }
}

void TRemoteControlManager::DispatchToAddress(const TEvent& event, TMidiControl& control,
                                              const TParameterAddress& address,
                                              const IRemoteControlHost::TContext& context)
{
  TControllableParameter* parameter = FindParameter(address);
  if (!parameter || !parameter->CanBeChanged() || parameter->IsBlocked())
    return;
  IControllableParameterProxy* target = TargetOf(*parameter, control.Device(), context);
  if (!event.relative && control.Receives() && IsSetByItsControlsPosition(*parameter))
    control.ForgetSentValue();
  // SendParameterValue reads these two to avoid echoing the movement, so they are set only while
  // the change is applied.
  m_dispatchingDevice = control.Device();
  m_dispatchingParameter = parameter;
  ApplyControlEvent(event, control, *parameter, target);
  m_dispatchingDevice = nullptr;
  m_dispatchingParameter = nullptr;
}

void TRemoteControlManager::ApplyControlEvent(const TEvent& event, TMidiControl& control,
                                              TControllableParameter& parameter,
                                              IControllableParameterProxy* target)
{
  if (parameter.HasFlag(Remote::kEditAtMouse) &&
      !(control.Device() && control.Device()->AllowsEditingAtMouse()))
    return;
  auto step = [&](double steps) {
    const EChangeModifier modifier = ParameterChangeModifier();
    if (target)
      target->StepChange(parameter, modifier, steps);
    else
      parameter.OnStepChange(steps, modifier);
  };
  if (event.relative) {
    if (event.count > 0)
      step(event.values[0]);
    return;
  }
  // With one value the sum is that value. For a control that sends relative values, gathered
  // values that decode to 1, 1 and -1 make a single step of 1. One value that cannot be decoded
  // drops the whole event.
  double sum = 0;
  for (int k = 0; k < event.count; ++k) {
    bool ok = true;
    sum += control.MidiToValue(parameter, event.values[size_t(k)], ok);
    if (!ok)
      return;
  }
  if (control.SendsRelativeValues()) {
    if (sum != 0)
      step(sum);
  } else if (target) {
    target->AbsoluteChange(parameter, sum);
  } else {
    parameter.OnAbsoluteChange(sum);
  }
}

double TRemoteControlManager::ValueOf(const TControllableParameter& parameter, TMidiControlDevice* device,
                                      const IRemoteControlHost::TContext& context)
{
  if (IControllableParameterProxy* proxy = TargetOf(parameter, device, context))
    return proxy->CurrentValue(parameter);
  return parameter.GetValue();
}

void TRemoteControlManager::UpdateFeedback(const QString& context, const std::optional<QStringList>& names)
{
  for (const auto& device : m_devices)
    UpdateDeviceFeedback(*device, context, names);
}

void TRemoteControlManager::UpdateDeviceFeedback(TMidiControlDevice& device, const QString& contextText,
                                                 const std::optional<QStringList>& names)
{
  if (Host().IsIrreversiblyQuitting())
    return;
  const IRemoteControlHost::TContext context = Host().CurrentContext();
  const bool studioEq = StudioEqMode();
  for (const auto& owned : device.Controls()) {
    TMidiControl& control = *owned;
    if (!control.Receives() || control.SendsRelativeValues())
      continue;
    const TParameterAddress* chosen = nullptr;
    const TParameterAddress* firstEq = nullptr;
    const TParameterAddress* lastEq = nullptr;
    const TParameterAddress* lastInContext = nullptr;
    const TParameterAddress* lastGlobal = nullptr;
    for (const TParameterAddress& address : control.Addresses()) {
      if (address.context == Remote::kStudioEqContext) {
        if (!firstEq)
          firstEq = &address;
        lastEq = &address;
      }
      if (address.context.contains(contextText))
        lastInContext = &address;
      if (address.context == Remote::kGlobalContext)
        lastGlobal = &address;
    }
    // One address is picked per control. With names it is the first EQ address in EQ mode, else
    // the last one in the context. Without names it is the last EQ address in EQ mode, else the
    // last global one, else the last in the context.
    if (names)
      chosen = studioEq && firstEq ? firstEq : lastInContext;
    else
      chosen = studioEq && lastEq ? lastEq : lastGlobal ? lastGlobal : lastInContext;
    if (!chosen) {
      // A full update resets a control that has nothing to show; one limited to names leaves it
      // alone.
      if (!names)
        control.SendDefault(false);
      continue;
    }
    if (names && !names->contains(chosen->name))
      continue;
    if (TControllableParameter* parameter = FindParameter(*chosen)) {
      const double value = ValueOf(*parameter, &device, context);
      if (value >= 0)
        control.SendValue(*parameter, value);
    }
  }
}

void TRemoteControlManager::UpdateFeedbackForCurrentDocument()
{
  const QString context = Host().CurrentContext().name;
  if (context == Remote::kWaveContext || context == Remote::kMontageContext)
    UpdateFeedback(context, std::nullopt);
}

void TRemoteControlManager::UpdateStudioEqFeedback()
{
  UpdateFeedback(Remote::kStudioEqContext, QStringList{"EQ1_ON", "EQ2_ON", "EQ3_ON", "EQ4_ON"});
}

void TRemoteControlManager::UpdateTransportFeedback()
{
  UpdateFeedback(Remote::kGlobalContext, QStringList{"StartPlayback", "StopPlayback", "LoopPlayback",
                                                     "RecordButton", "LockParamAtMouse"});
}

void TRemoteControlManager::NotifyParameterChanged(const QString& context, const QString& name, int index,
                                                   const IControllableParameterProxy* proxy)
{
  TControllableParameter* parameter = TControllableParameterRegistry::FindParameter(context + name, index);
  if (!parameter)
    return;
  // A given proxy is asked directly, otherwise the current target is looked up. There is no device
  // to pass, so a parameter whose target is the device gives its own value.
  const double value =
      proxy ? proxy->CurrentValue(*parameter) : ValueOf(*parameter, nullptr, Host().CurrentContext());
  if (value >= 0)
    SendParameterValue(*parameter, value);
}

void TRemoteControlManager::NotifyParameterValue(const QString& context, const QString& name, int index,
                                                 double value)
{
  if (value < 0)
    return;
  if (TControllableParameter* parameter =
          TControllableParameterRegistry::FindParameter(context + name, index))
    SendParameterValue(*parameter, value);
}

void TRemoteControlManager::SendParameterValue(const TControllableParameter& parameter, double value)
{
  if (value < 0 || Host().IsIrreversiblyQuitting())
    return;
  // Only parameters set by a position are spared the echo: a switch gets its new state back even
  // when it caused the change.
  const bool absolute = IsSetByItsControlsPosition(parameter);
  const QVector<int> bound = parameter.BoundControls();
  for (int id : bound) {
    TMidiControl* control = FindControl(id);
    if (!control || !control->Receives() || control->SendsRelativeValues())
      continue;
    // A fader's own movement is not echoed back to it; what follows it on
    // the same device (a linked fader) is told.
    if (absolute && &parameter == m_dispatchingParameter && control->Device() == m_dispatchingDevice)
      continue;
    control->SendValue(parameter, value);
  }
}

void TRemoteControlManager::SetSimulatedModifier(int bit, bool on)
{
  // Only bits below the option groups can be simulated; others are ignored.
  if (bit < 0 || bit >= Remote::kFirstOptionGroup1Bit)
    return;
  const std::uint32_t flag = 1u << bit;
  std::uint32_t old = m_simulatedModifiers.load();
  // A failed exchange reloads old, so a bit changed meanwhile by another thread is not lost. With
  // old at 1, turning bit 2 on stores 1 | 4 = 5.
  while (!m_simulatedModifiers.compare_exchange_weak(old, on ? old | flag : old & ~flag)) {
  }
  UpdateEffectiveModifiers(Host().TrueKeyModifiers());
}

void TRemoteControlManager::UpdateEffectiveModifiers(std::uint32_t keyModifiers)
{
  m_effectiveModifiers.store((keyModifiers & Remote::kKeyModifierMask) | m_simulatedModifiers.load());
}

EChangeModifier TRemoteControlManager::ParameterChangeModifier() const
{
  // The whole set of keys is compared: Shift alone is fine, Alt alone coarse, both together
  // normal. Modifiers outside the key mask do not matter.
  const std::uint32_t keys = EffectiveModifiers() & Remote::kKeyModifierMask;
  if (keys == (1u << Remote::kShiftBit))
    return EChangeModifier::kFine;
  if (keys == (1u << Remote::kAltBit))
    return EChangeModifier::kCoarse;
  return EChangeModifier::kNormal;
}

void TRemoteControlManager::SetParametersAtMouse(std::unique_ptr<IParametersAtMouse> parameters)
{
  // The former object is destroyed here. Null is allowed and leaves ToggleLockAtMouse with nothing
  // to do.
  m_parametersAtMouse = std::move(parameters);
}

void TRemoteControlManager::ToggleLockAtMouse()
{
  if (m_parametersAtMouse)
    m_parametersAtMouse->ToggleLock();
}
