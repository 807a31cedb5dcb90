#pragma once

#include "model/audio/TPluginRef.h"

#include <QByteArray>
#include <QObject>
#include <QSize>
#include <QString>

#include <memory>
#include <mutex>

struct AEffect;
class TOpcodes;
class TPlugin;
class TQbx3Plugin;
class TRefOpcodes;

// The editor of a processing element, as the element, the engine and the
// master section see it: the stream it shows, the state it moves between
// the plug-in and parameter sets, the parameters remote control reaches by
// id, and the editor's closing. The plug-in windows derive their editor
// hosts from it (gui/pluginwindow) and add the view and window side, which
// holds widgets and so cannot live here; the base answers every notice with
// nothing, so a small editor overrides only what it shows.
class TPluginUi : public QObject
{
  Q_OBJECT

public:
  // 0 a fixed-size native view, 1 a resizable view, 2 a generated editor in
  // a scroll area.
  enum EResizeMode
  {
    kFixedNativeView = 0,
    kResizableView = 1,
    kGeneratedEditor = 2
  };

  explicit TPluginUi(QObject* parent = nullptr);
  TPluginUi(const TPluginRef& ref, int resizeMode, bool buildsIntoParent);
  ~TPluginUi() override;

  // Remote control's parameters (ids are decimal texts).
  virtual QByteArray FindParameterByTitle(const QString& title) { return {}; }
  virtual void StepParameter(const QByteArray& id, double delta) {}
  virtual void SetParameterValue(const QByteArray& id, double value) {}
  virtual double GetParameterValue(const QByteArray& id) { return 0.0; }
  // Stores the name as the element's preset name; a window host also shows it.
  virtual void SetPresetName(const QString& name);
  virtual QString GetPresetName();
  virtual void RefreshProgramName(int slotIndex) {}
  // Applies the state the set holds to the plug-in, or captures it there.
  virtual void RestoreState(TRefOpcodes* parameters) {}
  virtual void SaveState(TRefOpcodes* parameters) {}
  virtual void OnProcessingStarted() {}
  virtual void OnProcessingStopped() {}
  // Any thread: stores the stream's format; a changed channel count runs
  // _OnChannelChange on the editor's thread.
  virtual void SetStreamFormat(int sampleRate, int channelCount, int channelLayout);
  virtual AEffect* GetQbx2Effect() const { return nullptr; }
  virtual TQbx3Plugin* GetQbx3Plugin() const { return nullptr; }
  virtual TQbx3Plugin* GetQbx3ParameterPlugin() const { return nullptr; }
  // The plug-in asked its window to follow a new view size (QBX 2 request
  // 15) or to refresh (request 42). The window hosts answer them.
  virtual void ResizeWindowToView(const QSize& size, int a, int b) {}
  virtual void OnDisplayUpdateRequest() {}
  // Closes the editor's view and lets its window decide whether it stays;
  // answers the window when it still exists. The base has neither.
  virtual QObject* DestroyEditor(bool canSaveParams, bool canDeletePluginWindow) { return nullptr; }

  // The transfer selection -2, then RestoreState.
  void ApplyState(TRefOpcodes* parameters);
  // The transfer selection, then SaveState (the element's opcode 64).
  virtual void CaptureState(TRefOpcodes* parameters, int selection);
  // The element's notice that its channel routing changed; answers 0.
  int NotifyChannelRoutingChanged();
  // Stores the name as the element's preset name, without telling a window.
  void StorePresetName(const QString& name);

  // The handle that points at this editor (the base's `plugin`, set when the
  // engine attaches the editor); its destructor clears the link.
  void SetHandleLink(TPlugin* handle) { m_handleLink = handle; }
  TPlugin* GetHandleLink() const { return m_handleLink; }
  // The handle copy an editor of a montage, a master-section or a render
  // host keeps for itself.
  void KeepHandle(std::unique_ptr<TPlugin> handle);
  TPlugin* GetOwnHandle() const { return m_ownHandle.get(); }

  const TPluginRef& GetPluginRef() const { return m_pluginRef; }
  int GetResizeMode() const { return m_resizeMode; }
  bool BuildsIntoParent() const { return m_buildsIntoParent; }
  bool IsClosing() const { return m_closing; }
  int GetSampleRate() const { return m_sampleRate; }
  int GetChannelCount() const { return m_channelCount; }
  int GetChannelLayout() const { return m_channelLayout; }
  TOpcodes* GetOwnOpcodes() const { return m_opcodes; }
  std::recursive_mutex& Lock() { return *m_lock; }

signals:
  void SignalParameterChange(TRefOpcodes* parameters);

public slots:
  // Sets `closing`, runs DestroyEditor, deletes the host and answers the
  // window that DestroyEditor answered. From another thread the same runs
  // later on the editor's thread, and the answer is null.
  // A host that outlives its elements (the master section) answers it itself.
  virtual QObject* _DestroyUi(bool canSaveParams = true, bool canDeletePluginWindow = true);
  virtual void OnUpdatedParameter(int index, double value) {}
  virtual void _ValueChanged(int index) {}
  virtual void _EditValue(int index) {}
  virtual void _SliderReset(int index) {}
  virtual void _UpdateControls(const TRefOpcodes* parameters) {}
  // The channel count of the stream changed; the base shows nothing of it.
  virtual void _OnChannelChange() {}

protected:
  std::unique_ptr<std::recursive_mutex> m_lock;
  int m_sampleRate = 44100;
  int m_channelCount = 2;
  int m_channelLayout = 16;
  int m_resizeMode = kFixedNativeView;
  TOpcodes* m_opcodes = nullptr; // created and deleted by the subclasses
  TPluginRef m_pluginRef;
  bool m_buildsIntoParent = false;
  bool m_closing = false;

private:
  TPlugin* m_handleLink = nullptr;
  // The preset name of an editor no element handle points at (a montage
  // slot's host).
  QString m_presetName;
  std::unique_ptr<TPlugin> m_ownHandle;
};
