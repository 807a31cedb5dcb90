#pragma once
// The files of one image write, each written under a name of its own first
// (".part" added) and put under its final name only when the whole write
// ended well; a failed or cancelled write removes them, so that an image
// the folder held stays as it was.
#include "engine/cd/devo/TDevoDrive.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

class TDevoImageFileSet
{
public:
  explicit TDevoImageFileSet(const QString& folder);
  ~TDevoImageFileSet();
  TDevoImageFileSet(const TDevoImageFileSet&) = delete;
  TDevoImageFileSet& operator=(const TDevoImageFileSet&) = delete;

  // A new file of the set, opened for writing; the failure names it.
  TDevoFailure Create(const QString& name, QFile& file);
  // A new file of the set holding `bytes`.
  TDevoFailure WriteWhole(const QString& name, const QByteArray& bytes);
  // Every file under its final name, in the order they were made (so a
  // reader that starts from the last one finds the others in place). A file
  // of `earlier` that this write did not make is removed first, so that the
  // folder holds one image.
  TDevoFailure Commit(const QStringList& earlier = {});
  // The failure of writing the file `name`, naming it and the cause.
  TDevoFailure Failure(const QString& name, const QString& why) const;

private:
  QString PartPath(const QString& name) const;

  QString m_folder;
  QStringList m_names;
  bool m_committed = false;
};
