#pragma once

// The one view of a podcast: its item list (row 0 the feed, then the
// episodes) and, above it, the pages of the selected item. Edits go back
// into the document page by page: a page's change reports of one pass of
// the event loop are written once, on a later pass, and only while the item
// they were made on is still the one shown. The document counts as changed
// exactly when its data differs from what was last saved.

#include "gui/appkit/TView.h"
#include "gui/podcast/TPodcastForm.h"
#include "gui/viewbase/IFocusedViewPlayer.h"

#include <array>

class QModelIndex;
class TEpisodeCommands;
class TEpisodeModel;
class TPodcastFormActions;
class TPodcastPublishCommands;
class TPodcastDoc;
class TPodcastItem;

class TPodcastView : public TView, public TPodcastForm, public IFocusedViewPlayer
{
  Q_OBJECT
public:
  enum EPage
  {
    kMainPage = 0,
    kExtraPage = 1,
    kITunesPage = 2,
  };

  TPodcastView(QWidget* parent, TPodcastDoc* document);
  ~TPodcastView() override;

  TPodcastDoc& Podcast() const { return m_podcast; }
  TEpisodeModel& EpisodeModel() const { return *m_model; }
  int CurrentRow() const;
  // After a change of the list itself (rows added, removed, moved): the
  // list is read again and row becomes current.
  void ListChanged(int row);
  // Writes every page of the item shown now, as leaving it would.
  void SaveShownItem();
  void UpdateChangedStatus();
  // After a command changed the podcast: one undo step called name, the
  // changed status, and for a change of the list, the list read again with
  // row current.
  void PodcastEdited(const QString& name);
  void ListEdited(const QString& name, int row);
  // Brings the state of the podcast commands up to date in the window.
  void UpdateCommands();
  QObject* CommandReceiver(const QByteArray& key) override;
  // The selected episode's audio file, for the transport's play command:
  // its key, and unless the hint asks only for it, the file played (or
  // stopped when the same key plays already).
  QString _Play(QString hint, EPlayRangeOptions mode) override;

signals:
  void SignalChange(int iItem, int tab);

public slots:
  void _EpisodeSelected(const QModelIndex& newIndex, const QModelIndex& oldIndex);
  void _MainChanged();
  void _ExtraChanged();
  void _ITunesChanged();
  void _SaveData(int iItem, int tab);
  void _UpdatedCurrentRow();
  void _DateColumnChanged();
  void _SetCurrentTime();
  void _SetFocusOnDefaultChildWidget() override;
  // The document's undo and redo, after the edits still waiting to be
  // written are written (so that they are the step taken back).
  void _ActUndo(const TActionRegistry* registry);
  void _ActRedo(const TActionRegistry* registry);
  // Their second keys (Ctrl+Y redoes).
  void _ActUndo2(const TActionRegistry* registry) { _ActUndo(registry); }
  void _ActRedo2(const TActionRegistry* registry) { _ActRedo(registry); }

private:
  void ConnectChangeReports();
  void SavePendingPages();
  void PodcastReplaced();
  void MarkChanged(EPage page);
  void DisplayItem(int row);
  void DisplayItemDate(int row);
  void SaveMain(TPodcastItem& item, int row);
  void SaveExtra(TPodcastItem& item);
  void SaveITunes(TPodcastItem& item);

  TPodcastDoc& m_podcast;
  TEpisodeModel* m_model = nullptr;
  TEpisodeCommands* m_episodeCommands = nullptr;
  TPodcastPublishCommands* m_publishCommands = nullptr;
  TPodcastFormActions* m_formActions = nullptr;
  std::array<bool, 3> m_pageChanged{};
  int m_loading = 0;
  int m_displayedSerial = -1;
};
