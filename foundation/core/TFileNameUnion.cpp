/*
 * Makes one-member unions from single names, and composes a member's full name by joining the
 * stored name's path and the member's title, with no separator added between them.
 */
#include "foundation/core/TFileNameUnion.h"

TFileNameUnion::TFileNameUnion(const TFileName& name)
    : m_fileName(name), m_displayName(name.GetTitleExQ()), m_members{name.GetTitleExQ()}
{
}

TFileName TFileNameUnion::FileName(int i) const
{
  if (i < 0 || i >= m_members.size())
    return TFileName();
  return TFileName(m_fileName.GetPath() + m_members.at(i));
}

QList<TFileNameUnion> TFileNameUnion::FileNameUnionsFromFileNames(const TFileNameList& names)
{
  QList<TFileNameUnion> unions;
  for (const TFileName& name : names)
    unions.append(TFileNameUnion(name));
  return unions;
}
