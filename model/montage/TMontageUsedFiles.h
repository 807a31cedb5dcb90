#pragma once

// The audio files a montage's clips use, kept sorted by id: the entries'
// use counts and the montage's subscriptions to their shared media, the
// upkeep after reading (pruning, merging duplicates, adapting clips to a
// medium whose length changed), and how a file a montage names is found and
// opened. Writers hold the montage lock: the streamer reads the clips' media.

#include "foundation/core/TFileName.h"
#include "model/audio/AudioTypes.h"
#include "model/audio/EMediaType.h"
#include "model/audio/TSamplePattern.h"
#include "model/montage/TUsedMediaFile.h"

#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <vector>

class TAbstractMedia;
class TMediaFileLinkList;
class TMontage;
class TWave;

class TMontageUsedFiles
{
public:
  explicit TMontageUsedFiles(TMontage& montage) : m_montage(montage) {}
  ~TMontageUsedFiles();
  TMontageUsedFiles(const TMontageUsedFiles&) = delete;
  TMontageUsedFiles& operator=(const TMontageUsedFiles&) = delete;

  int Count() const { return int(m_entries.size()); }
  TUsedMediaFile* At(int index) const { return m_entries.at(size_t(index)).get(); }
  TUsedMediaFile* Find(int id) const;

  // 0 for a reference that is not linked; an entry of the same source gets
  // one more use; otherwise a new entry with a new id.
  int AddUsedFile(const TMediaReference& reference);
  TUsedMediaFile* AcquireUsedFile(int id, bool collecting);
  void ReleaseUsedFile(int id, bool montageClosing);
  void ReleaseAll();
  // The medium is going: entries and clips keep its file as their
  // description and read silence from then on.
  void DetachMedium(TAbstractMedia& medium);
  // Whether a clip of the montage uses the entry.
  bool UsesMediaReference(const TUsedMediaFile& entry) const;
  // Inserts an entry read from a file at its place by id.
  void InsertRead(std::unique_ptr<TUsedMediaFile> entry);

  void MarkUsedFiles();
  void PruneUnusedFiles();
  // Entries of one source merged into the first; the pairs (removed id,
  // kept id) are what clips read later use in place of the removed ids.
  QList<QPair<int, int>> MergeDuplicateMediaReferences();
  void CollectBackupFiles(QList<TFileName>& files) const;
  void DropRemovedClips();
  // Clips covering their whole file follow a medium whose length changed
  // (with resize); answers whether clips were resized.
  bool AdaptClipsToMediaLength(TUsedMediaFile& entry, bool resize, bool notify);

  struct TLoadRequest
  {
    EMediaType type = EMediaType::kAudio;
    TMediaFileLinkList* missingFiles = nullptr;
    TSamplePattern expectedPattern;
    TFileName montageFile;
    TFileName dataFolder;
    TFileName primary;
    TFileName primaryRelative;
    TFileName second;
    TFileName secondRelative;
    QList<TFileName>* substituteFolders = nullptr;
    // Gets the audio-file documents that were open before the montage named
    // them (their length may differ from what its clips expect).
    std::vector<TWave*>* openDocuments = nullptr;
    bool askNothing = false;
  };
  // The medium of the file, found where it was, by its relative path, in the
  // substitute folders or by the user; null when it is missing.
  TAbstractMedia* LoadMediaFile(const TLoadRequest& request, bool& relinked, bool& skipped, TFileName& found);

  auto begin() const { return m_entries.begin(); }
  auto end() const { return m_entries.end(); }

private:
  void ReleaseEntryMedium(TUsedMediaFile& entry);
  // The montage lets go of a medium that closes before it.
  void FollowMedium(TAbstractMedia& medium);
  void LeaveMedium(TAbstractMedia& medium);

  TMontage& m_montage;
  std::vector<std::unique_ptr<TUsedMediaFile>> m_entries;
};
