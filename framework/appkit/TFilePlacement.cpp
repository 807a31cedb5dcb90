#include "framework/appkit/TFilePlacement.h"

#include "framework/appkit/EDockSpaceLayoutPreset.h"
#include "framework/appkit/TProject.h"

TFilePlacement TFilePlacement::DefaultValid()
{
  TFilePlacement placement;
  placement.m_valid = true;
  return placement;
}

TFilePlacement TFilePlacement::SmartNewFileGroup(const QUuid& group)
{
  TFilePlacement placement;
  placement.SetFileGroup(group);
  placement.m_makeGroup = true;
  return placement;
}

bool TFilePlacement::IsValidForFileGroup() const
{
  return m_group.isNull() || TProject::Instance().FileGroupOfKey(m_group) != nullptr;
}

void TFilePlacement::Validate(int)
{
  TProject& project = TProject::Instance();
  if (m_makeGroup && !m_group.isNull() && !project.FileGroupOfKey(m_group))
    m_group = project.CreateEmptyFileGroup(kLayoutPresetAsActiveFileGroup, m_group, false)->key;
  if (m_group.isNull() || !project.FileGroupOfKey(m_group))
    m_group = project.ActiveFileGroup()->key;
  m_valid = true;
}
