#include "foundation/base/files/FXmlInstance.h"

#include "foundation/base/ClassFactory.h"
#include "foundation/base/files/FAttributes.h"

MetaClass FXmlObject::metaClassRecord("FXmlObject", nullptr, nullptr, &CmObject::metaClassRecord);
MetaClass FXmlInstance::metaClassRecord("FXmlInstance", nullptr, nullptr, &FXmlObject::metaClassRecord);
MetaClass FXmlReference::metaClassRecord("FXmlReference", nullptr, nullptr, &FXmlObject::metaClassRecord);

namespace {

// Trees resolve stand-ins as soon as this module is part of the program.
const bool s_resolverInstalled = [] {
  FAttributes::setObjectResolver(&FXmlObject::resolvePlaceholder);
  return true;
}();

} // namespace

bool FXmlObject::isEqual(const CmObject* other) const
{
  const FXmlObject* placeholder = FCast<FXmlObject>(other);
  return placeholder && placeholder->m_id == m_id;
}

std::int32_t FXmlObject::compare(const CmObject* other) const
{
  const FXmlObject* placeholder = FCast<FXmlObject>(other);
  if (!placeholder)
    return CmObject::compare(other);
  // The sign of the difference, which a 32-bit result could not hold.
  return m_id < placeholder->m_id ? -1 : (m_id > placeholder->m_id ? 1 : 0);
}

std::uint32_t FXmlObject::hash(std::uint32_t tableSize) const
{
  return static_cast<std::uint32_t>((m_id / 16) % (tableSize ? tableSize : 1));
}

CmObject* FXmlObject::resolvePlaceholder(CmObject* placeholder)
{
  FXmlObject* object = FCast<FXmlObject>(placeholder);
  return object ? object->resolve() : nullptr;
}

FXmlInstance::FXmlInstance(std::uint64_t id, const char* className, FAttributes* tree)
    : FXmlObject(id), m_className(className ? className : ""), m_tree(tree)
{
  if (m_tree)
    m_tree->addRef();
}

FXmlInstance::~FXmlInstance()
{
  if (m_tree)
    m_tree->release();
}

CmObject* FXmlInstance::resolve()
{
  if (m_object)
    return m_object.get();
  if (!m_tree || m_className.empty() || m_resolving)
    return nullptr;
  // Only a class registered by that name can be made, never one named by
  // its id, so a file cannot pick arbitrary code to run.
  const MetaClass* record = ClassFactory::instance()->findClass(m_className.c_str());
  FObject* created = record ? record->create() : nullptr;
  CmObject* object = FCast<CmObject>(created);
  if (!object) {
    if (created)
      created->release();
    return nullptr;
  }
  // A tree that refers back to its own object meets this instance again
  // while it is restored; that inner request answers null instead of
  // making objects without end.
  m_resolving = true;
  const bool restored = object->restoreAttributes(*m_tree);
  m_resolving = false;
  if (!restored) {
    object->release();
    return nullptr;
  }
  m_object = IPtr<CmObject>::adopt(object);
  return object;
}

FXmlReference::FXmlReference(std::uint64_t id, FXmlInstance* instance) : FXmlObject(id), m_instance(instance)
{
}
