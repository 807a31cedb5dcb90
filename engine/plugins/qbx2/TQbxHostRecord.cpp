/*
 * Keeps the host's data about an effect in a heap record whose address sits in the effect's
 * reserved1 field. The setters create the record on first use, the getters return null without
 * one, and the clear functions free it once nothing refers to it. reserved1 must therefore hold
 * either 0 or such an address before any of these functions is called.
 */
#include "engine/plugins/qbx2/TQbxHostRecord.h"

#include "engine/processing/TPluginUi.h"
#include "foundation/base/plugins/AEffect.h"

TQbxHostRecord* GetQbx2HostRecord(AEffect* effect)
{
  return effect ? reinterpret_cast<TQbxHostRecord*>(effect->reserved1) : nullptr;
}

TQbxHostRecord& EnsureQbx2HostRecord(AEffect* effect)
{
  TQbxHostRecord* record = GetQbx2HostRecord(effect);
  if (!record) {
    record = new TQbxHostRecord;
    effect->reserved1 = reinterpret_cast<QbxIntPtr>(record);
  }
  return *record;
}

void ReleaseQbx2HostRecordIfUnused(AEffect* effect)
{
  TQbxHostRecord* record = GetQbx2HostRecord(effect);
  // The editor is a QPointer, which turns null when the editor is destroyed, so a dead editor
  // doesn't keep the record alive.
  if (!record || record->owner || record->editor)
    return;
  effect->reserved1 = 0;
  delete record;
}

void SetQbx2HostOwner(AEffect* effect, IQbxHostOwner* owner)
{
  if (effect)
    EnsureQbx2HostRecord(effect).owner = owner;
}

void ClearQbx2HostOwner(AEffect* effect, IQbxHostOwner* owner)
{
  TQbxHostRecord* record = GetQbx2HostRecord(effect);
  // An owner that has already been replaced must not remove its successor.
  if (!record || record->owner != owner)
    return;
  record->owner = nullptr;
  ReleaseQbx2HostRecordIfUnused(effect);
}

void SetQbx2HostUi(AEffect* effect, TPluginUi* editor)
{
  if (effect)
    EnsureQbx2HostRecord(effect).editor = editor;
}

void ClearQbx2HostUi(AEffect* effect, TPluginUi* editor)
{
  TQbxHostRecord* record = GetQbx2HostRecord(effect);
  if (!record)
    return;
  if (record->editor == editor)
    record->editor = nullptr;
  // Tried even when `editor` wasn't the stored one, because the stored one may have died
  // meanwhile.
  ReleaseQbx2HostRecordIfUnused(effect);
}

IQbxHostOwner* GetQbx2HostOwner(AEffect* effect)
{
  TQbxHostRecord* record = GetQbx2HostRecord(effect);
  return record ? record->owner : nullptr;
}

QbxTimeInfo* GetQbx2TimeInfo(AEffect* effect)
{
  TQbxHostRecord* record = GetQbx2HostRecord(effect);
  return record ? &record->timeInfo : nullptr;
}

TPluginUi* GetQbx2HostUi(AEffect* effect)
{
  TQbxHostRecord* record = GetQbx2HostRecord(effect);
  if (!record)
    return nullptr;
  if (record->editor)
    return record->editor.data();
  return record->owner ? record->owner->OwnerEditor() : nullptr;
}
