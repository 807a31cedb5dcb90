/*
 * Delivers a finished rendering when the message is executed and keeps the outcome for the caller.
 */
#include "model/document/TMessTerminateWaveRendering.h"

#include "model/document/TRenderedAudioDelivery.h"
#include "model/document/TWave.h"
#include "model/document/TWaveRangeProcessing.h"

// The delivery must not be null, and its target must still be alive here, where the guarded
// pointer takes it over.
TMessTerminateWaveRendering::TMessTerminateWaveRendering(std::shared_ptr<TRenderedAudioDelivery> delivery,
                                                         bool autoDelete, FnFailed failed)
    : TAbstractMainThreadVitalMessage(autoDelete), m_delivery(std::move(delivery)),
      m_target(m_delivery->target), m_failed(std::move(failed))
{
}

TMessTerminateWaveRendering::~TMessTerminateWaveRendering() = default;

void TMessTerminateWaveRendering::Execute()
{
  // Null if the target was destroyed meanwhile, so the delivery never uses a dangling pointer.
  m_delivery->target = m_target.data();
  m_outcome = TWaveRangeProcessing::DeliverRenderedAudio(*m_delivery);
  SetResult(m_outcome && m_outcome.Value() ? 1 : 0);
  if (!m_outcome && m_failed)
    m_failed(m_outcome.Error());
}
