#pragma once

#include "foundation/base/plugins/AEffect.h"

#include <cstdint>
#include <memory>

// The base class of an effect of version 2 of the plug-in standard. It owns
// the descriptor that the host sees, turns the host's opcodes into virtual
// operations and wraps the requests that an effect sends to its host. The
// order of the virtual operations is fixed: derived effects rely on it.
class AudioEffect
{
public:
  AudioEffect(QbxHostCallback host, std::int32_t programCount, std::int32_t parameterCount);
  virtual ~AudioEffect();
  AudioEffect(const AudioEffect&) = delete;
  AudioEffect& operator=(const AudioEffect&) = delete;

  virtual QbxIntPtr dispatch(std::int32_t opcode, std::int32_t index, QbxIntPtr value, void* pointer,
                             float option);
  virtual void open() {}
  virtual void close() {}
  virtual void suspend() {}
  virtual void resume() {}
  virtual void setSampleRate(float sampleRate) { m_sampleRate = sampleRate; }
  virtual void setBlockSize(std::int32_t blockSize) { m_blockSize = blockSize; }
  // On the audio thread.
  virtual void processFloat(float** inputs, float** outputs, std::int32_t frames) = 0;
  // On the audio thread.
  virtual void processDouble(double** inputs, double** outputs, std::int32_t frames) {}
  virtual void setParameter(std::int32_t index, float value) {}
  virtual float getParameter(std::int32_t index) { return 0; }
  // Sets the parameter and tells the host.
  virtual void setParameterAndNotify(std::int32_t index, float value);
  virtual std::int32_t getProgram() { return m_currentProgram; }
  virtual void setProgram(std::int32_t program) { m_currentProgram = program; }
  virtual void setProgramName(char* name) {}
  virtual void getProgramName(char* name) { name[0] = 0; }
  virtual void getParameterLabel(std::int32_t index, char* label) { label[0] = 0; }
  virtual void getParameterText(std::int32_t index, char* text) { text[0] = 0; }
  virtual void getParameterName(std::int32_t index, char* name) { name[0] = 0; }
  // The data address goes to *data; answers its size in bytes.
  virtual std::int32_t getChunk(void** data, bool currentProgramOnly) { return 0; }
  virtual std::int32_t setChunk(void* data, std::int32_t size, bool currentProgramOnly) { return 0; }
  virtual void setPluginId(std::int32_t id) { m_effect.pluginId = id; }
  virtual void setInputCount(std::int32_t count) { m_effect.inputCount = count; }
  virtual void setOutputCount(std::int32_t count) { m_effect.outputCount = count; }
  virtual void enableFloatProcessing(bool state) { setFlag(QbxEffectFlag::kFloatProcessing, state); }
  virtual void enableDoubleProcessing(bool state) { setFlag(QbxEffectFlag::kDoubleProcessing, state); }
  virtual void enableChunkPrograms(bool state) { setFlag(QbxEffectFlag::kChunkPrograms, state); }
  virtual void setLatencyFrames(std::int32_t frames) { m_effect.latencyFrames = frames; }
  virtual QbxEditor* getEditor() { return m_editor.get(); }
  virtual AEffect* getDescriptor() { return &m_effect; }
  virtual float getSampleRate() { return m_sampleRate; }
  virtual std::int32_t getBlockSize() { return m_blockSize; }
  virtual std::int32_t getHostVersion();
  virtual std::int32_t getHostCurrentId();
  virtual QbxIntPtr hostIdle();
  // Display texts: `text` holds `maxLength` characters and a terminator.
  virtual void formatDecibels(float value, char* text, std::int32_t maxLength);
  virtual void formatHertz(float samples, char* text, std::int32_t maxLength);
  virtual void formatMilliseconds(float samples, char* text, std::int32_t maxLength);
  virtual void formatFloat(float value, char* text, std::int32_t maxLength);
  virtual void formatInteger(float value, char* text, std::int32_t maxLength);
  // On the audio thread.
  virtual void processAccumulating(float** inputs, float** outputs, std::int32_t frames) {}
  virtual float getMeterValue(std::int32_t index) { return 0; }
  virtual void setMeterFlag(bool state) { setFlag(QbxEffectFlag::kLevelMeter, state); }
  virtual void setClipFlag(bool state) { setFlag(QbxEffectFlag::kClipMeter, state); }
  virtual void setMonoFlag(bool state) { setFlag(QbxEffectFlag::kCanMono, state); }
  virtual void setRealtimeRating(std::int32_t rating) { m_effect.realtimeRating = rating; }
  virtual void setOfflineRating(std::int32_t rating) { m_effect.offlineRating = rating; }
  virtual bool isInputConnected(std::int32_t pin);
  virtual bool isOutputConnected(std::int32_t pin);

  // Takes over an editor; the effect deletes it.
  void setEditor(std::unique_ptr<QbxEditor> editor) { m_editor = std::move(editor); }
  QbxHostCallback hostCallback() const { return m_host; }
  std::int32_t programCount() const { return m_programCount; }
  std::int32_t parameterCount() const { return m_parameterCount; }

  // The effect that owns a descriptor.
  static AudioEffect* fromDescriptor(AEffect* effect) { return static_cast<AudioEffect*>(effect->object); }

protected:
  bool hasHost() const { return m_host != nullptr; }
  // Sends a request to the host; 0 without one.
  QbxIntPtr callHost(std::int32_t request, std::int32_t index = 0, QbxIntPtr value = 0,
                     void* pointer = nullptr, float option = 0);
  void setFlag(std::int32_t flag, bool state);
  bool hasFlag(std::int32_t flag) const { return (m_effect.flags & flag) != 0; }
  // Copies `source` into `text`, cut to `maxLength` characters.
  static void copyDisplayText(const char* source, char* text, std::int32_t maxLength);

  QbxHostCallback m_host;
  std::unique_ptr<QbxEditor> m_editor;
  float m_sampleRate = 44100.0f;
  std::int32_t m_blockSize = 1024;
  std::int32_t m_programCount;
  std::int32_t m_parameterCount;
  std::int32_t m_currentProgram = 0;
  AEffect m_effect;
};
