#pragma once

#include <QObject>
#include <QString>

#include <memory>

class TPlugin;
class TRefOpcodes;

// The editor of a processing element, as the element and the engine see it.
// The plug-in windows derive their editors from it; the base answers every
// notice with nothing, so a small editor overrides only what it shows.
class TPluginUi : public QObject
{
  Q_OBJECT

public:
  explicit TPluginUi(QObject* parent = nullptr);
  ~TPluginUi() override;

  // The element is closed: the editor goes away (later, on its own thread).
  virtual void _DestroyUi(bool closeWindow, bool deleteLater);
  virtual void OnProcessingStarted() {}
  virtual void OnProcessingStopped() {}
  virtual void SetStreamFormat(int sampleRate, int channels, int flags) {}
  virtual void NotifyChannelRoutingChanged() {}
  // Stores the program and saves the plug-in's state into the set (opcode 64).
  virtual void CaptureState(TRefOpcodes* parameters, int program) {}
  // The name of the preset the plug-in holds now, as the window shows it.
  virtual void SetPresetName(const QString& name) { m_presetName = name; }
  const QString& GetPresetName() const { return m_presetName; }

  // The handle that points at this editor; its destructor clears the link.
  void SetHandleLink(TPlugin* handle) { m_handleLink = handle; }
  TPlugin* GetHandleLink() const { return m_handleLink; }
  // The handle copy an editor of a montage, a master-section or a render
  // host keeps for itself.
  void KeepHandle(std::unique_ptr<TPlugin> handle);
  TPlugin* GetOwnHandle() const { return m_ownHandle.get(); }

public slots:
  // A parameter the plug-in changed itself reached its controller: the
  // editor shows the new normalized value.
  virtual void OnUpdatedParameter(int id, double value) {}

private:
  QString m_presetName;
  TPlugin* m_handleLink = nullptr;
  std::unique_ptr<TPlugin> m_ownHandle;
};
