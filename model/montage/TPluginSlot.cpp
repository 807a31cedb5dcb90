#include "model/montage/TPluginSlot.h"

#include "model/montage/MontageIds.h"

TPluginSlot::TPluginSlot() : m_serial(NextMontageId(EMontageCounter::kSlot)) {}

TPluginSlot::~TPluginSlot() = default;

TObject* TPluginSlot::Clone() const
{
  return new TPluginSlot(*this);
}

TObject* TPluginSlot::CreateEmpty() const
{
  return new TPluginSlot;
}

TPluginSlot::TPluginSlot(const TPluginSlot& other)
    : TObject(other), m_identity(other.m_identity), m_editorGeometry(other.m_editorGeometry),
      m_presetState(other.m_presetState), m_tail(other.m_tail), m_level(other.m_level),
      m_mixMode(other.m_mixMode), m_serial(NextMontageId(EMontageCounter::kSlot)),
      m_channelProcessing(other.m_channelProcessing), m_bypass(other.m_bypass), m_failed(other.m_failed)
{
}

void TPluginSlot::WriteState(TTaggedOutputStream&, void*, const char*, int) const {}

bool TPluginSlot::RestoreState(TTaggedInputStream&, void*, const char*, int)
{
  return false;
}
