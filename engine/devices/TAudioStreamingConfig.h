#pragma once

#include "engine/devices/TQuiloDevice.h"
#include "framework/appkit/TAbstractPreset.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

using TPortList = std::vector<int>;

// One speaker configuration as the record dialog sees it.
struct TSpeakerConfig
{
  float gain = 1.0f;      // linear
  TPortList monitorPorts; // from "Mnc"
  TPortList outputPorts;  // from "Aoi"

  // Some output port other than -1 is also a monitor port.
  bool HasMonitorOutputConflict() const;
};

// The audio connection settings: which device the program streams through,
// which device ports carry which channels for playback, recording,
// monitoring and external effects, what the channels are called, the
// buffers, the preferred sample rate, the fades and when the device is
// handed to other applications. A preset of kind "AudioStreaming" in
// "Presets/QBX Audio Connections".
//
// Port numbers index a device's input or output port names; -1 is no port.
// The lists are built for several speaker configurations and eight
// channels, but exactly one speaker configuration with two channels is
// used: reading forces these sizes.
class TAudioStreamingConfig : public TAbstractPreset
{
public:
  static constexpr int kChannels = 2;
  static constexpr int kSpeakerConfigs = 1;
  // The single-port system device.
  static constexpr const char* kSystemDeviceId = "MME-Id";
  // Change code of SetSpeakerGain.
  static constexpr int kSpeakerGainChanged = 6;

  // Defaults everywhere; release mode 0 while the hidden setting "NoExchange" is on.
  TAudioStreamingConfig();
  TAudioStreamingConfig(const TAudioStreamingConfig& other);
  TAudioStreamingConfig& operator=(const TAudioStreamingConfig& other);
  ~TAudioStreamingConfig() override;

  // Assigns every field, stored or not, and the base preset data.
  void CopyFrom(const TAudioStreamingConfig& other);

  int Compare(const TAbstractPreset& other) const override;
  std::unique_ptr<TAbstractPreset> Clone() const override;
  std::unique_ptr<TAbstractPreset> CreateDefault() const override;
  bool ResetToDefaults() override;
  // The fields at the stream's current level (preset files).
  void WriteState(TTaggedOutputStream& stream) const override;
  void RestoreState(TTaggedInputStream& stream) override;
  // The fields inside the section (name, index); reading a missing section
  // answers false and changes nothing.
  void WriteState(TTaggedOutputStream& stream, const char* section, int index) const;
  bool RestoreState(TTaggedInputStream& stream, const char* section, int index);

  // Equal in every stored field but "fad" and "Rdp".
  bool IsSameStreamingSetup(const TAudioStreamingConfig& other) const;
  // Not the same streaming setup, or "fad", "Rdp" or the sample-rate action differ.
  bool IsDifferent(const TAudioStreamingConfig& other) const;

  TSpeakerConfig GetSpeakerConfig(int index) const;
  // 0 when the index is out of range or the gain is the same; else stores it and answers 6.
  int SetSpeakerGain(int index, float gain);
  // Replaces the output, input and external device ids that the list does
  // not hold by the default id; the stored names stay. Device thread.
  void EnsureKnownDevices(const TQuiloDeviceList& devices, const QByteArray& defaultDeviceId);
  bool IsValid() const { return true; }

  // Stored, in the order of writing (tags in comments).
  bool m_fade = true;                    // "fad"
  int m_releaseMode = 2;                 // "Rdp": 0 never, 1 in the background, 2 hand to the sequencer
  QByteArray m_outputDeviceId;           // "oid"
  QString m_outputDeviceName;            // "odn"
  QStringList m_outputChannelNames;      // "Onm", items "onm"
  QStringList m_speakerConfigNames;      // "Scn", items "scn"
  std::vector<float> m_speakerGains;     // "Scg"
  std::vector<TPortList> m_outputPorts;  // "Aoi", one list per speaker configuration
  int m_systemPlaybackPort = -1;         // "mop"
  int m_preferredSampleRate = 44100;     // "psr"
  QByteArray m_inputDeviceId;            // "iid"
  QString m_inputDeviceName;             // "idn"
  QStringList m_inputChannelNames;       // "Inm", items "inm"
  TPortList m_inputPorts;                // "iai"
  std::vector<TPortList> m_monitorPorts; // "Mnc", one list per speaker configuration
  int m_systemRecordPort = -1;           // "mip"
  QByteArray m_externalDeviceId;         // "eid"
  QString m_externalDeviceName;          // "edn"
  TPortList m_externalOutputPorts;       // "aox"
  TPortList m_externalInputPorts;        // "iax"
  int m_systemOutputBufferBytes = 16384; // "sob"
  int m_systemInputBufferBytes = 16384;  // "sib"
  int m_playbackBufferCount = 16;        // "nbb"
  int m_systemOutputBufferCount = 6;     // "omb"
  int m_systemInputBufferCount = 6;      // "imb"
  int m_mdo = 20;                        // "mdo": stored, copied and compared only
  bool m_sdo = false;                    // "sdo": stored, copied and compared only
  bool m_clockAtFirstBuffer = false;     // "isp"
  int m_positionOffsetFrames = 0;        // "scf"

  // Not stored.
  bool m_initialiseAtFirstUse = true;
  int m_sampleRateAction = 0; // the hidden setting "SampleRateAction", taken again at every read
  int m_playbackSampleBits = 16;
  int m_container32 = 1;
  bool m_changedOutsideDialog = false;

private:
  void WriteFields(TTaggedOutputStream& stream) const;
  void ReadFields(TTaggedInputStream& stream);
};

// The configuration in force; exists from the reading of the settings group
// "AudioStreamingSettings" to the program's end.
TAudioStreamingConfig* CurrentAudioStreamingConfig();

// Reads and writes the settings group (registered at static initialisation).
// A write may come at any time (saving one general setting writes every
// group) and changes nothing in force.
void ReadAudioStreamingSettings(TTaggedInputStream& stream);
void WriteAudioStreamingSettings(TTaggedOutputStream& stream);
// The program's end, after the last write: the configuration and the device
// list go.
void EndAudioStreamingSettings();
