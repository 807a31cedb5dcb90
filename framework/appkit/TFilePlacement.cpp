/*
 * Describes where a new view goes and resolves it against the project's current file groups. A
 * placement may start out incomplete; Validate settles the file group first and then asks the
 * installed search for a tab group inside it.
 */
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
  // Creates nothing yet: the flag makes Validate create the group if it is still missing then.
  placement.SetFileGroup(group);
  placement.m_makeGroup = true;
  return placement;
}

bool TFilePlacement::IsValidForFileGroup() const
{
  return m_group.isNull() || TProject::Instance().FileGroupOfKey(m_group) != nullptr;
}

namespace {

TFilePlacement::TTabGroupSearch& TabGroupSearch()
{
  // A local static is built on first use, so the search can be installed during static
  // initialisation too.
  static TFilePlacement::TTabGroupSearch search;
  return search;
}

} // namespace

void TFilePlacement::SetTabGroupSearch(TTabGroupSearch search)
{
  TabGroupSearch() = std::move(search);
}

void TFilePlacement::Validate(int docType)
{
  TProject& project = TProject::Instance();
  if (m_group.isNull() && m_tabPos.tabGroupId.isEmpty() && TabGroupSearch()) {
    QUuid found;
    const QByteArray id = TabGroupSearch()(&found, false, docType, false);
    // Group and tab group are taken together or not at all.
    if (!id.isEmpty() && project.FileGroupOfKey(found)) {
      m_group = found;
      m_tabPos.tabGroupId = id;
    }
  }
  if (m_makeGroup && !m_group.isNull() && !project.FileGroupOfKey(m_group))
    m_group = project.CreateEmptyFileGroup(kLayoutPresetAsActiveFileGroup, m_group, false)->key;
  if (m_group.isNull() || !project.FileGroupOfKey(m_group))
    m_group = project.ActiveFileGroup()->key;
  m_valid = true;
  if (m_tabPos.tabGroupId.isEmpty())
    InitFor(docType);
}

void TFilePlacement::InitFor(int docType)
{
  if (!TabGroupSearch() || m_group.isNull())
    return;
  // The search gets a copy, so it cannot change the settled group.
  QUuid group = m_group;
  m_tabPos.tabGroupId = TabGroupSearch()(&group, true, docType, false);
}

int TAbstractTabPosition::DeduceConcreteTabIndex(int tabCount) const
{
  // With 3 tabs, 1 stays 1, while 3 and -97 both give -1.
  return opcode >= 0 && opcode < tabCount ? opcode : kTabPosAfterLast;
}
