#pragma once

#include "framework/appkit/TAbstractPreset.h"
#include "model/audio/TPluginRef.h"

#include <QByteArray>
#include <QPoint>
#include <QString>

#include <memory>
#include <vector>

class TConfig;
class TTaggedInputStream;
class TTaggedOutputStream;

// Which parts of the master section a preset covers.
enum EPresetPartState : qint32
{
  PartIncluded = 0,
  PartExcluded = 2,
  PartUnset = 5 // not recorded: the remembered save options decide
};

// One recorded element of a master-section preset: a slot's plug-in, or one
// of the built-in resampler, master level and dither, with its parameter
// state as a configuration named "Opcodes", its persistent slot index, its
// editor window and its switches.
class TAudioQueuePresetElement
{
public:
  TAudioQueuePresetElement() = default;
  TAudioQueuePresetElement(const TPluginRef& plugin, const QString& title, int slot, const TConfig* opcodes,
                           const QByteArray& geometry, int channelProcessing, int flags, bool uiOpen,
                           bool enabled, bool bypassed, bool locked, bool shaded);
  TAudioQueuePresetElement(const TAudioQueuePresetElement& other);
  TAudioQueuePresetElement& operator=(const TAudioQueuePresetElement& other);
  ~TAudioQueuePresetElement();

  std::unique_ptr<TAudioQueuePresetElement> Clone() const;
  void WriteState(TTaggedOutputStream& stream, const char* tag, int index) const;
  // False when the section is missing.
  bool RestoreState(TTaggedInputStream& stream, const char* tag, int index);
  // Switched on and not of type 6: rendering builds it.
  bool IsActiveForProcessing() const;

  std::unique_ptr<TConfig> opcodes;
  TPluginRef plugin;
  QString title;
  QByteArray geometry;
  qint32 slot = 0;
  qint32 flags = 0;
  qint32 channelProcessing = 0;
  bool pnv = false;
  bool uiOpen = false;
  bool enabled = false;
  bool bypassed = false;
  bool locked = false;
  bool shaded = false;
};

// The "opc" value: a configuration's text block. Nothing is written without
// a configuration; reading replaces the given one (none when absent).
void WriteOpcodesBlock(TTaggedOutputStream& stream, const TConfig* config);
void ReadOpcodesBlock(TTaggedInputStream& stream, std::unique_ptr<TConfig>& config);

// What a master-section preset holds: the recorded elements in capture
// order, the stream format and the focused slot when captured, and which
// parts of the master section it covers. Files of kind "AudioQueuePreset"
// in "Presets/Master Section"; the per-user file "MasterSectionPreset"
// carries the section from one run to the next.
class TAudioQueuePreset : public TAbstractPreset
{
public:
  TAudioQueuePreset();
  explicit TAudioQueuePreset(const QString& name);
  TAudioQueuePreset(const TAudioQueuePreset& other);
  TAudioQueuePreset& operator=(const TAudioQueuePreset& other);
  ~TAudioQueuePreset() override;

  // A master-section preset never reports a difference.
  int Compare(const TAbstractPreset&) const override { return 0; }
  std::unique_ptr<TAbstractPreset> Clone() const override;
  std::unique_ptr<TAbstractPreset> CreateDefault() const override;
  bool ResetToDefaults() override;
  // The file form: the framework's "bas", then the fields below.
  void WriteState(TTaggedOutputStream& stream) const override;
  void RestoreState(TTaggedInputStream& stream) override;
  // Before saving: the chosen parts are captured anew from the master
  // section; false cancels the saving.
  bool AboutToSave(QObject* window) override;
  void Clear() override { ClearContents(); }

  // The same form inside a section of the caller's.
  void WriteStateIn(TTaggedOutputStream& stream, const char* section) const;
  // False when the section is missing (nothing changes then).
  bool RestoreStateIn(TTaggedInputStream& stream, const char* section);
  void ClearContents();
  void SetName(const QString& text) { name = text; }
  QString GetDisplayName() const { return name.isEmpty() ? GetTitle() : name; }
  bool HasFile() const;

  std::vector<std::unique_ptr<TAudioQueuePresetElement>> elements;
  QString name;
  qint32 sampleRate = 0;
  qint32 channelCount = 0;
  qint32 channelMap = 0;
  qint32 focusedSlot = 0;
  QPoint chainWindowPos;
  qint32 effectsPart = PartUnset;
  qint32 masterLevelPart = PartUnset;
  qint32 resamplingPart = PartUnset;
  qint32 finalPart = PartUnset;
  qint32 playbackPart = PartUnset;
  qint32 excludeLocked = PartUnset;

private:
  void WriteFields(TTaggedOutputStream& stream) const;
  void ReadFields(TTaggedInputStream& stream);
  void CopyFields(const TAudioQueuePreset& other);
};

// The identity a stored element names: the registered plug-in of the key,
// else a new identity from name, type and unique id, so that a plug-in that
// is not installed keeps its identity.
// MINIMAL BODY for the merge: stands in for TPluginRegistry::Resolve, which
// plug-in hosting builds; the integrator points the callers at it.
TPluginRef ResolvePresetPluginRef(const QByteArray& key, const QString& name, int type,
                                  const QByteArray& uid);
