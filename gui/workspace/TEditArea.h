#pragma once

#include "framework/appkit/EDockSpaceLayoutPreset.h"
#include "framework/appkit/TFilePlacement.h"
#include "gui/appkit/TAbstractEditArea.h"
#include "gui/appkit/TDockSite.h"
#include "gui/appkit/TDropHandler.h"
#include "gui/workspace/TViewHistory.h"

#include <QList>
#include <QMimeData>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QUuid>

#include <memory>

class QGridLayout;
class QStackedWidget;
class QScreen;
class QWindow;
class TAbstractRibbon;
class TAbstractTransportBar;
class TDocument;
class TProjectTabBar;
class TFileTabGroup;
class TActionRegistry;
class IWorkspaceBackstage;
class TTabGroup;
struct TFileGroup;

using BReset = bool;
using BMaximized = bool;

// The centre of the main window: the ribbon, the documents and the
// transport bar in one column. The documents are one dock site per file
// group that has been shown, of which only the active group's is visible.
// It tracks the focused tab group and document, and runs the fixed sequence
// that reconfigures the window whenever another document gets the focus.
class TEditArea : public TAbstractEditArea
{
  Q_OBJECT
public:
  // The main workspace makes its own and hands it on.
  explicit TEditArea(QWidget* parent = nullptr);
  ~TEditArea() override;

  // The main window whose registry and title follow the focused document.
  void SetMainWindow(QWidget* window, TActionRegistry* registry);
  // The backstage view that follows the focus and opens the command bar's
  // pages (not owned; null: none, as without a main window).
  void SetBackstage(IWorkspaceBackstage* backstage) { m_backstage = backstage; }
  IWorkspaceBackstage& Backstage() const;
  // Builds ribbon, documents and transport bar; once.
  void Setup();

  TAbstractRibbon* Ribbon() const { return m_ribbon; }
  TAbstractTransportBar* TransportBar() const { return m_transportBar; }
  QStackedWidget* DockSiteStack() const { return m_stack; }
  TProjectTabBar* ProjectTabBar() const { return m_projectTabBar; }
  TDockSite* CurrentDockSite() const { return m_visibleSite; }
  int CurrentDocType() const { return m_docType; }
  // The hidden holder new views are made in before they move into their tabs.
  QWidget* ViewHost() const { return m_viewHost; }
  // Whether a view made in the holder goes to a file group whose dock space
  // has several tab groups.
  bool IsHostingForCrowdedDockSpace(QWidget* parent) const;

  // The minimum size for a screen's available size.
  static QSize MinimumSizeForScreen(const QSize& available);
  // Takes the minimum of the screen the window is on (followed from the
  // first show on, as the window moves or the screen changes), and leaves
  // the tool windows docked around it the rest of the screen's width.
  void FitMinimumToScreen(const QSize& available);
  void SetTransportBarPosition(int code);
  static int TransportBarPosition();

  // The activation sequence, once per change of the focused document.
  void OnActivatedFileItem(const QUuid& fileItemKey, bool takeFocus);
  TFileTabGroup* ActiveTabGroup() const;
  bool SetActiveTabGroup(TFileTabGroup* group, bool force);

  // The ribbon's logo: the focused document type's factory icon at 48 pixels.
  void SetLogoPixmap();
  // The current type's factory icon and styled title (else display name); the name is left alone without one.
  QIcon DocTypeIconAndName(QString* name) const;
  // The band of the ribbon's tabs, below the transport bar when that is on top.
  QRect TabBandRect() const;

  // The playing mark: the tab of the document that plays shows it.
  void OnPlayStopChange(bool rearrangeContext);
  void RefreshTabOfDocument(TDocument* document);
  // Every tab's title, after files came or went.
  void RefreshFileTabTitles();
  // The file items whose tabs the first group with a current tab has chosen.
  QSet<QUuid> FirstTabSelection() const;
  void ResetCheckedFileItemsExcept(TFileTabGroup* keep) override;

  void RememberView(TView* view);
  QList<QPointer<TView>> ViewHistory();
  TView* PreviousView(const TView* current) const;

  // File groups and their dock sites.
  TDockSite* CreateDockSite();
  TDockSite* FindDockSite(const QUuid& fileGroupKey, int* index = nullptr) const;
  TDockSite* FindOrCreateDockSite(TFileGroup* group);
  // Shows the active file group's site. Its layout is restored the first
  // time, for a new site, or when reset: the given one without its files,
  // else the group's stored one.
  void InstantiateActiveProjectTabGroups(const TDockSiteLayout* layout, const QUuid& fileItemKey,
                                         BReset reset);
  QList<TTabGroup*> BuildPresetLayout(EDockSpaceLayoutPreset preset);
  QList<TTabGroup*> BuildPresetLayoutIn(TDockSpace* space, EDockSpaceLayoutPreset preset);
  // The most tab groups a file group can be split into.
  static constexpr int kMaxTabGroups = 4;
  static int MaxTabGroups() { return kMaxTabGroups; }
  TFileTabGroup* FindTabGroupOfFileItem(const QUuid& key) const;
  // Moves the view of a document dragged from a tab (its file group and tab
  // group) to the target placement; nothing within one tab group.
  void MoveViewToPlacement(const TFilePlacement& source, const QUuid& documentId,
                           const TFilePlacement& target);

  // The tab group to host a new document of a type: the id of the best group
  // of one dock site, or of every site and stored layout by precedence level
  // (the key of its file group goes out). Empty when none.
  QByteArray BestTabGroupIdInSite(TDockSite* site, int docType, bool force) const;
  QByteArray FindTabGroupToHostDocument(int docType, bool force, QUuid* fileGroupKey) const;
  void RemoveTabGroupIfEmpty(TFileTabGroup* group);
  void InsertMissingFileItems();
  // The visible dock space's layout as the tagged block "Center"; empty on failure.
  QByteArray ContentState() const;
  bool RestoreContentState(const QByteArray& block);

  // TAbstractEditArea
  TAbstractTabPanel* FindTabPanel(const QByteArray& name) const override;
  TDockSpace* ActiveDockSpace() const override;
  QMenu* CreateTabGroupMenu(TFileTabGroup* group) override;
  QMenu* CreateFileTypePrecedenceMenu(TFileTabGroup* group) override;
  void UpdatePrecedenceUi(TFileTabGroup* group) override;
  QSize sizeHint() const override { return {2000, 2000}; }
  QSize minimumSizeHint() const override;

signals:
  void SignalNewFocusedDocument(TDocument* oldActiveDoc, TDocument* doc);

public slots:
  // Run by the precedence entries of a file tab group (the entry's parent).
  void _SetTabGroupAffinity();
  void _SelectedFileTab(int index) override;
  void _ActivatedFileItem(const QUuid& newFileItemKey, bool takeFocus);
  void _InsertedFileItem(const QUuid& key, const TFilePlacement& placement, bool setAsCurrentTab);
  void _ClosedProjectItem(const QUuid& key);
  void _SaveLayout();
  void _SaveLayoutOf(TFileGroup* group);
  void _SplitHorizontally(TFileTabGroup* reference);
  void _SplitVertically(TFileTabGroup* reference);
  // The forms sent by an entry of a tab group's menu split that group.
  void _SplitHorizontally();
  void _SplitVertically();
  // Shows the sending entry's tab group alone, or all again; true when alone.
  BMaximized _MaximizeFileTabGroup();
  // Splitting is offered below the limit of tab groups, maximising with two or more.
  void _AboutToShowTabGroupMenu();
  void _FocusChanged(QWidget* old, QWidget* now);
  // The second pass of a drop, queued by the first.
  void _PostedDropEvent(ShMimeData mimeData);
  void _BeforeClosingProjectItems(QUuid fileGroupKey) {}
  // The command bar's backstage entries.
  void _OpenBackstageNewPage();
  void _OpenBackstageOpenPage();
  void _QuickSaveAs();
  // A new file group with the tab groups of a preset, made the active one.
  void _NewAsActiveFileGroup() { NewFileGroup(kLayoutPresetAsActiveFileGroup); }
  void _NewSingleTabGroup() { NewFileGroup(kLayoutPresetSingleTabGroup); }
  void _NewTwoTabGroupsHorz() { NewFileGroup(kLayoutPresetTwoTabGroupsHorz); }
  void _NewTwoTabGroupsVert() { NewFileGroup(kLayoutPresetTwoTabGroupsVert); }
  void _NewThreeTabGroupsHorz() { NewFileGroup(kLayoutPresetThreeTabGroupsHorz); }
  void _NewThreeTabGroupsVert() { NewFileGroup(kLayoutPresetThreeTabGroupsVert); }
  void _NewThreeTabGroupsExt() { NewFileGroup(kLayoutPresetThreeTabGroupsExt); }

protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  void FollowScreen(QScreen* screen);
  void FollowScreenGeometry(const QRect& available);
  void SetupCommandBar();
  static bool ToggleMaximizedGroupOf(QObject* action);
  void EchoCurrentTabToProject(TFileTabGroup* group);
  void NewFileGroup(EDockSpaceLayoutPreset preset);
  QByteArray FindTabGroupAtPrecedence(int docType, bool force, QUuid* fileGroupKey, int level) const;
  void Split(TFileTabGroup* reference, Qt::Orientation orientation);
  void StampFileGroupKey();

  TDockSite* m_visibleSite = nullptr;
  QStackedWidget* m_stack = nullptr;
  QWidget* m_documents = nullptr; // the file-group tab bar over the stack
  TProjectTabBar* m_projectTabBar = nullptr;
  TAbstractRibbon* m_ribbon = nullptr;
  QGridLayout* m_grid = nullptr;
  TAbstractTransportBar* m_transportBar = nullptr;
  int m_docType = 0;
  QPointer<QWidget> m_mainWindow;
  QPointer<TActionRegistry> m_registry;
  IWorkspaceBackstage* m_backstage = nullptr;
  QPointer<TFileTabGroup> m_activeTabGroup;
  TViewHistory m_history;
  bool m_instantiated = false;
  bool m_refresh = true;
  bool m_rearranging = false;
  QSize m_minimumSize{-1, -1};
  QPointer<QWindow> m_screenWatched;
  QPointer<QScreen> m_followedScreen;
  QWidget* m_viewHost = nullptr;
  QUuid m_hostedFileGroup; // the file group of the view last made in the holder
  QPointer<TDocument> m_played;
  // The drop being handled in its second pass, and what it was at the first.
  bool m_secondPassDrop = false;
  struct TPendingDrop
  {
    QPointF position;
    Qt::DropActions actions;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
  } m_pendingDrop;
};
