#pragma once

// The montage page of the markers window: the focused montage's markers in a
// table over the montage's marker list model. The table's selection and the
// montage's marker selection follow each other; a row header click brings
// the row's marker into the montage view; the transport's play command
// plays from the current marker or its range. Each montage keeps its rows'
// sort, and the page its top row. Main thread.

#include "gui/viewbase/IFocusedViewPlayer.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class QModelIndex;
class TActionRegistry;
class TDocument;
class TMarkerListModel;
class TMontage;
class TMontageToolBars;
class TTableView;
class TTimeFormatSupplier;

class TMontageMarkerControl : public QWidget, public IFocusedViewPlayer
{
  Q_OBJECT
public:
  explicit TMontageMarkerControl(QWidget* parent = nullptr, TTimeFormatSupplier* timeFormats = nullptr);
  ~TMontageMarkerControl() override;

  TMontage* Montage() const;
  TMarkerListModel* Model() const;
  TTableView* Table() const { return m_table; }
  TMontageToolBars& Bars() const { return *m_bars; }

  // Row 0's name cell becomes current when there is none; the table takes
  // the focus.
  void SetDefaultFocus();
  // Opens the name editor of the listed marker with the id.
  void StartRenamingMarker(qint32 id);

  QString _Play(QString hint, EPlayRangeOptions mode) override;
  QString _Play(QString hint) { return _Play(hint, EPlayRangeOptions()); }

public slots:
  // "Customize Command Bar...": the user chooses the bar's buttons.
  void _ActCustomizeMontageMarkerMenu(const TActionRegistry* registry);
  void _OnNewFocusedDocument(TDocument* previous, TDocument* current);
  // The montage's marker selection into the table.
  void _UpdatedSourceSelection();
  // The table's selection into the montage's markers.
  void _OnUpdatedSelectionModel();
  // The table's current marker is the one the nudge commands move.
  void _OnCurrentMarkerChange(const QModelIndex& index);
  void _RowHeaderClicked(int row);

protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Detach();
  void Attach(TMontage& montage);
  void ClickCell(const QModelIndex& index);

  TTableView* m_table;
  TMontageToolBars* m_bars;
  QPointer<TMontage> m_montage;
  // The top row of each montage's list, by the montage's unique id.
  QHash<QString, int> m_topRows;
  // Above 0 while the montage's selection is copied into the table.
  int m_syncDepth = 0;
};
