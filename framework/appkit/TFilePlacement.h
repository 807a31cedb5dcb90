#pragma once

#include <QByteArray>
#include <QUuid>

// Where a new document's view goes: a file group, a tab group of it (by id;
// none: the group's first) and a tab position there (-1: after the last
// tab). A placement without group means the active group.
class TFilePlacement
{
public:
  // A tab position that gives the file item no tab.
  static constexpr int kNoTab = -99;

  TFilePlacement() = default;

  // A placement that is valid as it stands: the active group, at the end.
  static TFilePlacement DefaultValid();
  // A placement in the group of that id, which is made (and becomes the
  // active one) when the project has none of that id.
  static TFilePlacement SmartNewFileGroup(const QUuid& group);

  bool IsValid() const { return m_valid; }
  // Whether a view may be made with it: a default placement says that the
  // document is not to be shown.
  bool IsValidForView() const { return m_valid; }
  const QUuid& FileGroup() const { return m_group; }
  void SetFileGroup(const QUuid& group) { m_group = group, m_valid = true; }
  const QByteArray& TabGroupId() const { return m_tabGroupId; }
  void SetTabGroupId(const QByteArray& id) { m_tabGroupId = id; }
  int TabPosition() const { return m_tabPosition; }
  void SetTabPosition(int position) { m_tabPosition = position; }

  // Whether the group exists in the project (or none is named).
  bool IsValidForFileGroup() const;
  // Makes the placement name an existing group: its own when it exists (a
  // smart new group's is made), else the active one (made when there is
  // none). docType is the kind of the document to place.
  void Validate(int docType);

private:
  QUuid m_group;
  QByteArray m_tabGroupId;
  int m_tabPosition = -1;
  bool m_valid = false;
  bool m_makeGroup = false;
};
