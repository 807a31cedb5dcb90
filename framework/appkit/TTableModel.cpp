/*
 * Counts nested reset brackets so that one Qt model reset results, and announces refreshes of the
 * whole table outside such a bracket.
 */
#include "framework/appkit/TTableModel.h"

TTableModel::TTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void TTableModel::BeginResetModel()
{
  if (m_resetDepth++ == 0)
    beginResetModel();
}

void TTableModel::EndResetModel()
{
  if (m_resetDepth == 0)
    return; // an end without a begin
  if (--m_resetDepth == 0)
    endResetModel();
}

void TTableModel::NotifyAllDataChanged()
{
  const int rows = rowCount();
  const int columns = columnCount();
  // An empty table has no valid corner cells, and the end of a running reset makes the views read
  // everything again.
  if (rows > 0 && columns > 0 && !IsResetting())
    emit dataChanged(index(0, 0), index(rows - 1, columns - 1));
}

void TTableModel::_Reset()
{
  BeginResetModel();
  EndResetModel();
}

void TTableModel::_CurrentChanged(const QModelIndex&, const QModelIndex&) {}
