#pragma once

#include "foundation/core/TFileNameList.h"

#include <QList>
#include <QStringList>

// Several files of one folder taken as one, for example the left and right
// channel files of a stereo recording. The file name gives the folder; the
// members are titles (with extension) in that folder; the display name is
// what lists show for the whole.
class TFileNameUnion
{
public:
  TFileNameUnion() = default;
  // A union of the single file name.
  explicit TFileNameUnion(const TFileName& name);

  const TFileName& GetFileName() const { return m_fileName; }
  void SetFileName(const TFileName& name) { m_fileName = name; }
  const QString& GetDisplayName() const { return m_displayName; }
  void SetDisplayName(const QString& name) { m_displayName = name; }

  const QStringList& Members() const { return m_members; }
  void SetMembers(const QStringList& titles) { m_members = titles; }
  void AddMember(const QString& title) { m_members.append(title); }
  int Count() const { return int(m_members.size()); }
  bool IsEmpty() const { return m_members.isEmpty(); }

  // The full name of member i, empty when there is none.
  TFileName FileName(int i) const;

  // One union per name.
  static QList<TFileNameUnion> FileNameUnionsFromFileNames(const TFileNameList& names);

private:
  TFileName m_fileName;
  QString m_displayName;
  QStringList m_members;
};
