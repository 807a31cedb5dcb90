#pragma once

#include "engine/plugins/qbx2/QbxTimeInfo.h"

#include <QPointer>

struct AEffect;
class TPluginUi;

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
