#pragma once

#include "gui/appkit/TDockSystemFactory.h"

#include <QPointer>

class TAbstractEditArea;

// Gives the window manager the edit area's centre part when a layout puts
// the centre back.
class TEditAreaFactory : public ICenterFactory
{
public:
  explicit TEditAreaFactory(TAbstractEditArea* editArea);
  ~TEditAreaFactory() override;
  QWidget* CreateCenter() override;

private:
  QPointer<TAbstractEditArea> m_editArea;
};
