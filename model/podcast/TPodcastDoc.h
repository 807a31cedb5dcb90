#pragma once

// The podcast as a document of the program: its data (TPodcast), the
// notifier of its changes, and its file. The editor view keeps a snapshot
// of the podcast as last saved and compares it to tell whether it changed;
// saving refreshes that snapshot.

#include "framework/appkit/TDocument.h"
#include "model/podcast/TPodcast.h"
#include "model/podcast/TPodcastChanges.h"
#include "model/podcast/TPodcastHistory.h"

#include <memory>

class TPodcastDoc : public TDocument, public TPodcast
{
  Q_OBJECT
public:
  explicit TPodcastDoc(TDocFactory* factory, const QString& title = QString());
  ~TPodcastDoc() override;

  TPodcastChanges& Changes() { return m_changes; }
  // The one undo history of the podcast's edits, which the views' undo and
  // redo commands run.
  TPodcastHistory& History() { return m_history; }
  TChiefOperator* GetUndoHistory() override { return &m_history; }

  // The podcast as last saved (or read); none before either.
  const TPodcast* SavedSnapshot() const { return m_saved.get(); }
  void TakeSnapshot();
  void ForgetSnapshot() { m_saved.reset(); }
  // Changed against the snapshot; without one, always.
  bool DiffersFromSaved() const { return !m_saved || !SamePodcastData(*this, *m_saved); }
  // Replaces the podcast's data (a revert, a read) and tells the views.
  void AssignData(const TPodcast& data);

  // A copy with new GUIDs, without file.
  std::unique_ptr<TPodcastDoc> Clone() const;

  // The podcast's own files (media, pictures, images of its descriptions),
  // and with checkRelative whether they all lie in its folder or below it.
  bool GetBackupFileList(QList<TFileName>& files, bool checkRelative, bool warn) override;

signals:
  void SignalSelectionChange();

protected:
  bool WriteDocumentFile(const QString& fileName) override;

private:
  TPodcastChanges m_changes;
  TPodcastHistory m_history;
  std::unique_ptr<TPodcast> m_saved;
};

// The podcast of a document, or none when it is of another kind.
TPodcastDoc* PodcastOf(TDocument* document);
