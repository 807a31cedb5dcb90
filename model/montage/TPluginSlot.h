#pragma once

// One plug-in of an effect chain: which plug-in it holds, that plug-in's
// saved state, how it is mixed and bypassed, and while it runs the plug-in
// itself. A slot whose identity is empty is free. Copies carry only the
// description (clipboard, undo, montage copies): never a running plug-in.

#include "foundation/core/TObject.h"
#include "model/audio/TPluginRef.h"
#include "model/audio/TPluginState.h"
#include "model/montage/MontagePluginHooks.h"

#include <QByteArray>
#include <QStringList>

#include <memory>

class TMontage;

class TPluginSlot : public TObject
{
public:
  // What Compare answers, as bits.
  enum ECompareBit
  {
    kPluginDiffers = 0x1, // another plug-in, or another state of it
    kSettingsDiffer = 0x2 // level, bypass, mix mode, tail or channel processing
  };

  TPluginSlot();
  TPluginSlot(const TPluginSlot& other);
  TPluginSlot& operator=(const TPluginSlot& other);
  ~TPluginSlot() override;

  TObject* Clone() const override;
  TObject* CreateEmpty() const override;
  // Section tag and index given by the chain; context: the montage's
  // reading context (TMontageReadingContext) while a montage is read.
  void WriteState(TTaggedOutputStream& stream, void* context, const char* tag, int index) const override;
  bool RestoreState(TTaggedInputStream& stream, void* context, const char* tag, int index) override;

  bool IsOccupied() const { return !m_identity.IsEmpty(); }
  // Running, neither bypassed nor disconnected.
  bool IsActive() const { return m_hosted && !m_bypass && !m_disconnected; }

  // True at once for a running slot, false for a free one; otherwise asks
  // the engine for the plug-in and restores the saved state into it.
  bool Instantiate(TMontage& montage, bool reportFailures, QStringList* failedNames,
                   EMontagePluginContext context);
  // Removes the running plug-in and returns the slot to free (level, mix
  // mode, bypass, channel processing and geometry stay).
  void RemovePlugin(bool saveParameters);
  // Another plug-in in the slot; answers whether anything changed.
  bool SetPlugin(TMontage& montage, const TPluginRef& plugin, EMontagePluginContext context);
  // The running plug-in's state into the saved state (cleared without one).
  void CaptureState();
  // ECompareBit bits.
  int Compare(const TPluginSlot& other, bool ignoreChangeRecord) const;

  const TPluginRef& GetIdentity() const { return m_identity; }
  IMontageSlotPlugin* GetHostedPlugin() const { return m_hosted.get(); }
  const TPluginState& GetPresetState() const { return m_presetState; }
  TPluginState& PresetState() { return m_presetState; }
  const QByteArray& GetEditorGeometry() const { return m_editorGeometry; }
  void SetEditorGeometry(const QByteArray& geometry) { m_editorGeometry = geometry; }
  int GetTail() const { return m_tail; }
  void SetTail(int frames) { m_tail = frames; }
  float GetLevel() const { return m_level; }
  void SetLevel(float level) { m_level = level; }
  int GetMixMode() const { return m_mixMode; }
  void SetMixMode(int mode) { m_mixMode = mode; }
  int GetSerial() const { return m_serial; }
  int GetChannelProcessing() const { return m_channelProcessing; }
  void SetChannelProcessing(int processing) { m_channelProcessing = processing; }
  bool IsBypassed() const { return m_bypass; }
  void SetBypass(bool bypass) { m_bypass = bypass; }
  bool IsDisconnected() const { return m_disconnected; }
  void SetDisconnected(bool disconnected) { m_disconnected = disconnected; }
  bool HasFailed() const { return m_failed; }

private:
  friend class TPluginSlotList; // Assign keeps the serials of the source slots
  void ReadIdentity(TTaggedInputStream& stream, void* context, bool& readPreset);

  TPluginRef m_identity;
  std::unique_ptr<IMontageSlotPlugin> m_hosted;
  QByteArray m_editorGeometry;
  TPluginState m_presetState;
  int m_tail = 0;
  float m_level = 1.0f;
  int m_mixMode = 0; // 0 insert; 1 to 3 the envelope-controlled mixes
  int m_serial;
  int m_channelProcessing = 0;
  bool m_bypass = false;
  bool m_disconnected = false; // run time: cannot be connected; also bypassed
  bool m_failed = false;       // run time: creating the plug-in failed
};
