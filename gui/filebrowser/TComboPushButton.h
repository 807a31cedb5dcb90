#pragma once

#include <QToolButton>

class QStandardItem;

// A document-type button on a row of the name filter combo's popup: clicking
// it switches the whole browser to that type.
class TComboPushButton : public QToolButton
{
  Q_OBJECT
  Q_PROPERTY(uint m_filter MEMBER m_filter)
public:
  // Takes the item's text (leaving the item's own text empty, the button
  // shows it) and its name-filter flag.
  TComboPushButton(QWidget* parent, QStandardItem* item);

  unsigned Filter() const { return m_filter; }

signals:
  void SignalClicked(uint nameFilterFlag);

private slots:
  void _Clicked();

protected:
  void changeEvent(QEvent* event) override;

private:
  // Text colour and icon, again after every style change.
  void ApplyLook();

  uint m_filter = 0;
};
