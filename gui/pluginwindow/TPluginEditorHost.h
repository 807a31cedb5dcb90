#pragma once

#include "engine/processing/TPluginUi.h"
#include "framework/appkit/TDisplayNotifier.h"
#include "gui/pluginwindow/TPluginUiOpenParams.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

class QEvent;
class QKeyEvent;
class QWidget;
class TPluginWindow;

// The editor host with its window side: the view it builds, the floating
// plug-in window that frames the view, and the window's events passed on
// to the editor. Concrete hosts (the QBX editor host, the generated
// editors, the master section) derive from it; the engine side of the
// protocol (state, stream format, parameters) is the base's.
class TPluginEditorHost : public TPluginUi, public IDisplaySubscriber
{
  Q_OBJECT

public:
  TPluginEditorHost(const TPluginRef& ref, int resizeMode, bool buildsIntoParent);
  ~TPluginEditorHost() override;

  // Opens an editor in a new window, or in `reuse` after closing the editor
  // that window shows (with canSaveParams = !discardPrevious). The host may
  // be null (a window without an editor). False only when PrepareView
  // refuses, and then nothing else happened.
  static bool OpenEditorWindow(TPlugin* plugin, TPluginEditorHost* host, TPluginWindow* reuse,
                               const TPluginUiOpenParams& params, bool discardPrevious);

  // The window side of the protocol; the base does nothing.
  // Whether the editor finds its parameters by their place in its view, and
  // the one at a point of the view (empty for none).
  virtual bool FindsParametersByPosition() const { return false; }
  virtual QByteArray FindParameterAt(const QPoint& posInView, QWidget* widgetUnderMouse, int viewHeight)
  {
    return {};
  }
  // A display tick (type = its rate) from `source`.
  virtual void OnNotification(QObject* source, int type);
  void OnDisplayNotification(int rate) override { OnNotification(&TDisplayNotifier::Instance(), rate); }
  virtual void BuildPluginView(void* parent, QSize* size, void** nativeView, void** handler, bool embedNative,
                               const QPoint& screenPos)
  {
  }
  virtual bool PrepareView(int* resizeMode, bool* embedNative) { return true; }
  virtual void DestroyPluginView();
  virtual QSize GetViewSize() { return QSize(-1, -1); }
  virtual QSize FilterViewSize(const QSize& size) { return size; }
  virtual void OnWindowPaint() {}
  virtual void OnWindowMousePress(int x, int y) {}
  virtual int OnWheel(float distance) { return 0; }
  virtual void OnWindowChange(QWidget* window, QEvent* event) {}
  virtual void OnWindowKeyPress(QKeyEvent* event);
  virtual void OnWindowKeyRelease(QKeyEvent* event);
  // False when it did not handle the request: the caller then shows the
  // general plug-in preset menu.
  virtual bool ExecPresetMenu(int slotIndex, QWidget* parent, const QRect* buttonRect) { return false; }

  // TPluginUi
  void SetPresetName(const QString& name) override;
  void ResizeWindowToView(const QSize& size, int a, int b) override;
  void OnDisplayUpdateRequest() override;
  QObject* DestroyEditor(bool canSaveParams, bool canDeletePluginWindow) override;

  TPluginWindow* GetWindow() const;
  void ShowWindow();
  void HideWindow();
  bool IsWindowVisible() const;
  QWidget* GetViewWidget() const;
  // The vendor text of the hosted plug-in (QBX 3 wrapper, else QBX 2
  // request 47); empty for others.
  QString GetVendorName() const;
  // Subscribes to the display ticks at the rate "fastQbxGraphics" asks.
  void SubscribeToDisplay();
  int GetDisplayRate() const { return m_displayRate; }
  bool IsDitherInMasterWindow() const { return m_ditherInMasterWindow; }

protected:
  QPointer<TPluginWindow> m_window;
  int m_displayRate = 1;
  bool m_ditherInMasterWindow = false;
};
