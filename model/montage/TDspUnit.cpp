#include "model/montage/TDspUnit.h"

#include "model/montage/MontageIds.h"
#include "model/montage/TMontage.h"

TDspUnit::TDspUnit(EKind kind) : m_kind(kind), m_serial(NextMontageId(EMontageCounter::kChain)) {}

TDspUnit::~TDspUnit()
{
  m_liveTag = 0;
}

void TDspUnit::NotifyChange(EMontageChange code, long value)
{
  if (TMontage* montage = GetMontage())
    montage->Notify(code, value, 0, this);
}

TDspUnit::TDspUnit(const TDspUnit& other)
    : m_slots(other.m_slots), m_bypassAll(other.m_bypassAll), m_kind(other.m_kind),
      m_serial(NextMontageId(EMontageCounter::kChain))
{
}

TDspUnit& TDspUnit::operator=(const TDspUnit& other)
{
  m_slots = other.m_slots;
  m_bypassAll = other.m_bypassAll;
  m_kind = other.m_kind;
  m_currentSlotId = 0;
  m_chainWindow = nullptr;
  return *this;
}

void TDspUnit::CloseEditors() {}

void TDspUnit::ReloadEffects(bool) {}

bool TDspUnit::InstantiateEffects(TMontage&, bool, QStringList*, TLoadProgress*)
{
  return true;
}
