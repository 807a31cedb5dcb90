#include "foundation/base/host/CmDelegatingUnknown.h"

#include "foundation/base/IPtr.h"
#include "foundation/base/files/FAttributes.h"
#include "foundation/base/host/CmUID.h"
#include "foundation/base/host/FModuleBase.h"
#include "foundation/base/host/IAttributeState.h"

#include <atomic>

MetaClass CmDelegatingUnknown::metaClassRecord(
    "CmDelegatingUnknown", [] { return static_cast<FObject*>(new CmDelegatingUnknown); }, nullptr,
    &CmObject::metaClassRecord);

namespace {

std::atomic<CmDelegatingUnknown::InstanceCreator> s_creator{nullptr};

IPtr<IAttributeState> attributeState(FUnknown* inner)
{
  void* answer = nullptr;
  if (!inner || inner->queryInterface(IAttributeState::iid, &answer) != resultOk || !answer)
    return {};
  return IPtr<IAttributeState>::adopt(static_cast<IAttributeState*>(answer));
}

FUnknown* identity(FUnknown* unknown)
{
  void* answer = nullptr;
  if (!unknown || unknown->queryInterface(FUnknown::iid, &answer) != resultOk || !answer)
    return unknown;
  auto* result = static_cast<FUnknown*>(answer);
  result->release();
  return result;
}

} // namespace

CmDelegatingUnknown::CmDelegatingUnknown(FUnknown* inner, FModuleBase* owner) : m_inner(inner), m_owner(owner)
{
  if (m_inner)
    m_inner->addRef();
  if (m_owner)
    m_owner->use();
}

CmDelegatingUnknown::~CmDelegatingUnknown()
{
  if (m_inner)
    m_inner->release();
  if (m_owner)
    m_owner->unuse();
}

void CmDelegatingUnknown::setInstanceCreator(InstanceCreator creator)
{
  s_creator = creator;
}

ResultCode CmDelegatingUnknown::queryInterface(const TUID iid, void** object)
{
  if (m_inner)
    return m_inner->queryInterface(iid, object);
  *object = nullptr;
  return resultNoInterface;
}

bool CmDelegatingUnknown::isEqual(const CmObject* other) const
{
  const auto* wrapper = FCast<CmDelegatingUnknown>(other);
  if (!wrapper || wrapper == this)
    return other == this;
  return wrapper->m_owner == m_owner && m_inner && identity(wrapper->m_inner) == identity(m_inner);
}

bool CmDelegatingUnknown::writeArchive(FArchive& archive)
{
  IPtr<IAttributeState> state = attributeState(m_inner);
  if (!state)
    return false;
  IPtr<FAttributes> tree = IPtr<FAttributes>::adopt(new FAttributes);
  TUID bytes = {};
  if (state->saveState(static_cast<IAttributes*>(tree.get())) != resultOk ||
      state->getClassId(bytes) != resultOk)
    return false;
  CmUID classId{FUID(bytes)};
  classId.writeArchive(archive);
  return tree->writeArchive(archive);
}

void CmDelegatingUnknown::replaceInner(const FUID& classId)
{
  if (m_inner)
    m_inner->release();
  InstanceCreator creator = s_creator;
  m_inner = creator ? creator(classId) : nullptr;
}

bool CmDelegatingUnknown::readArchive(FArchive& archive)
{
  CmUID classId;
  classId.readArchive(archive);
  replaceInner(classId);
  IPtr<IAttributeState> state = attributeState(m_inner);
  if (!state)
    return false;
  IPtr<FAttributes> tree = IPtr<FAttributes>::adopt(new FAttributes);
  return tree->readArchive(archive) && state->loadState(static_cast<IAttributes*>(tree.get())) == resultOk;
}

bool CmDelegatingUnknown::storeAttributes(FAttributes& attributes)
{
  IPtr<IAttributeState> state = attributeState(m_inner);
  TUID bytes = {};
  if (!state || state->getClassId(bytes) != resultOk)
    return false;
  CmUID classId{FUID(bytes)};
  classId.storeAttributes(attributes);
  auto* tree = new FAttributes;
  if (state->saveState(static_cast<IAttributes*>(tree)) != resultOk) {
    tree->release();
    return false;
  }
  return attributes.setAttributes(kStateAttribute, tree, true);
}

bool CmDelegatingUnknown::restoreAttributes(FAttributes& attributes)
{
  CmUID classId;
  if (!classId.restoreAttributes(attributes))
    return false;
  replaceInner(classId);
  IPtr<IAttributeState> state = attributeState(m_inner);
  FAttributes* tree = attributes.getAttributes(kStateAttribute);
  return state && tree && state->loadState(static_cast<IAttributes*>(tree)) == resultOk;
}
