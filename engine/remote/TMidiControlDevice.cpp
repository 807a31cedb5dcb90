/*
 * Turns the words a MIDI controller sends into control events for the manager, and keeps the map
 * that says which message belongs to which control. The constructor picks a map; m_controls owns
 * its controls, and m_byMessage finds them by a hash of status, channel, address and conditions,
 * so the two must change together. HandleMidiMessage decodes a word, with state per channel for
 * values spread over several messages, and posts the matching control's id and value. Two groups
 * of options, held in one atomic word, take part in the lookup as conditions.
 */
#include "engine/remote/TMidiControlDevice.h"

#include "engine/remote/FactoryModels.h"
#include "engine/remote/MidiDeviceEntries.h"
#include "engine/remote/MidiPorts.h"
#include "engine/remote/TRemoteControlManager.h"
#include "framework/appkit/TAppSettings.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

std::atomic<int> g_deviceCounter{0};

constexpr const char* kUserMapFolder = "Remote control devices/MIDI";
constexpr const char* kFactoryMapFolder = "Presets/Remote Control Devices/MIDI";

// The user's map of that name, else the one installed with the program.
QString UserElseFactoryMapFile(const QString& name, bool& isFactory)
{
  const QString relative = QStringLiteral("%1/%2.xml").arg(QLatin1String(kUserMapFolder), name);
  const QString user = TAppSettings::GetUserPresetRoot() + relative;
  // isFactory says just that the user has no such file; the factory file may be missing too, so
  // the caller checks the path.
  isFactory = !QFileInfo::exists(user);
  return isFactory ? TAppSettings::WithSlash(TAppSettings::GetRootPath(TAppSettings::kFactory)) +
                         QStringLiteral("Presets/") + relative
                   : user;
}

TMidiControlGerm GermOfRow(const TBuiltInMapRow& row)
{
  TMidiControlGerm germ;
  germ.name = QCoreApplication::translate("MidiControlDevice", row.name);
  germ.isSender = row.flags & 0x1;
  germ.isReceiver = row.flags & 0x2;
  germ.sendsRelativeValues = row.flags & 0x8;
  germ.conditions = row.conditions;
  germ.midi = row.midi;
  for (const TBuiltInMapRow::TSeed& seed : row.seeds)
    if (seed.name && *seed.name)
      germ.parameters.append({QString::fromLatin1(seed.context), QString::fromLatin1(seed.name), 0});
  return germ;
}

} // namespace

TMidiControlDevice::TMidiControlDevice(TRemoteControlManager& manager, const TMidiDeviceEntry& entry)
    : m_manager(manager), m_key(entry.key), m_id(++g_deviceCounter), m_name(entry.name)
{
  m_nrpnNumber.fill(-1);
  m_lastLowController.fill(-1);
  FindAndLoadMap(entry.inputPort);
}

TMidiControlDevice::~TMidiControlDevice() = default;

void TMidiControlDevice::FindAndLoadMap(const QString& inputPort)
{
  // Sources are tried in order: the user's file, the installed file of the same name, the model's
  // built-in table, then the model's own factory file. Without a matching model, the device key
  // names the file and the last two do not apply.
  const TFactoryModel* model = FactoryModels::MatchFactoryModel(inputPort);
  bool isFactory = false;
  const QString file = model ? UserElseFactoryMapFile(QString::fromUtf8(model->modelName), isFactory)
                             : UserElseFactoryMapFile(QString::fromUtf8(m_key), isFactory);
  if (!model)
    isFactory = false;
  if (QFileInfo::exists(file)) {
    if (LoadMap(file) && !isFactory)
      m_userMapFile = file;
  } else if (model && !model->builtInMap.empty()) {
    LoadBuiltInMap(QCoreApplication::translate("DeviceName", model->displayName), model->builtInMap);
  } else if (model && model->factoryMapFile) {
    const QString factoryFile = TAppSettings::WithSlash(TAppSettings::GetRootPath(TAppSettings::kFactory)) +
                                QLatin1String(kFactoryMapFolder) + QLatin1Char('/') +
                                QString::fromUtf8(model->factoryMapFile);
    // Clearing the model keeps the device from taking its name and picture without having its map.
    if (!LoadMap(factoryFile))
      model = nullptr;
  } else {
    model = nullptr;
  }
  if (model) {
    m_factoryModelName = model->modelName;
    if (model->picture && *model->picture)
      m_picture = model->picture;
  }
}

// Compares pointers over the whole table, because the control's message may have changed since it
// was filed and its old hash is then unknown.
void TMidiControlDevice::UnhashControl(const TMidiControl* control)
{
  for (auto it = m_byMessage.begin(); it != m_byMessage.end();)
    it = it.value() == control ? m_byMessage.erase(it) : std::next(it);
}

void TMidiControlDevice::RehashControl(TMidiControl* control)
{
  UnhashControl(control);
  m_byMessage.insert(control->HashValue(), control);
}

TMidiControl* TMidiControlDevice::AddControl(std::unique_ptr<TMidiControl> control)
{
  TMidiControl* raw = control.get();
  m_controls.push_back(std::move(control));
  // Filed under the message the control has now, so set its message and conditions first or call
  // RehashControl afterwards.
  m_byMessage.insert(raw->HashValue(), raw);
  return raw;
}

void TMidiControlDevice::DeleteControl(TMidiControl* control)
{
  UnhashControl(control);
  std::erase_if(m_controls, [control](const auto& owned) { return owned.get() == control; });
}

bool TMidiControlDevice::IsEmpty() const
{
  return m_controls.empty() && m_userMapFile.isEmpty() && m_factoryModelName.isEmpty();
}

bool TMidiControlDevice::ReopenPorts(const TMidiDeviceEntry& entry)
{
  TMidiPorts& ports = m_manager.Ports();
  std::shared_ptr<TMidiInputHandler> input = ports.AcquireMidiInputHandler(entry.inputPort);
  std::shared_ptr<TMidiOutputHandler> output = ports.AcquireMidiOutputHandler(entry.outputPort);
  m_input = std::move(input);
  m_output = std::move(output);
  return m_input != nullptr;
}

bool TMidiControlDevice::AllowsEditingAtMouse() const
{
  return m_input && m_input->AllowsEditingAtMouse();
}

bool TMidiControlDevice::SendFeedback(const TMidiMessages& messages)
{
  if (!m_output)
    return false;
  m_output->Send(messages.words.data(), messages.count);
  return true;
}

void TMidiControlDevice::SendDefaults()
{
  if (m_manager.Host().IsIrreversiblyQuitting())
    return;
  for (const auto& control : m_controls)
    control->SendDefault(true);
}

TStatus TMidiControlDevice::LoadMap(const QString& file)
{
  TResult<TDeviceMap> map = DeviceMapFile::ReadDeviceMapFile(file);
  // A file that can't be read leaves the present map untouched, as ApplyMap has not run yet.
  if (!map)
    return std::move(map).Error();
  ApplyMap(map.Value().name, map.Value().controls);
  return {};
}

void TMidiControlDevice::ApplyMap(const QString& mapName, const QVector<TMidiControlGerm>& germs)
{
  m_mapName = mapName;
  // The index goes first, as its plain pointers refer to the controls freed next.
  m_byMessage.clear();
  m_controls.clear();
  for (const TMidiControlGerm& germ : germs)
    AddControl(std::make_unique<TMidiControl>(this, germ));
  UpdateEncodingFlags();
}

void TMidiControlDevice::LoadBuiltInMap(const QString& mapName, std::span<const TBuiltInMapRow> rows)
{
  QVector<TMidiControlGerm> germs;
  for (const TBuiltInMapRow& row : rows) {
    // A row without a name ends the table, while a row whose first seed has no name is merely left
    // out.
    if (!row.name)
      break;
    if (row.seeds[0].name && *row.seeds[0].name)
      germs.append(GermOfRow(row));
  }
  ApplyMap(mapName, germs);
}

TDeviceMap TMidiControlDevice::MapToWrite() const
{
  TDeviceMap map{m_mapName, {}};
  for (const auto& control : m_controls) {
    TMidiControlGerm germ = control->MakeGerm();
    // Unregistered addresses are dropped from the copy, not from the control. With one of two
    // addresses registered, the file gets the control with that one; with none registered, it gets
    // no entry for it.
    germ.parameters.clear();
    for (const TParameterAddress& address : control->Addresses())
      if (m_manager.FindParameter(address))
        germ.parameters.append(address);
    if (!germ.parameters.isEmpty())
      map.controls.append(germ);
  }
  return map;
}

TStatus TMidiControlDevice::WriteMap(const QString& file) const
{
  return DeviceMapFile::WriteDeviceMapFile(file, MapToWrite());
}

QString TMidiControlDevice::UserMapPath() const
{
  // A device that kept its factory model saves under the model's name, the path FindAndLoadMap
  // tries first for that model.
  const QByteArray name = m_factoryModelName.isEmpty() ? m_key : m_factoryModelName;
  return TAppSettings::GetUserPresetRoot() +
         QStringLiteral("%1/%2.xml").arg(QLatin1String(kUserMapFolder), QString::fromUtf8(name));
}

TStatus TMidiControlDevice::SaveMapAsUserPreset()
{
  const QString file = UserMapPath();
  TStatus written = WriteMap(file);
  if (written)
    m_userMapFile = file;
  return written;
}

void TMidiControlDevice::UpdateEncodingFlags()
{
  m_hasNrpnControls = m_hasHuiControls = m_hasJlCooperControls = false;
  for (const auto& control : m_controls) {
    const std::uint8_t encoding = control->Midi().addressEncoding;
    if (encoding & Remote::kNrpn)
      m_hasNrpnControls = true;
    else if (encoding & Remote::kHuiSwitch)
      m_hasHuiControls = true;
    else if (encoding & Remote::kJlCooperSwitch)
      m_hasJlCooperControls = true;
  }
}

TMidiControl* TMidiControlDevice::NewControlForParameter(TControllableParameter* parameter,
                                                         const TMidiControl* templateControl)
{
  auto control = std::make_unique<TMidiControl>(this);
  TMidiControlValues& midi = control->Midi();
  // midi refers to the control's own values, so assignments to it change the control. The template
  // is copied first; the parameter's value kind may then replace its status and value encoding,
  // while channel and address stay.
  midi = TMidiControlValues{};
  midi.maximum = 1;
  if (templateControl) {
    control->SetName(templateControl->Name());
    control->SetConditions(templateControl->Conditions());
    midi = templateControl->Midi();
  }
  control->SetFlags(Remote::kSends);
  if (parameter) {
    control->Addresses().append({parameter->Context(), parameter->Name(), parameter->Index()});
    switch (parameter->ValueKind()) {
    case EControlRequirement::kRelativeValues:
      midi.status = 0xB0;
      midi.valueEncoding = 3;
      break;
    case EControlRequirement::kAbsoluteValues:
      midi.status = 0xB0;
      break;
    case EControlRequirement::kAbsoluteWithMidpoint:
      midi.status = 0xB0;
      midi.valueEncoding = 1;
      break;
    case EControlRequirement::kTrigger:
    case EControlRequirement::kOnOffTrigger:
      midi.status = 0x90;
      break;
    default:
      break;
    }
  }
  TMidiControl* raw = AddControl(std::move(control));
  UpdateEncodingFlags();
  m_manager.BindControl(*raw);
  m_manager.IndexControl(*raw);
  return raw;
}

void TMidiControlDevice::RemoveIncompleteControls()
{
  // Collected first, since DeleteControl erases from m_controls and would invalidate a loop over
  // it.
  std::vector<TMidiControl*> incomplete;
  for (const auto& control : m_controls)
    if (!control->IsDefined())
      incomplete.push_back(control.get());
  for (TMidiControl* control : incomplete) {
    m_manager.UnindexControl(*control);
    m_manager.UnbindControl(*control);
    DeleteControl(control);
  }
}

TMidiControl* TMidiControlDevice::FindWithConditions(std::uint32_t channel, std::uint32_t status,
                                                     std::int32_t address, std::uint32_t conditions) const
{
  const unsigned hash = TMidiControl::HashOf(status, channel, address, conditions);
  for (auto it = m_byMessage.constFind(hash); it != m_byMessage.cend() && it.key() == hash; ++it) {
    const TMidiControlValues& midi = it.value()->Midi();
    // Different messages can share a hash, so each candidate's fields are compared in full.
    if (midi.status == status && midi.channel == channel && midi.address == address &&
        it.value()->Conditions() == conditions)
      return it.value();
  }
  return nullptr;
}

TMidiControl* TMidiControlDevice::FindMidiControl(std::uint32_t channel, std::uint32_t status,
                                                  std::int32_t address, bool ignoreConditions) const
{
  const std::uint32_t options = m_optionState.load();
  // The most specific match wins. With an option on and a modifier held, the tries are option plus
  // modifier, option alone, then no conditions. With conditions ignored, the one try is for a
  // control that has none.
  const std::uint32_t conditions = ignoreConditions ? 0 : options | m_manager.EffectiveModifiers();
  TMidiControl* found = FindWithConditions(channel, status, address, conditions);
  if (!found && conditions != 0) {
    if (options != 0)
      found = FindWithConditions(channel, status, address, options);
    if (!found)
      found = FindWithConditions(channel, status, address, 0);
  }
  return found;
}

void TMidiControlDevice::Post(const TMidiControl& control, std::uint64_t timeStamp, bool relative, int value,
                              bool coalesce)
{
  m_manager.PostControlEvent(control.Id(), timeStamp, relative, value, coalesce,
                             control.SendsRelativeValues());
}

bool TMidiControlDevice::HandleMidiMessage(std::uint32_t word, std::uint64_t timeStamp)
{
  const std::uint32_t s = MidiWord::Type(word), c = MidiWord::Channel(word);
  const std::uint32_t d1 = MidiWord::Data1(word), d2 = MidiWord::Data2(word);
  TMidiControl* control = nullptr;
  switch (s) {
  case 0x80:
    // A note off is looked up as a note on, so one control serves both press and release.
    if ((control = FindMidiControl(c, 0x90, int(d1), false)))
      Post(*control, timeStamp, false, 0, false);
    return control;
  case 0x90:
    if ((control = FindMidiControl(c, 0x90, int(d1), false)))
      Post(*control, timeStamp, false, d2 ? control->Midi().maximum : control->Midi().minimum, false);
    return control;
  case 0xA0:
    if ((control = FindMidiControl(c, 0xA0, int(d1), false)))
      Post(*control, timeStamp, false, int(d2), true);
    return control;
  case 0xC0:
  case 0xD0:
    if ((control = FindMidiControl(c, s, int(d1), false)))
      Post(*control, timeStamp, false, 1, true);
    return control;
  case 0xE0:
    // Pitch bend carries no controller number, so address 0 is used. The value has 14 bits: data
    // bytes 0 and 64 give 64 * 128 + 0 = 8192, the middle.
    if ((control = FindMidiControl(c, 0xE0, 0, false)))
      Post(*control, timeStamp, false, int(d2 * 128 + d1), true);
    return control;
  case 0xB0: {
    const bool consumed = HandleControlChange(c, d1, d2, timeStamp);
    // Recorded after the handling, so HandleControlChange still sees the controller before this
    // one. A controller of 32 or above resets it, so a fine byte forms a pair just when it
    // directly follows a coarse one among the channel's control changes.
    m_lastLowController[c] = d1 < 32 ? int(d1) : -1;
    m_lastLowValue[c] = d1 < 32 ? int(d2) : 0;
    return consumed;
  }
  default:
    return false;
  }
}

bool TMidiControlDevice::HandleControlChange(std::uint32_t c, std::uint32_t d1, std::uint32_t d2,
                                             std::uint64_t timeStamp)
{
  TMidiControl* control = nullptr;
  switch (d1) {
  case 15:
    if (m_hasHuiControls)
      m_huiZone[c] = int(d2);
    return false;
  case 47:
    // HUI switches take two messages: controller 15 gives the zone, then 47 gives the port in its
    // low three bits and the state in bit 6. After zone 14, the value 67 gives address 14 * 256 +
    // 3 = 3587 and state 1; the value 3 gives the same address and state 0.
    if (!m_hasHuiControls || !(control = FindMidiControl(c, 0xB0, m_huiZone[c] * 256 + int(d2 & 7), false)))
      return false;
    Post(*control, timeStamp, false, (d2 >> 6) & 1, false);
    return true;
  case 96:
  case 97:
    // The NRPN number stays selected after a step, so a run of steps keeps reaching the same
    // control.
    if (m_nrpnNumber[c] == -1 || !(control = FindMidiControl(c, 0xB0, m_nrpnNumber[c], false)))
      return false;
    Post(*control, timeStamp, true, d1 == 96 ? 1 : -1, true);
    return true;
  case 98: {
    // Controllers 99 and 98 carry the high and low seven bits: 2 then 44 selects 2 * 128 + 44 =
    // 300. 127 twice gives 16383, the MIDI null number, which deselects.
    const int number = m_nrpnHigh[c] * 128 + int(d2);
    m_nrpnNumber[c] = number == 16383 ? -1 : number;
    m_nrpnHigh[c] = 0;
    return true;
  }
  case 99:
    // No number is selected until 98 completes it, so data in between does not reach the old one.
    m_nrpnNumber[c] = -1;
    m_nrpnHigh[c] = int(d2);
    return true;
  default:
    break;
  }
  int address = int(d1), value = int(d2);
  // Controllers 32 to 63 can carry the fine part of a value whose coarse part came just before.
  // Controller 7 with 100, then 39 with 5, gives address 7 * 256 + 39 = 1831 and value 100 * 128 +
  // 5 = 12805.
  const bool isPair = d1 >= 32 && d1 < 64 && m_lastLowController[c] != -1;
  if (isPair) {
    address = m_lastLowController[c] * 256 + int(d1);
    value = int(d2) + m_lastLowValue[c] * 128;
  }
  // A selected NRPN above 0 moves the address out of the plain controllers' range: number 300 with
  // controller 6 gives 300 * 65536 + 6 = 19660806.
  const int nrpnPart = m_nrpnNumber[c] >= 0 ? m_nrpnNumber[c] * 65536 : 0;
  if (isPair || d1 >= 64)
    control = FindMidiControl(c, 0xB0, address + nrpnPart, false);
  if (!control)
    control = FindMidiControl(c, 0xB0, int(d1) + nrpnPart, false);
  if (control) {
    Post(*control, timeStamp, false, value, true);
    // The selection is used up, so the next controller is looked up by its own number again.
    m_nrpnNumber[c] = -1;
    return true;
  }
  // JL Cooper switches put the state in the controller's lowest bit: controller 65 with value 5
  // gives address 5 + 64 * 256 = 16389 and state 1, controller 64 the same address and state 0.
  // Tried last, so ordinary controls take precedence.
  if (m_hasJlCooperControls &&
      (control = FindMidiControl(c, 0xB0, int((d2 & 127) + (d1 & 126) * 256), false))) {
    Post(*control, timeStamp, false, int(d1 & 1), false);
    m_nrpnNumber[c] = -1;
    return true;
  }
  return false;
}

namespace {

// Option parameters: "Option1" is group 1, a name holding "Option2" group 2.
int OptionBit(const TControllableParameter& parameter)
{
  if (parameter.Index() < 0 || parameter.Index() > 7)
    return -1;
  if (parameter.Name() == QLatin1String("Option1"))
    return Remote::kFirstOptionGroup1Bit + parameter.Index();
  if (parameter.Name().contains(QLatin1String("Option2")))
    return Remote::kFirstOptionGroup2Bit + parameter.Index();
  return -1;
}

} // namespace

void TMidiControlDevice::AbsoluteChange(TControllableParameter& parameter, double)
{
  const int bit = OptionBit(parameter);
  if (bit < 0)
    return;
  const std::uint32_t mask =
      bit >= Remote::kFirstOptionGroup2Bit ? Remote::kOptionGroup2Mask : Remote::kOptionGroup1Mask;
  const std::uint32_t flag = 1u << bit;
  std::uint32_t old = m_optionState.load();
  // At most one option per group is on. Choosing option 5 while 2 is on leaves just 5, choosing 5
  // again leaves none, and the other group is kept. A failed exchange reloads old, so the new
  // state builds on the current one.
  while (!m_optionState.compare_exchange_weak(old, (old & ~mask) | ((old & flag) ? 0 : flag))) {
  }
  const QString name =
      bit >= Remote::kFirstOptionGroup2Bit ? QStringLiteral("Option2") : QStringLiteral("Option1");
  // All eight are reported, since turning one option on can turn another off.
  for (int index = 0; index < 8; ++index)
    m_manager.NotifyParameterChanged(Remote::kGlobalContext, name, index, this);
}

double TMidiControlDevice::CurrentValue(const TControllableParameter& parameter) const
{
  const int bit = OptionBit(parameter);
  if (bit < 0)
    return -1;
  return (m_optionState.load() & (1u << bit)) ? 1.0 : 0.0;
}
