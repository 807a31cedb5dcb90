#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QUuid>

#include <functional>

// A tab position is a tab index of its own (0 and above) or one of these codes.
enum ETabPosOpcode
{
  kTabPosAfterLast = -1,
  kTabPosDropOnEditArea = -97, // dropped on the edit area, outside every tab group
  kTabPosNoTab = -99,          // the file item gets no tab
};

// A place among the tabs of a tab group: the group's id and a position.
struct TAbstractTabPosition
{
  // The index a tab goes to in a group of that many tabs: its own index
  // when the group has it, else (a code, or past the end) after the last tab.
  int DeduceConcreteTabIndex(int tabCount) const;

  QByteArray tabGroupId;
  int opcode = kTabPosAfterLast;
};

// The index a tab group inserts at for a resolved index: below 0, the end.
inline int TabInsertPosFromIndex(int index)
{
  return index < 0 ? -1 : index;
}

// Where a new document's view goes: a file group and a tab position in one
// of its tab groups (no id: the group's first). A placement without group
// means the active group.
class TFilePlacement
{
public:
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
  const TAbstractTabPosition& TabPos() const { return m_tabPos; }
  const QByteArray& TabGroupId() const { return m_tabPos.tabGroupId; }
  void SetTabGroupId(const QByteArray& id) { m_tabPos.tabGroupId = id; }
  int TabPosition() const { return m_tabPos.opcode; }
  void SetTabPosition(int position) { m_tabPos.opcode = position; }

  // Whether the group exists in the project (or none is named).
  bool IsValidForFileGroup() const;
  // Makes the placement name an existing group and, when it names no tab
  // group, the one the window's search chooses for the kind of document
  // (docType): without a group, the search over every group decides both;
  // else, and when that search finds none, the group is its own when it
  // exists (a smart new group's is made), else the active one (made when
  // there is none).
  void Validate(int docType);
  // Names the tab group of its group that the window's search chooses for
  // the kind of document; nothing when it finds none (the group's first
  // then takes the tab).
  void InitFor(int docType);

  // The window's search for the tab group that is to host a kind of
  // document, which the main window installs: the file group's key (in, and out
  // when not restricted to it), whether restricted to that group, the
  // document type and whether forced; the tab group's id, empty when none.
  using TTabGroupSearch =
      std::function<QByteArray(QUuid* fileGroup, bool inFileGroup, int docType, bool force)>;
  static void SetTabGroupSearch(TTabGroupSearch search);

private:
  QUuid m_group;
  TAbstractTabPosition m_tabPos;
  bool m_valid = false;
  bool m_makeGroup = false;
};

Q_DECLARE_METATYPE(TFilePlacement)
