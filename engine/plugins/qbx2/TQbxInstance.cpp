#include "engine/plugins/qbx2/TQbxInstance.h"

#include "engine/plugins/qbx2/TQbxHostRecord.h"
#include "engine/processing/AudioQueueReports.h"
#include "foundation/base/plugins/AEffect.h"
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
  if (!effect) {
    // A later version's instance has its body instead of an effect.
    if (!m_body)
      return;
    try {
      Trace(kTraceInfo, "Closing plugin %s", qUtf8Printable(m_path));
      m_body.reset();
    } catch (...) {
      try {
        Trace(kTraceError, "Can't close plugin");
        ReportAudioEngineError(0, m_ref.GetName(), 1017, 0, 0);
      } catch (...) {
      }
    }
    return;
  }
  // The close opcode ends the effect: a failure anywhere here is reported
  // and the release of what the host holds goes on.
  try {
    Trace(kTraceInfo, "Closing plugin %s", qUtf8Printable(m_path));
    // The host record goes with the effect, whoever still pointed at it.
    auto* record = GetQbx2HostRecord(effect);
    effect->reserved1 = 0;
    delete record;
    effect->dispatch(effect, QbxOpcode::kClose, 0, 0, nullptr, 0);
  } catch (...) {
    try {
      Trace(kTraceError, "Can't close plugin");
      ReportAudioEngineError(0, m_ref.GetName(), 1017, 0, 0);
    } catch (...) {
    }
  }
}
