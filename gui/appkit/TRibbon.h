#pragma once

#include "gui/appkit/TActionRegistry.h"

#include <QByteArray>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QTabBar;
class QToolBar;
class TMenu;
class TRibbonMainButton;
class TRibbonSection;
class TTaggedInputStream;
class TTaggedOutputStream;

// The ribbon above the documents: a row with the main button, one tab per
// shown section and the quick-access bar (the command bar), and below it the
// current section with its panels. Sections are added by name and carry the
// title, icon and activation command of their tab; several sections may share
// a title, and only the shown ones get a tab, in the order they were added.
// A minimised ribbon shows the tab row only.
//
// The saved state is a tagged stream kept in one file: builders read it
// through CreateConfigInputStream, and the write-state tasks registered by
// key write their sections into it when the ribbon saves. The ribbon keeps
// the command bar's position there itself.
// Whether a disabled section may still be brought to the front.
using BForce = bool;

class TRibbon : public QWidget
{
  Q_OBJECT
public:
  // Section types: a content section, or the disabled placeholder of a tab.
  enum ERibbonSectionType
  {
    kContentSection = 0,
    kPlaceholderSection = 1,
  };
  // Where the command bar sits.
  enum EQuickAccessPosition
  {
    kQuickAccessTopRight = 0,
    kQuickAccessBottomLeft = 1,
    kQuickAccessTopLeft = 2,
  };

  explicit TRibbon(QWidget* parent = nullptr);
  ~TRibbon() override;

  // The registry whose commands the panels' buttons stand for.
  void SetActionRegistry(TActionRegistry* registry) { m_registry = registry; }
  TActionRegistry* ActionRegistry() const { return m_registry; }

  TRibbonMainButton* AddMainButton(const QIcon& icon, const QString& text);
  TRibbonMainButton* MainButton() const { return m_mainButton; }

  TRibbonSection* AddSection(const QByteArray& name, const QIcon& icon, const QString& title,
                             const QByteArray& activationCommand, ERibbonSectionType type);
  // A section of a class of its own, made for this ribbon: the ribbon takes it.
  TRibbonSection* AddSection(TRibbonSection* section);
  // Sections added from now on go before this one (null: after the last),
  // so that a tab built later keeps its place in the row.
  void SetInsertionPoint(const TRibbonSection* before) { m_insertBefore = before; }
  const TRibbonSection* InsertionPoint() const { return m_insertBefore; }
  // Takes the section and its page away.
  void RemoveSection(TRibbonSection* section);
  int SectionCount() const { return int(m_sections.size()); }
  TRibbonSection* SectionAt(int index) const;
  // Negative when the section is not in this ribbon.
  int IndexOfSection(const TRibbonSection* section) const;
  int CurrentSectionIndex() const;
  TRibbonSection* CurrentSection() const;
  bool IsCurrentSection(const TRibbonSection* section) const;
  // Brings a shown section to the front; a disabled one only when forced.
  // False when the section cannot come to the front.
  bool SetCurrentSection(int index, BForce force);
  // Brings the first shown, enabled section of that title to the front.
  bool ActivateNamedSection(const QString& title, bool userAction);
  // Keeps the current section when it is shown and enabled, else takes the
  // first such section, else the first shown one, else none.
  void EnsureValidActiveSection();
  // The shown sections in tab order.
  QList<TRibbonSection*> TabSections() const { return m_tabSections; }
  QTabBar* TabBar() const { return m_tabBar; }

  // Auto-hidden tabs: placeholders get no tab.
  bool AutoHideTabs() const { return m_autoHideTabs; }
  void SetAutoHideTabs(bool autoHide);
  bool IsMinimized() const { return m_minimized; }
  void SetMinimized(bool minimized);

  // The command bar.
  int QuickAccessBarPosition() const { return m_quickPosition; }
  QToolBar* QuickAccessBar() const { return m_quickBar; }
  void ShowQuickAccessBar(bool show);

  // While skipped, or while an update runs, the tab row is rebuilt only once at the end.
  void SetSkipLayout(bool skip);
  void BeginUpdate();
  void EndUpdate();

  // The saved state.
  // Reads the state saved in the file; a missing or unreadable file gives an empty state.
  void SetStateFile(const QString& fileName);
  const QString& StateFile() const { return m_stateFile; }
  // The saved state as read when the ribbon was built; empty when there is none.
  std::unique_ptr<TTaggedInputStream> CreateConfigInputStream() const;
  // The task writes into the section named by the key.
  void RegisterWriteStateTask(const QByteArray& key, std::function<void(TTaggedOutputStream&)> task);
  QByteArray StateToBytes() const;
  // Writes the state file (atomically); false when it could not be written.
  bool SaveState() const;

  void SetLogoPixmap(const QPixmap& pixmap, int margin, bool enabled);
  const QPixmap& LogoPixmap() const { return m_logo; }

  // Where the backstage view begins: below the tab row (ribbon coordinates).
  virtual int BackstageViewTopPos() const;
  // The positions the ribbon's context menu offers.
  virtual void FillBarPositionMenu(TMenu* menu) {}
  // The band of the tab row (ribbon coordinates).
  int TabRowTop() const;
  int TabRowBottom() const;

public slots:
  void _SetQuickAccessBarPos(int position);

signals:
  void SignalMinimizeChanged(bool minimized);
  void SignalCurrentSectionChanged(TRibbonSection* section);

protected:
  // The section to bring to the front in place of the one asked for (null:
  // none); a ribbon that builds sections when first needed builds it here.
  virtual TRibbonSection* SectionToShow(TRibbonSection* section) { return section; }
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  friend class TRibbonSection;
  // A section was shown, hidden, enabled or disabled.
  void SectionStateChanged();
  void RebuildTabs();
  void WriteState(TTaggedOutputStream& stream) const;
  void PlaceQuickAccessBar();
  void ShowCurrentPage();
  void _TabClicked(int tabIndex);

  QPointer<TActionRegistry> m_registry;
  TRibbonMainButton* m_mainButton = nullptr;
  QHBoxLayout* m_topRow = nullptr;
  QWidget* m_topRowWidget = nullptr;
  QHBoxLayout* m_bottomRow = nullptr;
  QTabBar* m_tabBar = nullptr;
  QStackedWidget* m_stack = nullptr;
  QWidget* m_emptyPage = nullptr;
  QToolBar* m_quickBar = nullptr;
  std::vector<TRibbonSection*> m_sections;
  const TRibbonSection* m_insertBefore = nullptr;
  std::map<const TRibbonSection*, QWidget*> m_pages;
  QList<TRibbonSection*> m_tabSections;
  QPointer<TRibbonSection> m_current;
  bool m_autoHideTabs = false; // starts as the user last chose (WorkspaceOptions)
  bool m_minimized = false;
  int m_quickPosition = kQuickAccessTopRight;
  bool m_skipLayout = false;
  int m_updates = 0;
  bool m_tabsDirty = false;
  bool m_rebuilding = false;
  QString m_stateFile;
  QByteArray m_loadedState;
  std::vector<std::pair<QByteArray, std::function<void(TTaggedOutputStream&)>>> m_writeTasks;
  QPixmap m_logo;
  QLabel* m_logoLabel = nullptr;
};
