#pragma once

#include "foundation/base/IPtr.h"
#include "foundation/base/objects/CmObject.h"

#include <cstdint>
#include <string>

class FAttributes;

// A stand-in that an archive reader leaves in a tree where an object was
// written: equal, ordered and hashed by the object's id in the document.
class FXmlObject : public CmObject
{
  CM_CLASS(FXmlObject, CmObject)

public:
  explicit FXmlObject(std::uint64_t id = 0) : m_id(id) {}

  std::uint64_t id() const { return m_id; }

  bool isEqual(const CmObject* other) const override;
  std::int32_t compare(const CmObject* other) const override;
  std::uint32_t hash(std::uint32_t tableSize) const override;

  // The object this stands for, created on first request; null when it
  // cannot be had (then the next request tries again).
  virtual CmObject* resolve() { return nullptr; }
  virtual FAttributes* tree() const { return nullptr; }
  virtual bool hasClassName(const char* name) const { return false; }

  // How trees hand out the objects behind these stand-ins.
  static CmObject* resolvePlaceholder(CmObject* placeholder);

private:
  std::uint64_t m_id;
};

// An object read from an archive: its class name and its attribute tree.
// The object is made only from a registered class that is a CmObject, and
// kept only when it accepts the tree.
class FXmlInstance : public FXmlObject
{
  CM_CLASS(FXmlInstance, FXmlObject)

public:
  // Takes a reference on the tree, which may be null.
  FXmlInstance(std::uint64_t id, const char* className, FAttributes* tree);
  ~FXmlInstance() override;

  CmObject* resolve() override;
  FAttributes* tree() const override { return m_tree; }
  bool hasClassName(const char* name) const override { return name && m_className == name; }
  const std::string& storedClassName() const { return m_className; }
  // The object once it was created, without creating it.
  CmObject* object() const { return m_object.get(); }

private:
  std::string m_className;
  FAttributes* m_tree;
  IPtr<CmObject> m_object;
  bool m_resolving = false;
};

// A reference by id to an object written elsewhere in the archive; it
// answers for the instance it is bound to and for nothing without one.
class FXmlReference : public FXmlObject
{
  CM_CLASS(FXmlReference, FXmlObject)

public:
  explicit FXmlReference(std::uint64_t id, FXmlInstance* instance = nullptr);

  void bind(FXmlInstance* instance) { m_instance = instance; }
  FXmlInstance* instance() const { return m_instance.get(); }

  CmObject* resolve() override { return m_instance ? m_instance->resolve() : nullptr; }
  FAttributes* tree() const override { return m_instance ? m_instance->tree() : nullptr; }
  bool hasClassName(const char* name) const override { return m_instance && m_instance->hasClassName(name); }

private:
  IPtr<FXmlInstance> m_instance;
};
