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
  if (!m_effect) {
    if (m_body)
      Trace(kTraceInfo, "Closing plugin %s", qUtf8Printable(m_path));
    m_body.reset();
    return;
  }
  Trace(kTraceInfo, "Closing plugin %s", qUtf8Printable(m_path));
  // The close opcode ends the effect: a failure there must not stop the
  // release of what the host holds.
  // The host record goes with the effect, whoever still pointed at it.
  auto* record = GetQbx2HostRecord(m_effect);
  m_effect->reserved1 = 0;
  try {
    m_effect->dispatch(m_effect, QbxOpcode::kClose, 0, 0, nullptr, 0);
  } catch (...) {
    Trace(kTraceError, "Can't close plugin");
    ReportAudioEngineError(0, m_ref.GetName(), 1017, 0, 0);
  }
  delete record;
}
