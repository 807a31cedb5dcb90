#pragma once

#include "gui/pluginwindow/IMontageChainAnswers.h"
#include "gui/pluginwindow/IPluginWindowNeighbours.h"
#include "gui/pluginwindow/TLabelBox.h"
#include "gui/pluginwindow/TPluginEditorHost.h"
#include "gui/pluginwindow/TPluginViewWidget.h"
#include "model/audio/TPluginRef.h"

#include <QByteArray>
#include <QColor>
#include <QIcon>
#include <QMainWindow>
#include <QPointer>
#include <QScrollArea>
#include <QSize>
#include <QString>
#include <QToolBar>
#include <QVariant>

class QAction;
class QLabel;
class QToolButton;
class TPlugin;
class TPluginSelectionBar;
class TPluginWindowHelp;
class TTitleBarAsCommandBar;
class TTitleLabel;

// The heights a window had before it folded to its title bar, which it
// gets back when it unfolds.
struct TFoldedHeights
{
  int height = 0;
  int maximum = QWIDGETSIZE_MAX;
  int minimum = 0;

  void Remember(const QWidget& window);
  void Restore(QWidget& window) const;
};

// The floating window that shows the editor of a hosted plug-in, in one of
// four contexts: the master section, a clip's, a track's or the montage
// output's effect chain. An editor host creates (or reuses) it and puts its
// view in; the window follows the view's size, passes keyboard, mouse,
// paint and change events on to the host, and decides on closing whether it
// is hidden, kept as an empty frame or deleted. Main thread.
class TPluginWindow : public QMainWindow
{
  Q_OBJECT

public:
  static constexpr int kEmptyFrameSize = 50;

  TPluginWindow(QWidget* parent, int context, QObject* montage, void* masterSection);
  ~TPluginWindow() override;

  // Puts a host (or none) in; false when the host it replaces refused to go.
  bool SetPluginUi(TPlugin* plugin, TPluginEditorHost* host, int context, int chainId, int slotToSelect);
  void SetupBars(const TPluginRef& ref, int slotToSelect);
  // The bar of slot tabs at the top of a chain window, connected to the
  // window (and in the master section to its slot reordering).
  void CreateSelectionBar(int context);
  // Makes the central widget for the host's resize mode.
  void CreateViewWidget(int resizeMode, QSize* size, int context, void* nativeView, bool embedNative);
  // Fits the window to the plug-in view.
  void PluginViewResized(QSize viewSize, bool unfoldFirst, bool reusedWindow);
  // Limits the window to the size the editor accepts for its view.
  void MoveResize(QSize requestedViewSize);
  // The two steps by which an editor host leaves the window.
  void OnEditorLeaving(bool saveState);
  void OnEditorRemoved(bool mayDelete, bool mustDelete);

  void PlaceWindow(const QByteArray& geometry, bool folded);
  QByteArray GetPlacement(bool* folded) const;
  QByteArray GetGeometry();
  void SetPresetBoxText(const QString& name);
  QString GetPresetBoxText() const { return m_presetBoxText; }
  TLabelBox* GetPresetBox() const { return m_presetBox.data(); }
  void SetTitle(const QString& title);
  void UpdateMontageTitle(bool withoutPlugin);
  static void UpdateMasterSectionTitle(TPlugin* plugin, int slot);

  int GetContext() const { return m_context; }
  int GetChainId() const { return m_chainId; }
  int GetSlotKind() const { return m_slotKind; }
  TPlugin* GetCurrentPlugin() const { return m_currentPlugin; }
  TPluginEditorHost* GetPluginUi() const { return m_host.data(); }
  TPluginViewWidget* GetPluginView() const { return m_pluginView.data(); }
  QScrollArea* GetScrollArea() const { return m_scrollArea.data(); }
  void* GetMasterSection() const { return m_masterSection; }
  QObject* GetMontage() const { return m_montage.data(); }
  bool HasSelectionBar() const { return m_selectionBar != nullptr; }
  TPluginSelectionBar* GetSelectionBar() const { return m_selectionBar; }
  QToolBar* GetCommandBar() const { return m_commandBar.data(); }
  bool IsReorderingSlots() const { return m_reorderingSlots; }
  bool IsClosing() const { return m_closing; }
  bool IsFolded() const { return m_folded; }
  TTitleBarAsCommandBar* GetTitleBar() const { return m_titleBar; }
  QString GetTitleLabelText() const;
  // Folds the window to its title bar, or unfolds it.
  void ToggleShading();
  void Unshade();
  // Unfolds at once (the editor asked for a new size).
  void ForceUnfold();
  // Keeps the title bar within the available part of the screen.
  void KeepTopOnScreen();
  // Docks the command bar where "pgCommandBarPos" says.
  void RedockCommandBar(bool force);

  // The command bar with the slot commands, rebuilt only when the plug-in
  // type class or the slot kind changes.
  void BuildCommandBar(const TPluginRef& ref, int context, bool movable, int slotKind);
  // The plug-in menu of a slot (row -1: the current one).
  void ShowSlotMenu(const QRect& globalRect, int row, bool addPlugin);
  // Master section: the tab of a slot, and whether it is current.
  void SelectSlotTab(const QVariant& slot);
  bool IsSlotTabCurrent(const QVariant& slot) const;
  void RefreshTabs();
  // Shows the navigation commands the shown chain's kind offers.
  void UpdateNavigation();
  QAction* GetLockAction() const { return m_lockAction.data(); }
  QAction* GetNavigationAction(EChainNavigation command) const;
  // The effects model reports a changed on/off state of the shown slot.
  void ShowSlotActive(bool on);
  // Montage contexts: the current slot's plug-in state, and a state (with
  // its preset name) put into it; false without an editor or a slot.
  QByteArray GetPluginState() const;
  bool SetPluginState(const QByteArray& data, const QString& presetName);
  // The montage's current slot of the window's chain, or none.
  bool CurrentChainSlot(TChainSlot* slot, int* row) const;
  // Montage contexts, as the window stops being the active one: what the
  // user set in the current slot's editor goes into the slot when it
  // differs from what the slot keeps.
  void KeepEditedSlotState();
  // Montage contexts: the effects window shows the window's own chain when
  // it shows another one (the user works on this chain now).
  void FocusOwnChain();

  TPluginWindowHelp& Help() const { return *m_help; }

signals:
  void SignalUpdatedShading(bool folded);
  void SignalFocusedSlot2(int slot);
  // The empty frame's context menu asks for the plug-in menu (which the
  // plug-in menus' folder shows).
  void SignalPluginMenuRequested(const QPoint& globalPos);

public slots:
  void _PluginHasResizedItself(QSize size);
  void _AfterRemovingUiAndKeepingWindow();
  void _ClickPluginMenu2();
  void _AdjustSize();
  void _UpdateDecorations();
  void _SetShading(bool folded);
  void _ClickClose();
  void _ClickPluginMenu();
  void _AddPlugin();
  void _UpdateMainLayout();
  void _CheckCommandBarPos();
  void _ShowHideControls();
  void _Bypass(bool on);
  void _Solo(bool on);
  void _Render();
  void _Activate(bool checked);
  void _PluginPresetMenu(const QRect& buttonRect);
  void _UpdateCommandBarControls();
  void _SetCurrentTab(int slot);
  void _SelectedTab(int index);
  void _TabMoved(int from, int to);
  void _BeginReorderSlots();
  void _EndReorderSlots(bool orderWasChanged, int slotToSelect);
  void _LockedWindow(bool locked);

protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

private:
  int DecorationHeight() const;
  void TabMoveTick();
  void RefillMasterTabs(int startingSlot);
  void AddNavigationActions();
  void SetTitleIcon(const QString& name);
  int MinimumWidth() const;
  void ApplySize(const QSize& viewSize);

  QPointer<QScrollArea> m_scrollArea;
  QPointer<TPluginViewWidget> m_pluginView;
  int m_context;
  QByteArray m_savedGeometry;
  QString m_presetBoxText;
  int m_slotKind = 0;
  int m_pluginMenuDepth = 0;
  void* m_masterSection;
  QPointer<QObject> m_montage;
  TPlugin* m_currentPlugin = nullptr;
  int m_resizeLock = 0;
  bool m_folded = false;
  bool m_closing = false;
  bool m_inCloseEvent = false;
  QPointer<TPluginEditorHost> m_host;
  int m_chainId = 0;
  TTitleBarAsCommandBar* m_titleBar = nullptr;
  TPluginWindowHelp* m_help = nullptr; // a child of the window
  TTitleLabel* m_titleLabel = nullptr;
  QLabel* m_iconLabel = nullptr;
  QAction* m_closeAction = nullptr;
  QAction* m_foldAction = nullptr;
  QToolButton* m_pluginMenuButton = nullptr;
  TFoldedHeights m_heightsBeforeFolding;
  TPluginSelectionBar* m_selectionBar = nullptr;
  QPointer<QToolBar> m_commandBar;
  QPointer<TLabelBox> m_presetBox;
  int m_commandBarType = -1;
  int m_commandBarSlotKind = -1;
  QPointer<QAction> m_bypassAction;
  QPointer<QAction> m_soloAction;
  QPointer<QAction> m_renderAction;
  QPointer<QAction> m_powerAction;
  QPointer<QAction> m_sampleRateAction;
  QPointer<QAction> m_navigationActions[6];
  QPointer<QAction> m_lockAction;
  int m_redockDepth = 0;
  int m_moveClampTimer = 0;
  int m_tabMoveTimer = 0;
  int m_pendingMoveSlot = -1;
  int m_pendingMoveTab = -1;
  bool m_reorderingSlots = false;
  bool m_firstSelectionDone = false;
};
