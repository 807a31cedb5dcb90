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
class TEpisodeModel;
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
  // The play command while the list has the focus: the selected episode's
  // audio file from its start; the same request again while it plays stops it.
  QString _Play(QString hint, EPlayRangeOptions mode) override;
  QString _Play(QString hint) { return _Play(hint, EPlayRangeOptions()); }

private:
  void ConnectChangeReports();
  void MarkChanged(EPage page);
  void DisplayItem(int row);
  void DisplayItemDate(int row);
  void SaveMain(TPodcastItem& item, int row);
  void SaveExtra(TPodcastItem& item);
  void SaveITunes(TPodcastItem& item);

  TPodcastDoc& m_podcast;
  TEpisodeModel* m_model = nullptr;
  std::array<bool, 3> m_pageChanged{};
  int m_loading = 0;
  int m_displayedSerial = -1;
};
