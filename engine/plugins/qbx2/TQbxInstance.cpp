#include "engine/plugins/qbx2/TQbxInstance.h"

#include "engine/plugins/qbx2/TQbxHostRecord.h"
#include "engine/processing/AudioQueueReports.h"
#include "foundation/base/plugins/AEffect.h"
#include "foundation/core/GuardedCall.h"
#include "foundation/core/Logging.h"

TQbxInstance::TQbxInstance(AEffect* effect, const TPluginRef& ref, const QString& path)
    : m_effect(effect), m_ref(ref), m_path(path)
{
}

TQbxInstance::TQbxInstance(std::unique_ptr<TQbxInstanceBody> body, const TPluginRef& ref, const QString& path)
    : m_effect(nullptr), m_body(std::move(body)), m_ref(ref), m_path(path)
{
}

TQbxInstance::~TQbxInstance()
{
  Cleanup();
}

void TQbxInstance::Cleanup() noexcept
{
  AEffect* effect = m_effect;
  m_effect = nullptr;
  // The report is best effort too: the cleanup ends whatever happens.
  const auto reportFailedClose = [this] {
    // Logged by the guard; nothing is left to tell.
    (void)GuardedCall("the report of a plug-in that failed to close", [this] {
      Trace(kTraceError, "Can't close plugin");
      ReportAudioEngineError(0, m_ref.GetName(), 1017, 0, 0);
    });
  };
  if (!effect) {
    // A later version's instance has its body instead of an effect.
    if (!m_body)
      return;
    if (!GuardedCall("the close of a plug-in", [this] {
          Trace(kTraceInfo, "Closing plugin %s", qUtf8Printable(m_path));
          m_body.reset();
        }))
      reportFailedClose();
    return;
  }
  // The close opcode ends the effect: a failure anywhere here is reported
  // and the release of what the host holds goes on.
  if (!GuardedCall("the close of a plug-in", [&] {
        Trace(kTraceInfo, "Closing plugin %s", qUtf8Printable(m_path));
        // The host record goes with the effect, whoever still pointed at it.
        auto* record = GetQbx2HostRecord(effect);
        effect->reserved1 = 0;
        delete record;
        effect->dispatch(effect, QbxOpcode::kClose, 0, 0, nullptr, 0);
      }))
    reportFailedClose();
}
