#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

// Edits the text of an item view's cell in place with a one-line editor
// without a frame, so the cell keeps its look while the user types.
class TLineEditItemDelegate : public QStyledItemDelegate
{
  Q_OBJECT
public:
  explicit TLineEditItemDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

signals:
  // Asks the owner for the object name of the editor of a cell (scripts and
  // stored control settings find it by that name); an empty name leaves it
  // unnamed.
  void SignalWantObjectName(QAbstractItemView* view, const QModelIndex& index, QString& objectName) const;
};
