#pragma once

#include "framework/appkit/TContent.h"
#include <QIcon>

#include <QWidget>

// A widget that lives in a tab of a tab group: a tool window, or a file tab
// of the edit area. Its content names it; the window manager finds it by
// that name when a layout is restored.
class TAbstractTabPanel : public QWidget
{
  Q_OBJECT
public:
  explicit TAbstractTabPanel(const TContent& content, QWidget* parent = nullptr);
  ~TAbstractTabPanel() override;

  const TContent& Content() const { return m_content; }
  const QByteArray& PanelName() const { return m_content.name; }
  // Its title, with the colour marks of a styled title (StyledTitles.h).
  virtual QString Title() const;
  // The title as its tab and its frame show it: the words alone.
  QString ShownTitle() const;
  // The icon of its tab (none by default).
  virtual QIcon TabIcon() const { return QIcon(); }
  // Gives the keyboard focus to the panel's main control.
  virtual void SetDefaultFocus();
  // The panel's own state (columns, splitters, choices) kept with a window
  // layout; a damaged or foreign block must leave the panel as it is.
  virtual QByteArray CaptureState() const { return {}; }
  virtual void RestoreState(const QByteArray& state) {}

signals:
  // Title() or TabIcon() give another answer; the tab group shows it.
  void SignalTitleChanged();

private:
  TContent m_content;
};

// A tool window: a tab panel that the window manager docks, floats and
// closes by name.
class TToolPanel : public TAbstractTabPanel
{
  Q_OBJECT
public:
  using TAbstractTabPanel::TAbstractTabPanel;
  // The size it asks for when it first appears in a layout.
  virtual QSize SmartSizeHint() const { return sizeHint(); }
  // The side it docks on when first shown outside a layout: a wide table
  // goes below the documents, where it has their width.
  virtual Qt::DockWidgetArea FirstDockArea() const { return Qt::RightDockWidgetArea; }
  // Whether the panel's menu bar and command bar stay out of sight; a
  // panel that has them shows them otherwise.
  virtual bool AreCommandsHidden() const { return false; }
  // The orientation of a panel whose contents turn (a meter): 0 the long
  // axis left to right, 1 bottom to top, 2 a panel that does not turn.
  virtual int GetOrientation() const { return 2; }
  virtual void ApplyOrientation(int) {}
  // The contents take the orientation the panel's shape suggests; the dock
  // site asks for it whenever the user moves the panel to another place.
  virtual void AutoOrientation() {}
};
