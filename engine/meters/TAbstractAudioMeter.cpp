/*
 * Holds a meter's copies of its manager's format: the constructor takes only the pattern, while
 * source and labels keep their defaults until the first SyncFormat.
 */
#include "engine/meters/TAbstractAudioMeter.h"

#include "engine/meters/IMeterPane.h"
#include "engine/meters/TAudioMeterManager.h"

TAbstractAudioMeter::TAbstractAudioMeter(TAudioMeterManager* manager, bool alwaysRefresh)
    : m_manager(manager), m_pattern(manager->GetPattern()), m_alwaysRefresh(alwaysRefresh)
{
}

TAbstractAudioMeter::~TAbstractAudioMeter() = default;

void TAbstractAudioMeter::SyncFormat()
{
  m_pattern = m_manager->GetPattern();
  m_source = m_manager->GetSource();
  m_labels = m_manager->GetLabels();
  if (m_pane)
    m_pane->SetLayoutDirty();
}
