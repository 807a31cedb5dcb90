#pragma once

#include "gui/appkit/TDockSpace.h"

#include <QByteArray>
#include <QDockWidget>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QUuid>

class TAbstractTabPanel;

// A site's stored layout: the tagged block that CaptureLayout writes.
using TDockSiteLayout = QByteArray;
using BRestoreFileContent = bool;

// A window area that docks tool windows around a dock space: the main
// window's top-level one, or a file group's in the edit area. Built on a
// nested QMainWindow: each tool window gets its own dock widget, which may be
// docked on a side, tabbed with others or floating.
class TDockSite : public QMainWindow
{
  Q_OBJECT
public:
  explicit TDockSite(QWidget* parent = nullptr);
  ~TDockSite() override;

  TDockSpace* DockSpace() const { return m_space; }

  // Categories of tool windows this site takes; the flag says whether control windows take them too.
  void AddCompatibleDockableCategory(const QByteArray& category, bool forControlWindows);
  QList<QByteArray> CompatibleCategories() const { return m_categories; }
  bool IsCompatibleForControlWindows(const QByteArray& category) const
  {
    return m_forControlWindows.value(category, false);
  }

  // The file group this site belongs to; null for the main window's.
  void SetFileGroupKey(const QUuid& key) { m_fileGroupKey = key; }
  const QUuid& FileGroupKey() const { return m_fileGroupKey; }

  // Shows the panel in its dock widget (made on first use, docked on the area).
  QDockWidget* ShowPanel(TAbstractTabPanel* panel, Qt::DockWidgetArea area = Qt::RightDockWidgetArea);
  void ClosePanel(const QByteArray& name);
  void CloseAllPanels();
  QDockWidget* DockWidgetOf(const QByteArray& name) const { return m_docks.value(name); }
  QList<QByteArray> PanelNames() const;

  // Placements the window manager reports: docked on a side, floating.
  enum EPlacement
  {
    kNoPlacement = 0,
    kDocked = 1,
    kFloating = 3
  };
  // Visibility: 0 not in this site, 1 closed, 2 open but behind another tab, 3 open and in view.
  int VisibilityStatus(const QByteArray& name, int* placement = nullptr) const;

  // The site's layout: its tool windows (name, open, floating, side), the
  // arrangement of their docks and the dock space's layout.
  QByteArray CaptureLayout() const;
  // False (and nothing changed) for damaged bytes. Tool windows are fetched
  // by name through the window manager; names it cannot make are left out.
  // Without the file content the tab groups come back empty, under new ids
  // (and without tool windows, which the edit area's sites never hold).
  bool RestoreLayout(const TDockSiteLayout& bytes, BRestoreFileContent restoreFileContent = true,
                     BBlockTabSignals blockTabSignals = false);
  // The keys of the tab groups in a stored site layout, in layout order; empty for damaged bytes.
  static QList<TDockSpace::TTabGroupKeys> TabGroupKeysInLayout(const QByteArray& bytes);
  // A stored site layout that opens the tool windows on their sides (or
  // floating) around the site's centre; every other tool window closes.
  struct TPanelPlacement
  {
    QByteArray name;
    Qt::DockWidgetArea area = Qt::RightDockWidgetArea;
    bool floating = false;
  };
  static QByteArray LayoutOfPanels(const QList<TPanelPlacement>& panels);

  // The widest minimum a docked tool window keeps (0: its own): the room the
  // site's centre leaves on a screen, shared by the sides. Set from the
  // screen, never from the site's own width, so that a wide layout cannot
  // hold the window wide once it is gone.
  void LimitDockedPanelMinimumWidth(int widest);

private:
  QDockWidget* EnsureDock(TAbstractTabPanel* panel, Qt::DockWidgetArea area);

  TDockSpace* m_space;
  QList<QByteArray> m_categories;
  QHash<QByteArray, bool> m_forControlWindows;
  QUuid m_fileGroupKey;
  QHash<QByteArray, QPointer<QDockWidget>> m_docks;
  QList<QByteArray> m_order;
  bool m_restoringLayout = false;
  int m_panelWidthLimit = 0;
};
