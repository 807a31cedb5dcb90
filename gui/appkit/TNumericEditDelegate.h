#pragma once

#include <QAbstractItemView>
#include <QPointer>
#include <QStyledItemDelegate>

class TNumericEditControl;

// Edits numbers of an item view in place with a numeric edit control. The
// value is the item's edit role; the roles 261 and 262, when the model
// answers them, are the editor's minimum and maximum. Subclasses build
// their own control in CreateEditor.
class TNumericEditDelegate : public QStyledItemDelegate
{
  Q_OBJECT
public:
  static constexpr int kEditorMinimumRole = 261;
  static constexpr int kEditorMaximumRole = 262;

  explicit TNumericEditDelegate(QAbstractItemView* view, QObject* parent = nullptr);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

  QAbstractItemView* ItemView() const { return m_view; }

protected:
  // A new control for the item; the base then gives it the look of an
  // editor and connects it to the index.
  virtual TNumericEditControl* CreateEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const;
  // Left-aligned text, the view's palette, sub-fields shown at all times.
  void ApplyEditorLook(TNumericEditControl* editor) const;
  QWidget* ConnectEditor(TNumericEditControl* editor, const QModelIndex& index) const;

private:
  QPointer<QAbstractItemView> m_view;
};
