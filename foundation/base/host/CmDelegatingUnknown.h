#pragma once

#include "foundation/base/objects/CmObject.h"

class FModuleBase;
class FUID;

// Wraps a component that lives outside the older object family (an
// instance made by a plug-in module) so that containers and archives can
// hold it: interface queries go to the component, its module stays in use
// while the wrapper lives, and it persists as its class id plus the state
// the component saves through IAttributeState.
//
// Reading recreates the component through the instance creator that the
// component registry installs. The creator decides which class ids it
// makes; a stored class id alone never causes a module to be loaded here.
class CmDelegatingUnknown : public CmObject
{
  CM_CLASS(CmDelegatingUnknown, CmObject)
public:
  // Answers a new instance of the class with one reference, or null.
  using InstanceCreator = FUnknown* (*)(const FUID& classId);

  // Takes a reference on `inner`; tells `owner` (not referenced) that the
  // wrapper uses it.
  explicit CmDelegatingUnknown(FUnknown* inner = nullptr, FModuleBase* owner = nullptr);
  CmDelegatingUnknown(const CmDelegatingUnknown&) = delete;
  ~CmDelegatingUnknown() override;

  // Answered by the inner object alone; nothing without one.
  ResultCode queryInterface(const TUID iid, void** object) override;
  // Another wrapper is equal when it wraps the same component (by its
  // FUnknown identity) for the same owner.
  bool isEqual(const CmObject* other) const override;
  // A wrapper on the same component, without owner.
  CmObject* clone() const override { return new CmDelegatingUnknown(m_inner, nullptr); }
  bool writeArchive(FArchive& archive) override;
  bool readArchive(FArchive& archive) override;
  bool storeAttributes(FAttributes& attributes) override;
  bool restoreAttributes(FAttributes& attributes) override;

  FUnknown* inner() const { return m_inner; }
  FModuleBase* owner() const { return m_owner; }

  static void setInstanceCreator(InstanceCreator creator);

  static constexpr const char* kStateAttribute = "ObjData";

private:
  void replaceInner(const FUID& classId);

  FUnknown* m_inner = nullptr;
  FModuleBase* m_owner = nullptr;
};
