#pragma once

#include "gui/appkit/TAbstractTabPanel.h"

#include <QPointer>
#include <QUuid>

class TView;

// The tab of a file item in a file tab group: it holds the item's view.
class TFileTabPanel : public TAbstractTabPanel
{
  Q_OBJECT
public:
  TFileTabPanel(const QUuid& fileItem, TView* view, QWidget* parent = nullptr);
  ~TFileTabPanel() override;

  QUuid FileItemKey() const { return QUuid(PanelName()); }
  TView* View() const { return m_view; }
  QString Title() const override;
  // The view's icon: audio views show a speaker while their document plays.
  QIcon TabIcon() const override;
  void SetDefaultFocus() override;

private:
  QPointer<TView> m_view;
};
