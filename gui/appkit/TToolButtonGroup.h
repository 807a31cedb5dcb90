#pragma once

#include <QWidget>

class QAbstractButton;
class QHBoxLayout;

// Lays small buttons of a status bar or tool area out side by side, with
// no gaps unless asked for.
class TToolButtonGroup : public QWidget
{
  Q_OBJECT
public:
  explicit TToolButtonGroup(QWidget* parent = nullptr);

  void AddButton(QAbstractButton* button);
  void AddSpacing(int pixels);
  int ButtonCount() const { return m_buttons; }

private:
  QHBoxLayout* m_layout;
  int m_buttons = 0;
};
