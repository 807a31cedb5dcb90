#pragma once

#include "engine/plugins/qbx3/IQbx3Plugin.h"
#include "foundation/base/plugins/QbxHostInterfaces.h"
#include "model/audio/TPluginRef.h"

#include <QByteArray>
#include <QMap>
#include <QRecursiveMutex>
#include <QString>

#include <atomic>
#include <memory>
#include <vector>

class QKeyEvent;
class QObject;
class QPoint;
class QSize;
class TParamChangeRing;
class TPluginSizeListener;
class TParameterChanges;
class TPluginUi;
namespace Vantorell {
class TComponentHandler2;
}

// Named speaker arrangements of the standard.
namespace QbxArrangement {
constexpr SpeakerArrangement kMono = 0x80000;
constexpr SpeakerArrangement kStereo = 0x3;
} // namespace QbxArrangement

// One instance of a plug-in of version 3: its component, audio processor
// and controller. It negotiates buses, sets up processing, switches the
// plug-in on and off and processes one block per call, handing the plug-in
// the parameter changes collected since the last block; it moves component
// and controller states and sets parameters through the controller.
//
// Threads: construction, the switches, set-up and controller work on the
// main thread; Process on the audio thread. The instance mutex (the
// holder's) is held around initialization, processing and state transfer;
// the wrapper's own parameter mutex guards the parameter changes.
class TQbx3Plugin : public IQbx3Plugin
{
public:
  // The factory is borrowed from its module and must outlive the wrapper.
  // Without an instance mutex the wrapper uses one of its own.
  TQbx3Plugin(Qbx::IPluginFactory* factory, const TPluginRef& plugin,
              QRecursiveMutex* instanceMutex = nullptr);
  virtual ~TQbx3Plugin();
  TQbx3Plugin(const TQbx3Plugin&) = delete;
  TQbx3Plugin& operator=(const TQbx3Plugin&) = delete;

  // A wrapper without a component cannot be used.
  bool HasComponent() const { return m_component != nullptr; }

  // Buses and processing.
  // True when the plug-in accepted a combination for the requested input;
  // output then holds the accepted output arrangement. needsTempStereo is
  // set when a mono request got a stereo input.
  bool SetupBusArrangements(SpeakerArrangement input, SpeakerArrangement& output, bool& needsTempStereo);
  bool SetBusArrangements(SpeakerArrangement* inputs, std::int32_t inputCount, SpeakerArrangement* outputs,
                          std::int32_t outputCount);
  // Mode 0 real time, 2 offline. A refused set-up is tried again next time.
  bool SetupProcessing(int sampleRate, int maxBlockSize, int processingMode);
  bool SetActive(bool state);
  bool SetProcessing(bool state);
  void SetPlaying(bool playing);
  // On the audio thread. in and out hold one pointer per channel of the
  // negotiated input and output; count is at most the maximum block size.
  bool Process(float** in, float** out, int count);
  int GetLatency() const;
  int GetTailSamples() const;
  // When the caller's output channels carry one guard word before and after
  // their samples, a plug-in that writes over them is reported once.
  void SetOutputGuardWords(bool present) { m_outputGuardWords = present; }

  // Parameter changes outside processing (main thread).
  bool FlushInputParameterChanges();
  void DeliverOutputParameterChanges(TPluginUi* ui);
  bool OnIdle(TPluginUi* ui);

  // Controller.
  bool EnsureController();
  Qbx::IComponentHandler* GetComponentHandler() const;
  void SetKnobMode(int mode);

  // Parameters by id, as decimal text.
  int GetParameterCount() const;
  bool GetVisibleParameterInfo(int index, Qbx::ParameterInfo& info) const;
  int CountVisibleParameters() const;
  bool FindParameterInfo(Qbx::ParamID id, Qbx::ParameterInfo& info);
  QByteArray FindParameterIdByTitle(const QString& title);
  double GetParameterValue(const QByteArray& id) const;
  // -1 sets the default; other values are clamped to 0..1.
  void SetParameterValue(const QByteArray& id, double value);
  void StepParameter(const QByteArray& id, double delta);
  QString GetParameterValueString(const QByteArray& id, const QString& fallback, double normalized) const;
  bool IsParameterAtMost(const QString& title, double threshold) const;
  QString GetProgramName(int index) const;

  // States.
  QByteArray GetState(bool controller);
  bool SetState(const QByteArray& bytes, bool controller);
  bool SetStateData(const char* data, int size, bool controller);
  QByteArray MakeQbx3Preset(const QByteArray& componentState, const QByteArray& controllerState) const;
  bool ParseQbx3Preset(const QByteArray& bytes, QByteArray& componentState,
                       QByteArray& controllerState) const;

  // Editor view (main thread). The native parent is an X11 window id.
  // Answers whether a view exists; resizable and isNSView are written only
  // when this call created the view.
  bool CreateView(bool* resizable, bool* isNSView);
  bool AttachView(QObject* window, void* nativeParent, QSize& size, bool asNSView);
  // 300 x 300 when the view cannot tell, unless the plug-in reported a size.
  QSize GetViewSize() const;
  QSize OnViewResize(const QSize& requested);
  bool OnViewWheel(float distance);
  void OnKeyDown(QKeyEvent* event);
  void OnKeyUp(QKeyEvent* event);
  void SetViewFocus(bool focus);
  // Whether the open view finds its parameters by their place in it.
  bool HasParameterFinder() const { return m_parameterFinder != nullptr; }
  QString FindParameterAt(const QPoint& point, int viewHeight) const;
  void ReleaseView();
  bool IsViewAttached() const { return m_viewAttached; }

  // Identity.
  const TPluginRef& PluginRef() const { return m_plugin; }
  const QString& Vendor() const { return m_vendor; }
  const QString& ClassName() const { return m_className; }
  const QString& Category() const { return m_category; }
  const QString& SubCategories() const { return m_subCategories; }
  FUID ClassId() const { return FUID(m_classInfo.classId); }
  bool IsFromOwnPluginSet() const { return m_fromOwnPluginSet; }
  void SetFromOwnPluginSet(bool own) { m_fromOwnPluginSet = own; }
  bool IsParameterStatePlugin() const;
  int SilenceMode() const { return m_silenceMode; }
  bool IsActive() const { return m_active; }
  bool IsProcessing() const { return m_processing; }
  // Whether a processing set-up was accepted, and the largest block it takes.
  bool IsProcessingSetUp() const { return m_setupValid; }
  int MaxBlockSize() const { return m_setupValid ? m_setup.maxSamplesPerBlock : 0; }
  int InputBusCount() const { return m_inputBusCount; }
  SpeakerArrangement InputArrangement(int bus) const { return m_inputArrangements[bus & 1]; }
  SpeakerArrangement OutputArrangement() const { return m_outputArrangement; }
  const Qbx::ProcessData& ProcessRecord() const { return m_data; }

  // IQbx3Plugin
  std::int32_t OnPerformEdit(Qbx::ParamID id, Qbx::ParamValue normalized) override;
  void OnEndEdit(Qbx::ParamID id) override;

private:
  bool CreateController();
  void ConnectComponents();
  void DisconnectComponents();
  void SyncComponentStateToController();
  void ReleasePluginObjects();
  void BusStep(bool state);
  bool ProcessRecordCall(Qbx::ProcessData& data);

  QRecursiveMutex m_parameterMutex;
  std::unique_ptr<QRecursiveMutex> m_ownInstanceMutex;
  QRecursiveMutex* m_instanceMutex;
  Qbx::IPluginFactory* m_factory;
  Qbx::IPluginFactory2* m_factory2 = nullptr;
  Qbx::IPluginFactory3* m_factory3 = nullptr;
  Qbx::ClassInfo m_classInfo{};
  Qbx::ClassInfo2 m_classInfo2{};
  Qbx::IComponent* m_component = nullptr;
  Qbx::IAudioProcessor* m_processor = nullptr;
  Qbx::ProcessSetup m_setup{};
  bool m_setupValid = false;
  Qbx::AudioBusBuffers m_inputBuses[2]{};
  Qbx::AudioBusBuffers m_outputBus{};
  Qbx::ProcessData m_data{};
  SpeakerArrangement m_inputArrangements[2]{};
  SpeakerArrangement m_outputArrangement = 0;
  Qbx::ProcessContext m_context{};

  Qbx::IEditController* m_controller = nullptr;
  bool m_controllerIsComponent = false;
  Qbx::IProgramLists* m_programLists = nullptr;
  Vantorell::TComponentHandler2* m_handler = nullptr;
  Qbx::IConnectionPoint* m_componentPoint = nullptr;
  Qbx::IConnectionPoint* m_controllerPoint = nullptr;
  TParameterChanges* m_inputChanges = nullptr;
  TParameterChanges* m_outputChanges = nullptr;
  std::unique_ptr<TParamChangeRing> m_inputRing;
  // Set with the parameter lock held when the input ring receives a change,
  // so that a block without changes takes no lock the editor may hold.
  std::atomic<bool> m_inputPending{false};
  std::unique_ptr<TParamChangeRing> m_outputRing;
  QMap<Qbx::ParamID, std::int32_t> m_indexById;
  bool m_indexByIdBuilt = false;
  QMap<QString, Qbx::ParamID> m_idByTitle;
  bool m_idByTitleBuilt = false;

  Qbx::IPlugView* m_view = nullptr;
  Qbx::IParameterFinder* m_parameterFinder = nullptr;
  TPluginSizeListener* m_sizeListener = nullptr;
  bool m_viewAttached = false;
  bool m_viewIsNSView = false;

  int m_inputBusCount = 0;
  int m_outputBusCount = 0;
  bool m_active = false;
  bool m_processing = false;
  bool m_connected = false;
  bool m_fromOwnPluginSet = false;
  bool m_outputGuardWords = false;
  bool m_overrunReported = false;
  int m_silenceMode = 0;
  QString m_vendor;
  QString m_className;
  QString m_category;
  QString m_subCategories;
  TPluginRef m_plugin;

  // Blocks shorter than the set-up's maximum are padded with silence in
  // buffers of our own, never in the caller's; the auxiliary input reads
  // silence. Sized by SetupProcessing.
  std::vector<float> m_padded;
  std::vector<float*> m_paddedPointers;
  std::vector<float> m_silence;
  std::vector<float*> m_silencePointers;
  std::vector<std::uint32_t> m_guardBefore;
  std::vector<std::uint32_t> m_guardAfter;
};
