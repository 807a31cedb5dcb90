#pragma once

#include "gui/appkit/TAbstractTabPanel.h"
#include "gui/meters/TMenuCommandBarBuilder.h"

#include <QIcon>
#include <QList>
#include <QStringList>

class QAction;
class QGridLayout;
class TMeterPane;
class TTaggedInputStream;
class TTaggedOutputStream;

// A grid layout without margins or spacing, the layout of a tool window's
// central widget.
QGridLayout* CreateNoMarginGridLayout(QWidget* parent);

// The tool window of a meter: a dockable panel with a command bar of the
// meter's commands above its pane. It tells whenever it is shown or hidden,
// and keeps the pane's orientation with the window layout.
class TMeterFrame : public TToolPanel
{
  Q_OBJECT
public:
  TMeterFrame(const QByteArray& windowId, const QString& title, const QIcon& icon);

  QString Title() const override { return m_title; }
  QIcon TabIcon() const override { return m_icon; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // The pane's orientation under "ori", and the bar's hidden commands.
  QByteArray CaptureState() const override;
  void RestoreState(const QByteArray& state) override;
  // The frame's part of the window layout, inside the named section.
  void WriteLayoutState(TTaggedOutputStream& stream, const char* section) const;
  // False when the stream has no such section.
  bool ReadLayoutState(TTaggedInputStream& stream, const char* section);
  // The orientation operations of a tool window, on its pane.
  int GetOrientation() const override;
  void ApplyOrientation(int orientation) override;
  // The pane takes the orientation its shape suggests, from the event loop.
  void AutoOrientation() override;

  TMeterPane* Pane() const { return m_pane; }
  // Where a command of the frame is offered.
  using ECommandPlace = TMenuCommandBarBuilder::ECommandPlace;
  // The command of that name, with its text and tip, in the "Functions"
  // menu of the frame's menu bar and on its command bar, or in one of them.
  QAction* AddCommand(const char* name, const QString& text, const QString& tip,
                      ECommandPlace place = ECommandPlace::kMenuAndBar);
  // A separator in the "Functions" menu.
  void AddMenuSeparator();
  QAction* FindCommand(const char* name) const;
  // The commands of the command bar the user took off it, by name; kept
  // with the window layout.
  QStringList HiddenBarCommands() const { return m_builder.HiddenBarCommands(); }
  void SetHiddenBarCommands(const QStringList& names);
  // Lets the user choose the buttons of the command bar ("Command Bar
  // Buttons", a list of the bar's commands to tick).
  void CustomizeCommandBar();

signals:
  void SignalMeterVisibilityChange();

protected:
  // Builds the frame's body: the menu bar and the command bar of the
  // builder's commands in the top row, the pane below them.
  void SetupToolBar(TMenuCommandBarBuilder* builder, TMeterPane* pane);
  TMenuCommandBarBuilder& Builder() { return m_builder; }
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  QString m_title;
  QIcon m_icon;
  TMeterPane* m_pane = nullptr;
  TMenuCommandBarBuilder m_builder;
  QGridLayout* m_grid = nullptr;
};
