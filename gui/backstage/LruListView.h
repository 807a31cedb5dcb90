#pragma once
// How a list of recent files shows its model, shared by the Open page and
// the recent-files dialog: rows selected whole and several at a time, the
// marks following the selection, sorting by a click on a column header
// (newest first to begin with), a search field that filters the names.
#include "framework/appkit/TFileHistorian.h"

#include <QItemSelection>
#include <QList>

class QHeaderView;
class QItemSelectionModel;
class QLineEdit;
class QTableView;
class TLruItemModel;

// Puts the model into the view with a header of the view's own, sorted by
// date, newest first; the search field filters the shown names. Answers the
// header.
QHeaderView* SetUpLruList(QTableView* view, TLruItemModel* model, QLineEdit* searchField);

// The marks of the rows follow a change of the view's selection.
void MarkSelection(QTableView* view, const QItemSelection& selected, const QItemSelection& deselected);

// Whether the selection may be opened: any selection when the document type
// opens several files at once, otherwise one block of neighbouring rows.
bool CanOpenLruSelection(const QItemSelectionModel* selection, const TLruItemModel* model);

// The files of the marked rows, in the order shown.
QList<TFileName> MarkedLruFiles(const TLruItemModel* model);
