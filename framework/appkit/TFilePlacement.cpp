#include "framework/appkit/TFilePlacement.h"

#include "framework/appkit/TProject.h"

TFilePlacement TFilePlacement::DefaultValid()
{
  TFilePlacement placement;
  placement.m_valid = true;
  return placement;
}

bool TFilePlacement::IsValidForFileGroup() const
{
  return m_group.isNull() || TProject::Instance().FileGroupOfKey(m_group) != nullptr;
}

void TFilePlacement::Validate(int)
{
  if (m_group.isNull() || !TProject::Instance().FileGroupOfKey(m_group))
    m_group = TProject::Instance().ActiveFileGroup()->key;
  m_valid = true;
}
