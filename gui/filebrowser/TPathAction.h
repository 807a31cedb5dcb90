#pragma once

#include <QAction>

// One folder of a path tool button's menu.
class TPathAction : public QAction
{
  Q_OBJECT
  Q_PROPERTY(int m_index MEMBER m_index)
  Q_PROPERTY(bool m_boldText READ IsBold WRITE SetBold)
public:
  TPathAction(const QString& path, QObject* parent) : QAction(path, parent) {}

  // The entry's position in the button's paths; -1 until set.
  int Index() const { return m_index; }
  void SetIndex(int index) { m_index = index; }
  bool IsBold() const { return m_boldText; }
  void SetBold(bool bold);

private:
  int m_index = -1;
  bool m_boldText = false;
};
