/*
 * Joins the remote-control manager to the layers that call it and to the objects it drives. The
 * shell and plug-in hosting reach the manager through hooks that hold the static answer objects,
 * and the manager asks the program host for the context and for the proxies that carry out
 * document and application parameters. InstallRemoteControlAnswers must come first,
 * StartRemoteControlSupport later, and RemoveRemoteControlAnswers last. Plug-in edits do not call
 * the manager: they set a flag that the next ProcessControlEvents takes up.
 */
#include "engine/remote/RemoteControlAnswers.h"

#include "engine/master/TMasterSection.h"
#include "engine/plugins/qbx3/QbxRemoteControlHooks.h"
#include "engine/remote/AlsaMidiBackend.h"
#include "engine/remote/MidiDeviceEntries.h"
#include "engine/remote/RemoteControlSettings.h"
#include "engine/remote/TRemoteControlManager.h"
#include "framework/appkit/TDocManager.h"
#include "framework/runtime/TAppRunState.h"
#include "framework/shell/AppHooks.h"
#include "model/audio/CurrentAudioObject.h"
#include "model/audio/TAudioObject.h"

#include <atomic>

namespace {

// Kept without braces, because IsStudioEqId strips them from the id it compares.
const QString kStudioEqClassId = QStringLiteral("94605120-8E29-496E-804F-64A825C8A047");

// Owns the manager. It is null before the install and after the removal, so the answers below test
// it at each call.
std::unique_ptr<TRemoteControlManager> g_manager;
// Atomic, so that plug-in hosting may set it from a thread other than the one that processes the
// events. Several edits between two ticks end in one update.
std::atomic<bool> g_studioEqFeedbackDue{false};

// Packs the keys in the order of the condition bits kShiftBit to kMetaBit, so the result fits
// kKeyModifierMask: Shift with Control gives 1 | 4 = 5.
std::uint32_t KeyBits(Qt::KeyboardModifiers modifiers)
{
  return (modifiers & Qt::ShiftModifier ? 1u : 0u) | (modifiers & Qt::AltModifier ? 2u : 0u) |
         (modifiers & Qt::ControlModifier ? 4u : 0u) | (modifiers & Qt::MetaModifier ? 8u : 0u);
}

// Accepts the id with or without braces and in either letter case; an empty id does not match.
bool IsStudioEqId(const QByteArray& uniqueId)
{
  QString id = QString::fromLatin1(uniqueId);
  id.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
  return id.compare(kStudioEqClassId, Qt::CaseInsensitive) == 0;
}

// Forwards the shell's calls and drops them while there is no manager. EndMidi works on the ports
// alone and needs none.
class TShellRemoteServices : public IShellRemoteServices
{
public:
  void UpdateEffectiveModifiers(Qt::KeyboardModifiers modifiers) override
  {
    if (g_manager)
      g_manager->UpdateEffectiveModifiers(KeyBits(modifiers));
  }
  void SetSimulatedModifier(int index, bool pressed) override
  {
    if (g_manager)
      g_manager->SetSimulatedModifier(index, pressed);
  }
  void LockParameterAtMouse() override
  {
    if (g_manager)
      g_manager->ToggleLockAtMouse();
  }
  void NotifyParameterChanged(const QString& prefix, const QString& name, int index) override
  {
    if (g_manager)
      g_manager->NotifyParameterChanged(prefix, name, index);
  }
  void NotifyParameterValue(const QString& prefix, const QString& name, int index, double value) override
  {
    if (g_manager)
      g_manager->NotifyParameterValue(prefix, name, index, value);
  }
  void UpdateTransportFeedback() override
  {
    if (g_manager)
      g_manager->UpdateTransportFeedback();
  }
  void ProcessControlEvents() override
  {
    if (!g_manager)
      return;
    // The control events go first, so an EQ edit that they cause and that is reported at once is
    // shown in the same tick.
    g_manager->ProcessControlEvents();
    // The exchange reads and clears the flag in one step: an edit that comes after it sets the
    // flag again and is served by the next tick, not lost.
    if (g_studioEqFeedbackDue.exchange(false))
      g_manager->UpdateStudioEqFeedback();
  }
  bool HasDevices() override { return g_manager && !g_manager->Devices().empty(); }
  void EndRemoteControlSupport() override
  {
    if (g_manager)
      g_manager->EndRemoteControlSupport();
  }
  // The sequencer is let go once no port of it is open (the devices went
  // with the remote-control support before).
  void EndMidi() override
  {
    if (MidiPorts().OpenInputCount() == 0 && MidiPorts().OpenOutputCount() == 0)
      MidiPorts().SetBackend(nullptr);
  }
};

class TQbxRemoteControl : public IQbxRemoteControl
{
public:
  bool IsStudioEqPlugin(const QByteArray& uniqueId) override
  {
    // With the studio EQ mode off, even the EQ itself is answered with false, so its edits ask for
    // no feedback.
    return g_manager && g_manager->StudioEqMode() && IsStudioEqId(uniqueId);
  }
  void OnStudioEqParameterEdited(const QByteArray& uniqueId, std::uint32_t, const QString& title) override
  {
    // Just the band switches are watched; the gains, frequencies and Qs are registered with
    // kNoFeedback.
    static const QStringList kSwitches{"On1L", "On2L", "On3L", "On4L"};
    if (IsStudioEqPlugin(uniqueId) && kSwitches.contains(title, Qt::CaseInsensitive))
      g_studioEqFeedbackDue.store(true);
  }
  void OnPluginStateChanged(const TPluginRef&) override
  {
    // The plug-in is not compared with the EQ's id here: in studio EQ mode a state change of
    // whichever plug-in asks for an update.
    if (g_manager && g_manager->StudioEqMode())
      g_studioEqFeedbackDue.store(true);
  }
  int StepsPerQbxParameterRange() override
  {
    return RemoteControlSettings::Current().stepsPerQbxParameterRange;
  }
};

// The active audio file or montage carries out the parameters of target
// kind 3 and answers their values.
class TActiveDocumentProxy : public IControllableParameterProxy
{
public:
  void StepChange(TControllableParameter& parameter, EChangeModifier modifier, double step) override
  {
    // The active document is looked up at each call and not kept, so a change follows the user to
    // another tab. Without a document it is dropped.
    if (TAudioObject* document = GetActiveAudioObject())
      document->ApplyControllerDelta(parameter.Name(), step, int(modifier));
  }
  void AbsoluteChange(TControllableParameter& parameter, double value) override
  {
    if (TAudioObject* document = GetActiveAudioObject())
      document->ApplyControllerValue(parameter.Name(), value);
  }
  double CurrentValue(const TControllableParameter& parameter) const override
  {
    const TAudioObject* document = GetActiveAudioObject();
    // -1 lies outside the range 0 to 1 and stands for no value, as in
    // TControllableParameter::GetValue.
    return document ? document->GetControllerValue(parameter.Name()) : -1;
  }
};

// The application object's parameters of target kind 4: the master
// section's bypass of all its effects; the universal modifiers and the
// studio EQ mode are the manager's own, which their parameters carry out.
class TApplicationProxy : public IControllableParameterProxy
{
public:
  void AbsoluteChange(TControllableParameter& parameter, double value) override
  {
    // Other parameters get the value back and pass it to their owner. That owner must not be this
    // proxy, or the two would call each other without end.
    if (!IsMasterBypass(parameter)) {
      parameter.OnAbsoluteChange(value);
      return;
    }
    // The value is not looked at: each call flips the state, as a trigger needs. If all effects
    // are bypassed the bypass ends, otherwise it begins.
    if (TMasterSection* master = TMasterSection::Global())
      master->BypassAllEffects(!master->AreAllEffectsBypassed());
  }
  double CurrentValue(const TControllableParameter& parameter) const override
  {
    if (!IsMasterBypass(parameter))
      return parameter.GetValue();
    const TMasterSection* master = TMasterSection::Global();
    if (!master)
      return -1;
    return master->AreAllEffectsBypassed() ? 1.0 : 0.0;
  }

private:
  static bool IsMasterBypass(const TControllableParameter& parameter)
  {
    // The key is the context "Global" followed by the name "MasterSectionBypass" from the global
    // table; renaming that row would break the match.
    return parameter.Key() == QLatin1String("GlobalMasterSectionBypass");
  }
};

// Borrowed, not owned: whoever sets it must replace it or set null before the object goes away.
IControllableParameterProxy* g_workspace = nullptr;

// The running program: the kind of the active document names the context.
class TProgramHost : public IRemoteControlHost
{
public:
  TContext CurrentContext() override
  {
    // Built anew for each call. Without an active document the workspace is still set, while the
    // name and the document keep their defaults.
    TContext context;
    context.workspace = g_workspace;
    if (TAudioObject* document = GetActiveAudioObject()) {
      // The bindings name the kinds ("Wave", "AudioMontage"), not the ids
      // of the kinds' factories that the documents carry.
      context.name = document->IsMontage() ? Remote::kMontageContext : Remote::kWaveContext;
      // The same proxy serves whichever document is active, and it lives as long as the host, so
      // the pointer stays valid when a document closes.
      context.document = &m_document;
    }
    return context;
  }
  IControllableParameterProxy* Application() override { return &m_application; }
  bool IsIrreversiblyQuitting() override { return TAppRunState::IsIrreversiblyQuitting(); }

private:
  TActiveDocumentProxy m_document;
  TApplicationProxy m_application;
};

// The hooks receive plain addresses of these objects, so they are static and outlive each install.
TShellRemoteServices g_shellAnswer;
TProgramHost g_hostAnswer;
TQbxRemoteControl g_qbxAnswer;
// The devices show the values of the document the user turns to (another
// tab, another kind, none when the last one closes).
QMetaObject::Connection g_activeViewFeedback;

} // namespace

void InstallRemoteControlAnswers()
{
  // The backend is set before the manager is built on the ports, and left alone while a port is
  // open on either side.
  if (MidiPorts().OpenInputCount() == 0 && MidiPorts().OpenOutputCount() == 0)
    MidiPorts().SetBackend(MakeAlsaMidiBackend());
  // Built before the hooks are filled, so the first call through them already finds it.
  g_manager = std::make_unique<TRemoteControlManager>(MidiPorts());
  g_remoteControlHost.Install(&g_hostAnswer);
  g_shellRemoteServices.Install(&g_shellAnswer);
  g_qbxRemoteControlHook.Install(&g_qbxAnswer);
  // The lambda has no receiver object that would end the connection, so the handle is kept for the
  // removal.
  g_activeViewFeedback = QObject::connect(&TDocManager::Instance(), &TDocManager::SignalNewActiveView, [] {
    if (g_manager)
      g_manager->UpdateFeedbackForCurrentDocument();
  });
}

void RemoveRemoteControlAnswers()
{
  // The connection and the hooks go before the manager, so that no call arrives while it is being
  // destroyed. The MIDI backend stays set: EndMidi is reached through the shell hook and has to be
  // called before this.
  QObject::disconnect(g_activeViewFeedback);
  g_qbxRemoteControlHook.Install(nullptr);
  g_shellRemoteServices.Install(nullptr);
  g_remoteControlHost.Install(nullptr);
  g_workspace = nullptr;
  g_manager.reset();
}

void SetRemoteControlWorkspace(IControllableParameterProxy* workspace)
{
  g_workspace = workspace;
}

TRemoteControlManager* RemoteControlManager()
{
  return g_manager.get();
}

// Does nothing before the install. The device entries are read at the time of the call.
void StartRemoteControlSupport()
{
  if (g_manager)
    g_manager->StartRemoteControlSupport(MidiDeviceEntries::Entries());
}
