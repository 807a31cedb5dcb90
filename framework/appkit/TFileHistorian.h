#pragma once

#include "foundation/core/TFileName.h"

#include <QByteArray>
#include <QDateTime>
#include <QFileInfo>
#include <QList>
#include <QObject>

#include <vector>

class TTaggedInputStream;
class TTaggedOutputStream;

// One entry of a recent-files list.
struct TLruFile
{
  TFileName name;
  QByteArray factoryId;
  QDateTime fileDate; // of the file when it was used; may be null
  QDateTime used;     // when it was opened or saved
  int context = 0;    // who added it (0 opened, 2 saved, ...)
  bool favourite = false;

  // The name text; several files are joined by "|".
  QString NameText() const { return name.qString(); }
  const QDateTime& Date() const { return used; }
  // The system wrote the file (saved, rendered) and it was not opened since.
  bool CreatedNotOpened() const { return context != 0; }
  QFileInfo FileInfo() const { return QFileInfo(ExplodeStringOfFileNames(NameText()).value(0)); }

  static QStringList ExplodeStringOfFileNames(const QString& text);
};

// The lists the historian keeps: the recently used files, and the files the
// user marked as favourites.
enum EFileHistory
{
  kFileHistoryRecent = 0,
  kFileHistoryFavourites = 1,
};

// The recent files of every document kind (keyed by factory id), newest
// first, without doubles, at most MaxCount() per kind; favourites stay when
// the list is trimmed.
//
// Stored form: one section "lru" per entry (index 0, 1, ...) with "fn" the
// name, "fid" the factory id (bytes), "fd" and "us" the dates as ISO texts,
// "ctx" the context and "fav" the favourite flag; "n" the entry count.
class TFileHistorian : public QObject
{
  Q_OBJECT
public:
  static TFileHistorian& Instance();

  void AddRecentFile(const TFileName& name, const QByteArray& factoryId, const QDateTime& fileDate,
                     const QDateTime& used, int context);
  void RemoveFile(const TFileName& name);
  void RenameFile(const TFileName& oldName, const TFileName& newName);
  void SetFavourite(const TFileName& name, bool favourite);
  void Clear();

  // The entries of one kind (all kinds for an empty id), newest first.
  QList<TLruFile> ExtractSubSet(const QByteArray& factoryId) const;
  // The list of a history for the document type, newest first.
  std::vector<TLruFile> ExtractSubSet(EFileHistory history, int docType) const;
  // Takes back an edited copy of that list: recent entries missing from it
  // are forgotten, favourites missing from it stop being favourites.
  void UpdateList(EFileHistory history, const std::vector<TLruFile>& list, int docType);
  int MaxCount() const { return m_maxCount; }
  void SetMaxCount(int count);

  void WriteState(TTaggedOutputStream& stream) const;
  void RestoreState(TTaggedInputStream& stream);

signals:
  void SignalUpdated();
  // Emitted with SignalUpdated for the recent and the favourite lists.
  void SignalUpdatedFileHistory();
  void SignalUpdatedFavouriteList();

private:
  TFileHistorian() = default;
  void Trim(const QByteArray& factoryId);
  void EmitUpdated();

  QList<TLruFile> m_files;
  int m_maxCount = 20;
};
