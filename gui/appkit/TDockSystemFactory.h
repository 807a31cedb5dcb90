#pragma once

#include <QByteArray>

#include <memory>

class QSplitter;
class QWidget;
class TAbstractTabPanel;
class TDockSpace;
class TTabGroup;
struct TContent;

// The window manager creates no window itself: these factories, installed by
// the main window, make the tool windows, the tab groups and the centre.

class ITabPanelFactory
{
public:
  virtual ~ITabPanelFactory() = default;
  // The panel for a content, or null. With a file content that is not there,
  // *notFound becomes true, so that a restored layout drops the tab.
  virtual TAbstractTabPanel* CreateTabPanel(const TContent& content, bool* notFound = nullptr) = 0;
};

class ITabGroupFactory
{
public:
  virtual ~ITabGroupFactory() = default;
  // A new tab group inside the dock space; the keys go to its constructor.
  virtual TTabGroup* CreateTabGroup(TDockSpace* space, const QByteArray& key1, const QByteArray& key2) = 0;
};

class ICenterFactory
{
public:
  virtual ~ICenterFactory() = default;
  virtual QWidget* CreateCenter() = 0;
};

// Plain tab groups, for docks that are not the edit area's.
class TTabGroupFactory : public ITabGroupFactory
{
public:
  TTabGroup* CreateTabGroup(TDockSpace* space, const QByteArray& key1, const QByteArray& key2) override;
};

// The splitters between tab groups.
class TDockSplitterFactory
{
public:
  virtual ~TDockSplitterFactory() = default;
  virtual QSplitter* CreateSplitter(Qt::Orientation orientation, QWidget* parent);
};

// The frame around a floating panel; ours is the dock widget's own.
class TPanelFrameFactory
{
public:
  virtual ~TPanelFrameFactory() = default;
};

// The five factories of a dock system, shared by whoever installs them.
struct TDockSystemFactory
{
  std::shared_ptr<TDockSplitterFactory> splitter;
  std::shared_ptr<ITabPanelFactory> tabPanel;
  std::shared_ptr<ITabGroupFactory> tabGroup;
  std::shared_ptr<TPanelFrameFactory> panelFrame;
  std::shared_ptr<ICenterFactory> center;
};
