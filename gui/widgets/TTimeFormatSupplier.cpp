/*
 * Keeps the last known time format and metrics as a cache, which the getters refresh through
 * FetchTimeFormat before answering.
 */
#include "gui/widgets/TTimeFormatSupplier.h"

TTimeFormatSupplier::TTimeFormatSupplier() : m_notifier(this)
{
  qRegisterMetaType<ETimeFormat>("ETimeFormat");
  qRegisterMetaType<TTimeMetrics>("TTimeMetrics");
}

TTimeFormatSupplier::~TTimeFormatSupplier() = default;

ETimeFormat TTimeFormatSupplier::GetTimeFormat(const QObject* requester)
{
  FetchTimeFormat(m_timeFormat, m_timeMetrics, requester);
  return m_timeFormat;
}

const TTimeMetrics& TTimeFormatSupplier::GetTimeMetrics(const QObject* requester)
{
  // When the fetch fails, the cached metrics are returned unchanged.
  FetchTimeFormat(m_timeFormat, m_timeMetrics, requester);
  return m_timeMetrics;
}

void TTimeFormatSupplier::SetCurrentTimeFormat(ETimeFormat timeFormat, const TTimeMetrics& timeMetrics)
{
  // Updates the cache only; the notifier's signal is not emitted here.
  m_timeFormat = timeFormat;
  m_timeMetrics = timeMetrics;
}
