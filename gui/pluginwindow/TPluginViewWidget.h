#pragma once

#include "gui/pluginwindow/NativeViews.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <vector>

class TPluginWindow;

// The central widget of a plug-in window, where the editor shows: around a
// plug-in's own native view a window container fixed to the size the
// plug-in asked for, or the parent into which a generated editor builds its
// controls (inside the window's scroll area). It keeps the native view's
// release scope across the closing of an editor and redraws the editors of
// two makers that need it.
class TPluginViewWidget : public QWidget
{
  Q_OBJECT

public:
  TPluginViewWidget(QWidget* parent, TNativeView nativeView, bool embedNative, int resizeMode,
                    bool hasSelectionBar);
  ~TPluginViewWidget() override;

  // Every living view widget, in creation order.
  static const std::vector<TPluginViewWidget*>& Registry();

  QSize sizeHint() const override;
  void SetViewSize(const QSize& size) { m_viewSize = size; }
  QSize GetViewSize() const { return m_viewSize; }
  TNativeView GetNativeView() const { return m_nativeView; }
  bool EmbedsNative() const { return m_embedNative; }
  QWidget* GetContainer() const { return m_container.data(); }
  // Before the editor closes: opens the scope for what it releases.
  void PrepareNativeTeardown();
  // After the editor closed: releases the native view and drains the scope.
  void ReleaseEmbeddedView();
  // The plug-in window this widget lies in, or null.
  TPluginWindow* PluginWindow() const;

public slots:
  void _LateRedraw();

protected:
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  bool Qbx3VendorContains(const char* vendor, bool exact) const;

  TNativeView m_nativeView;
  bool m_embedNative;
  TAutoreleaseScope m_autoreleaseScope = nullptr;
  QPointer<QWidget> m_container;
  QSize m_viewSize{-1, -1};
};
