#pragma once

#include "engine/plugins/qbx2/TQbxShell.h"
#include "foundation/core/TResult.h"
#include "gui/pluginwindow/TPluginEditorHost.h"

class TQbxOpcodes;

// The editor host of a plug-in of the standard that brings its own editor,
// for both versions: a version 2 effect in the shared instance of its
// shell, or a version 3 plug-in. It builds the native editor view, drives
// its idle, passes window events on to old version 2 editors and to
// version 3 views, moves the plug-in's state between the plug-in and
// parameter sets (as a chunk or as parameter values), runs the version 2
// program menu and answers remote control's look-ups for version 3.
class TQbxPluginUi : public TPluginEditorHost
{
  Q_OBJECT

public:
  // Effects that report a version above this get none of the old editor
  // calls (draw, mouse, key, front and back).
  static constexpr int kLastOldEditorVersion = 2399;

  // A version 2 effect or a version 3 plug-in: shares `existingShell`'s
  // instance, else that of the own parameter set (a copy of `existingSet`
  // when given, which an element's set shares with the element), else loads
  // one.
  TQbxPluginUi(const TPluginRef& ref, const QString& pluginFile, TRefOpcodes* existingSet,
               TQbxShell* existingShell, bool flag, int context);
  // A version 3 plug-in held elsewhere (not owned, no share taken): the
  // caller keeps it alive for the editor's life.
  TQbxPluginUi(const TPluginRef& ref, TQbx3Plugin* plugin, int context);
  ~TQbxPluginUi() override;

  // Why no instance could be loaded; OK when one is there.
  const TStatus& GetLoadStatus() const { return m_loadStatus; }
  int GetQbxVersion() const { return m_qbxVersion; }
  QSize GetEditorSize() const { return m_editorSize; }
  TQbxShell& Shell() { return m_shell; }
  TQbxOpcodes* OwnSet() const;

  // The current program's name becomes the element's preset name (when not
  // empty) and the master-section title follows.
  void RefreshNames(int slotIndex);
  void SelectQbx2Program(int slotIndex, int program);
  // Captures the plug-in's state and program name into the own set.
  void SyncOwnOpcodes();

  // TPluginUi
  QByteArray FindParameterByTitle(const QString& title) override;
  void StepParameter(const QByteArray& id, double delta) override;
  void SetParameterValue(const QByteArray& id, double value) override;
  double GetParameterValue(const QByteArray& id) override;
  QString GetPresetName() override;
  void RefreshProgramName(int slotIndex) override { RefreshNames(slotIndex); }
  void RestoreState(TRefOpcodes* parameters) override;
  void SaveState(TRefOpcodes* parameters) override;
  AEffect* GetQbx2Effect() const override;
  TQbx3Plugin* GetQbx3Plugin() const override { return m_qbx3; }
  TQbx3Plugin* GetQbx3ParameterPlugin() const override { return m_qbx3; }

  // TPluginEditorHost
  bool FindsParametersByPosition() const override;
  QByteArray FindParameterAt(const QPoint& posInView, QWidget* widgetUnderMouse, int viewHeight) override;
  bool PrepareView(int* resizeMode, bool* embedNative) override;
  void BuildPluginView(void* parent, QSize* size, void** nativeView, void** handler, bool embedNative,
                       const QPoint& screenPos) override;
  void DestroyPluginView() override;
  QSize GetViewSize() override;
  QSize FilterViewSize(const QSize& size) override;
  void OnWindowPaint() override;
  void OnWindowMousePress(int x, int y) override;
  int OnWheel(float distance) override;
  void OnWindowChange(QWidget* window, QEvent* event) override;
  void OnWindowKeyPress(QKeyEvent* event) override;
  void OnWindowKeyRelease(QKeyEvent* event) override;
  bool ExecPresetMenu(int slotIndex, QWidget* parent, const QRect* buttonRect) override;

private:
  bool GetsOldEditorCalls() const { return GetQbx2Effect() && m_qbxVersion <= kLastOldEditorVersion; }
  void CaptureInto(TQbxOpcodes& set);
  QString CurrentProgramName();
  void ReportEditorFailure(int line, const char* operation);

  QSize m_editorSize{250, 100};
  TQbxShell m_shell;
  TQbx3Plugin* m_qbx3 = nullptr;
  int m_qbxVersion = 1000;
  TPluginRef m_identity;
  TStatus m_loadStatus;
};
