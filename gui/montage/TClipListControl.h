#pragma once

// The CD window ("ClipListWindow"): the focused montage's clips as CD
// tracks. It keeps no clip data: its table shows the montage's clip list
// model, so switching montages keeps each montage's rows, sort and
// selection, and the window remembers each montage's top row. Clicking a
// row selects its clip in the montage and makes it the active clip; the
// transport's play command plays from the current row's clip. Main thread.

#include "gui/appkit/TAbstractTabPanel.h"
#include "gui/viewbase/IFocusedViewPlayer.h"

#include <QHash>
#include <QPointer>

class QItemSelection;
class QModelIndex;
class TClip;
class TClipListModel;
class TDocument;
class TMontage;
class TMontageToolBars;
class TTableView;
class TTrackArea;

class TClipListControl : public TToolPanel, public IFocusedViewPlayer
{
  Q_OBJECT
public:
  explicit TClipListControl(QWidget* parent = nullptr);
  ~TClipListControl() override;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  Qt::DockWidgetArea FirstDockArea() const override { return Qt::BottomDockWidgetArea; }
  QString Title() const override;
  QIcon TabIcon() const override;
  void SetDefaultFocus() override;

  TMontage* Montage() const;
  TClipListModel* Model() const;
  TTableView* Table() const { return m_table; }
  TMontageToolBars& Bars() const { return *m_bars; }
  // The clip of the current row while it is still in the montage.
  TClip* CurrentClip() const;

  QString _Play(QString hint, EPlayRangeOptions mode) override;
  QString _Play(QString hint) { return _Play(hint, EPlayRangeOptions()); }

public slots:
  void _OnNewFocusedDocument(TDocument* previous, TDocument* current);
  void _CurrentChanged(const QModelIndex& current, const QModelIndex& previous);
  void _OnUpdatedSelectionModel(const QItemSelection& selected, const QItemSelection& deselected);
  void _EnsureVisibleSelection();

protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Detach();
  void Attach(TMontage& montage);
  void PlayFrom(qint64 position);

  TTableView* m_table;
  TMontageToolBars* m_bars;
  QPointer<TMontage> m_montage;
  // The top row of each montage's list, by the montage's unique id.
  QHash<QString, int> m_topRows;
};

// Brings the clip into the track area's sight: zoomed to it with a tenth of
// its length on each side, or, when it is not wholly shown, centred (a clip
// longer than the view is shown with 30 % of its length on each side).
void RevealClip(TTrackArea& area, const TClip& clip, bool zoom, bool reveal);
