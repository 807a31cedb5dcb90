#include "engine/plugins/host/TQbx3HostedInstance.h"

#include "engine/plugins/qbx2/TQbxInstance.h"
#include "engine/plugins/qbx3/TQbx3Plugin.h"
#include "engine/plugins/qbx3/TQbxModuleRef.h"
#include "foundation/core/Logging.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <typeinfo>

namespace {

// The plug-in and the module it came from, in the instance's place of an
// effect. The plug-in goes first, while its module is still loaded.
class TQbx3InstanceBody final : public TQbxInstanceBody
{
public:
  ~TQbx3InstanceBody() override
  {
    TQbx3Plugin* closing = plugin.release();
    if (KeepQbx3InstanceUntilExit(closing))
      delete closing;
  }

  TQbxModuleRef module;
  std::unique_ptr<TQbx3Plugin> plugin;
};

TError CreationError(const QString& path, const char* cause)
{
  TError error;
  error.text = QCoreApplication::translate("Audio", "The plug-in \"%1\" could not be created: %2.")
                   .arg(QDir::toNativeSeparators(path), QCoreApplication::translate("Audio", cause));
  return error;
}

SpeakerArrangement ArrangementFor(int channels)
{
  if (channels == 1)
    return QbxArrangement::kMono;
  if (channels == 2)
    return QbxArrangement::kStereo;
  return (SpeakerArrangement(1) << channels) - 1;
}

// A switch the plug-in refused fails the element's step, which then passes
// the plug-in by.
void Require(bool accepted, const char* what)
{
  if (!accepted)
    throw std::runtime_error(what);
}

} // namespace

TStatus InitQbx3Plugin(TQbxShell& shell, const TPluginRef& ref, const QString& path)
{
  TStatus status;
  auto create = [&] {
    shell.Release();
    auto body = std::make_unique<TQbx3InstanceBody>();
    if (!body->module.Load(path) || !body->module.GetFactory()) {
      Trace(kTraceError, "Can't create plugin");
      status = CreationError(path, "the file holds no plug-in that can be loaded");
      return;
    }
    Trace(kTraceInfo, "Creating plugin %s (%s)", qUtf8Printable(path), ref.GetUniqueId().constData());
    body->plugin = std::make_unique<TQbx3Plugin>(body->module.GetFactory(), ref);
    if (!body->plugin->HasComponent()) {
      Trace(kTraceError, "Can't create plugin");
      status = CreationError(path, "the plug-in refused to start");
      return;
    }
    body->plugin->SetFromOwnPluginSet(IsOwnPluginSetBundle(path));
    // The controller from the start: parameter edits and its state go
    // through it, and the parameter rings are made with it.
    (void)body->plugin->EnsureController();
    shell.Adopt(new TQbxInstance(std::move(body), ref, path));
  };
  if (!ExecuteMainThreadProc(create))
    create();
  return status;
}

TQbx3Plugin* GetQbx3Plugin(const TQbxShell& shell)
{
  TQbxInstance* instance = shell.Instance();
  TQbxInstanceBody* body = instance ? instance->Body() : nullptr;
  // Asked several times a block: the type of a final class is compared, at
  // the cost of a pointer comparison, instead of a search of the hierarchy.
  if (!body || typeid(*body) != typeid(TQbx3InstanceBody))
    return nullptr;
  return static_cast<TQbx3InstanceBody*>(body)->plugin.get();
}

TQbx3HostedInstance::TQbx3HostedInstance(const TQbxShell& shell)
    : m_shell(shell), m_plugin(GetQbx3Plugin(m_shell))
{
}

QString TQbx3HostedInstance::Name() const
{
  return m_shell.Instance() ? m_shell.Instance()->Ref().GetName() : QString();
}

bool TQbx3HostedInstance::NegotiateChannels(int channels, int, int& outputs, bool& refused)
{
  SpeakerArrangement output = 0;
  bool stereoDuplicate = false;
  if (!Plugin()->SetupBusArrangements(ArrangementFor(channels), output, stereoDuplicate))
    return false;
  // A mono input the plug-in takes as stereo is duplicated by the element,
  // which hands every plug-in input a copy of an element input.
  outputs = std::popcount(std::uint64_t(output));
  refused = true;
  return true;
}

void TQbx3HostedInstance::SetupProcessing(int sampleRate, int blockSize, bool offline)
{
  Require(Plugin()->SetupProcessing(sampleRate, blockSize, offline ? 2 : 0), "processing set-up refused");
}

void TQbx3HostedInstance::Start(int, bool realtime)
{
  TQbx3Plugin* plugin = Plugin();
  plugin->SetPlaying(realtime);
  Require(plugin->SetActive(true), "activation refused");
  Require(plugin->SetProcessing(true), "processing refused");
}

void TQbx3HostedInstance::Stop()
{
  TQbx3Plugin* plugin = Plugin();
  plugin->SetPlaying(false);
  // Stopping goes on whatever the plug-in answers: a plug-in that refuses is released all the same.
  (void)plugin->SetProcessing(false);
  (void)plugin->SetActive(false);
}

int TQbx3HostedInstance::Latency() const
{
  return Plugin()->GetLatency();
}

int TQbx3HostedInstance::TailSamples()
{
  return Plugin()->GetTailSamples();
}

int TQbx3HostedInstance::InputCount() const
{
  // The channels of the main input bus and of the side-chain bus.
  const TQbx3Plugin* plugin = Plugin();
  if (!plugin)
    return 0;
  int count = std::popcount(quint64(plugin->InputArrangement(0)));
  if (plugin->InputBusCount() > 1)
    count += std::popcount(quint64(plugin->InputArrangement(1)));
  return std::clamp(count, 0, 8);
}

void TQbx3HostedInstance::Process(float** inputs, float** outputs, int frames)
{
  Require(Plugin()->Process(inputs, outputs, frames), "processing failed");
}

QByteArray TQbx3HostedInstance::GetChunk(int& bankCode)
{
  TQbx3Plugin* plugin = Plugin();
  // Edits still waiting for a block belong to the state taken now.
  (void)plugin->FlushInputParameterChanges();
  bankCode = 0;
  return plugin->GetState(false);
}

void TQbx3HostedInstance::SetChunk(const QByteArray& chunk, int)
{
  // A state the plug-in refuses leaves it as it was; the host interface has no answer to give.
  (void)Plugin()->SetState(chunk, false);
}

QByteArray TQbx3HostedInstance::GetControllerState()
{
  return Plugin()->GetState(true);
}

void TQbx3HostedInstance::SetControllerState(const QByteArray& state)
{
  // A state the plug-in refuses leaves it as it was; the host interface has no answer to give.
  (void)Plugin()->SetState(state, true);
}
