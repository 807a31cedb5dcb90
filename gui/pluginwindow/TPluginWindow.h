#pragma once

#include "engine/processing/TPluginRef.h"
#include "gui/pluginwindow/TPluginEditorHost.h"
#include "gui/pluginwindow/TPluginViewWidget.h"

#include <QByteArray>
#include <QColor>
#include <QMainWindow>
#include <QPointer>
#include <QScrollArea>
#include <QSize>
#include <QString>

class QAction;
class QLabel;
class QToolButton;
class TPlugin;
class TTitleBarAsCommandBar;
class TTitleLabel;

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
  // The tab strip of chain windows is not built yet: no window has one.
  bool HasSelectionBar() const { return false; }
  bool IsClosing() const { return m_closing; }
  bool IsFolded() const { return m_folded; }
  TTitleBarAsCommandBar* GetTitleBar() const { return m_titleBar; }
  QString GetTitleLabelText() const;
  // Folds the window to its title bar, or unfolds it.
  void ToggleShading();

  // The colours of the title bar, by role.
  static QColor FrameColour();
  static QColor ActiveTitleColour();
  static QColor InactiveTitleColour();
  static QColor TitleTextColour();
  // The window whose title bar was pressed last (for screen captures).
  static void SetLastClickedWindow(TPluginWindow* window);
  static TPluginWindow* GetLastClickedWindow();

  // Look-ups over all windows.
  static TPluginWindow* GetMasterSectionPluginWindow(bool flushDeletes);
  static TPluginWindow* ActivePluginWindowWithTabs();
  static TPluginWindow* FindPluginWindow();
  static TPluginEditorHost* FindEditorOfPlugin(const QByteArray& pluginKey);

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

private:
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
  TTitleLabel* m_titleLabel = nullptr;
  QLabel* m_iconLabel = nullptr;
  QAction* m_closeAction = nullptr;
  QAction* m_helpAction = nullptr;
  QAction* m_foldAction = nullptr;
  QToolButton* m_pluginMenuButton = nullptr;
  int m_heightBeforeFolding = 0;
};
