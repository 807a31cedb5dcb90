#pragma once

#include <QObject>
#include <QString>

class TRibbonPanel;

// Shows, as the panel's title, the tool tip of the panel's button under the
// mouse, and the panel's own title again when the mouse leaves. It lets
// every event through.
class TTipEvenFilter : public QObject
{
  Q_OBJECT
public:
  explicit TTipEvenFilter(TRibbonPanel* panel);
  ~TTipEvenFilter() override;

  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  TRibbonPanel* m_panel;
  QString m_savedTitle;
};
