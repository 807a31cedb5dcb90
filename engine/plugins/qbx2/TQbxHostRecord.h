#pragma once

#include "engine/plugins/qbx2/QbxTimeInfo.h"

#include <QPointer>

struct AEffect;
class TPluginUi;

// The montage's plug-in host that shares an element's effect: what the
// host callback asks of it about pins, rate and block size.
class IQbxMontageHost
{
public:
  virtual ~IQbxMontageHost() = default;
  virtual int HostInputCount() const = 0;
  virtual int HostOutputCount() const = 0;
  // 0, 1 or 2 side-chain inputs.
  virtual int SideChainInputCount() const = 0;
  // The sample rate of the host's montage; 0 without a montage.
  virtual double MontageSampleRate() const = 0;
  // Hands the rate (opcode 10) or block size (opcode 11) to the effect
  // and remembers it.
  virtual void SendSampleRate(double rate) = 0;
  virtual void SendBlockSize(int frames) = 0;
};

// What the host callback asks of the processing element that created an
// effect. The element lives a layer above; this is how it answers.
class IQbxHostOwner
{
public:
  virtual ~IQbxHostOwner() = default;
  // Channel counts of the element in its queue.
  virtual int OwnerInputChannels() const = 0;
  virtual int OwnerOutputChannels() const = 0;
  // The editor host attached to the element, or null.
  virtual TPluginUi* OwnerEditor() const = 0;
  // The montage's plug-in host registered with the element, or null.
  virtual IQbxMontageHost* OwnerMontageHost() const { return nullptr; }
};

// The host's own record on a version 2 effect, hung in the effect's first
// reserved host field: the element that created the effect, the effect's
// editor host and the time information the effect reads. It lives while it
// has an owner or a live editor.
struct TQbxHostRecord
{
  IQbxHostOwner* owner = nullptr;
  QPointer<TPluginUi> editor;
  QbxTimeInfo timeInfo{};

  TQbxHostRecord() { timeInfo.sampleRate = 44100.0; }
};

// The effect's record, or null.
TQbxHostRecord* GetQbx2HostRecord(AEffect* effect);
// The effect's record, created zero-filled when missing.
TQbxHostRecord& EnsureQbx2HostRecord(AEffect* effect);
// Frees the record when neither an owner nor a live editor refers to it.
void ReleaseQbx2HostRecordIfUnused(AEffect* effect);

void SetQbx2HostOwner(AEffect* effect, IQbxHostOwner* owner);
void ClearQbx2HostOwner(AEffect* effect, IQbxHostOwner* owner);
void SetQbx2HostUi(AEffect* effect, TPluginUi* editor);
void ClearQbx2HostUi(AEffect* effect, TPluginUi* editor);

IQbxHostOwner* GetQbx2HostOwner(AEffect* effect);
QbxTimeInfo* GetQbx2TimeInfo(AEffect* effect);
// The record's editor while it lives, else the editor attached to the owner.
TPluginUi* GetQbx2HostUi(AEffect* effect);
