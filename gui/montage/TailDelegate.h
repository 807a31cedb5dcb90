#pragma once

#include <QStyledItemDelegate>

// The tail of an effect slot, typed in seconds within the bounds the model
// gives (0 to 30 seconds); the model stores frames.
class TTailDelegate : public QStyledItemDelegate
{
  Q_OBJECT
public:
  TTailDelegate(int sampleRate, QObject* parent);
  void SetSampleRate(int sampleRate) { m_rate = sampleRate; }

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
  // Before a montage is shown, any rate keeps the editor usable.
  double Rate() const { return m_rate > 0 ? m_rate : 44100.0; }
  int m_rate;
};
