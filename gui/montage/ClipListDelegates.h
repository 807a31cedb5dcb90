#pragma once

// The editors of the CD window's cells that need more than text: the gain,
// which the clip follows while the user turns it, and the ISRC, typed into
// its mask of two letters, three letters or digits, two and five digits.

#include <QStyledItemDelegate>

class TClipListModel;

class TClipGainDelegate : public QStyledItemDelegate
{
  Q_OBJECT
public:
  TClipGainDelegate(TClipListModel& model, QObject* parent);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

private:
  TClipListModel& m_model;
};

class TIsrcDelegate : public QStyledItemDelegate
{
  Q_OBJECT
public:
  static constexpr const char* kInputMask = ">AA-NNN-99-99999;_";
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
};
