#pragma once
// The audio-file page of the markers window: a small main window with the
// marker menus, a command bar and the table of the focused audio file's
// markers. The table's selection and the markers' selected flags follow each
// other in both directions; an update guard keeps either direction from
// answering the other.
#include "gui/appkit/TMainWindow.h"
#include "gui/appkit/TTableView.h"
#include "gui/appkit/TTableViewMememtoMap.h"
#include "gui/viewbase/IFocusedViewPlayer.h"
#include "model/audio/AudioTypes.h"
#include "model/document/AudioFileRequests.h"
#include "model/document/TWave.h"

#include <QPointer>

class QGridLayout;
class QItemSelectionModel;
class QMenuBar;
class QToolBar;
class TActionRegistry;
class TDocument;
class TMarker;
class TTimeFormatSupplier;
class TWaveMarkerListModel;

class TWaveMarkerControl : public TMainWindow, public IFocusedViewPlayer
{
  Q_OBJECT
public:
  // The time column shows the times in the formats of the supplier.
  explicit TWaveMarkerControl(QWidget* parent = nullptr, TTimeFormatSupplier* timeFormats = nullptr);
  ~TWaveMarkerControl() override;

  // The focused audio file, none while another kind of document (or none)
  // has the focus.
  TWave* FocusedDocument() const { return m_document; }
  // The main wave control of that file's current view.
  QObject* FocusedWaveControl() const;
  void OnFocusedDocumentChanged(TDocument* oldDocument, TDocument* newDocument);

  TTableView* Table() const { return m_table; }
  TWaveMarkerListModel* Model() const { return m_model; }
  QItemSelectionModel* SelectionModel() const { return m_selection; }
  QToolBar* CommandBar() const { return m_commandBar; }

  // From the marker of the current row up to the frame before the marker of
  // the next row (in the list's order), or to the file's last frame.
  TFrameRange CurrentMarkerRange() const;
  // Scrolls the table to the Name cell of the marker with that id.
  void ScrollToMarkerId(qint32 id);
  // Command bar below (true) or beside the menu bar.
  void PlaceCommandBar(bool below);
  void SetDefaultFocus();

public slots:
  // The transport's play request for the current marker: answers its play
  // key, and plays it unless only asked (the query hint).
  QString _Play(QString hint, EPlayRangeOptions mode) override;
  QString _Play(QString hint) { return _Play(hint, EPlayRangeOptions()); }
  void _MarkerChange();
  void _UpdatedSourceSelection();
  void _RowHeaderClicked(int row);
  void _OnUpdatedSelectionModel();
  void _OnCurrentMarkerChange(const QModelIndex& index);
  void _EditMarkerName(TMarker* marker);

  void _ActSelectedAllMarkers(const TActionRegistry* registry);
  void _ActSelectMarkersInTimeRange(const TActionRegistry* registry);
  void _ActInvertMarkerSelection(const TActionRegistry* registry);
  void _ActDeselectMarkers(const TActionRegistry* registry);
  void _ActDeleteSelectedMarkers(const TActionRegistry* registry);
  void _ActMarkerNaming(const TActionRegistry* registry);
  void _ActLockMarker(const TActionRegistry* registry);
  void _ActCustomizeMarkerMenu(const TActionRegistry* registry);
  void _ActFilterGenericMarker(const TActionRegistry* registry);
  void _ActFilterLoopMarkers(const TActionRegistry* registry);
  void _ActFilterRegionMarkers(const TActionRegistry* registry);

protected:
  void showEvent(QShowEvent* event) override;

private:
  void Connect(TWave* document);
  void Disconnect(TWave* document);

  QGridLayout* m_grid = nullptr;
  QMenuBar* m_menuBar = nullptr;
  QToolBar* m_commandBar = nullptr;
  TTableView* m_table = nullptr;
  // The table's top row per document, put back when it has the focus again.
  TTableViewMememtoMap m_topRows;
  QItemSelectionModel* m_selection = nullptr;
  TWaveMarkerListModel* m_model = nullptr;
  QPointer<TWave> m_document;
  int m_updateGuard = 0;
};
