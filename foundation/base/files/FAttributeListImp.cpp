#include "foundation/base/files/FAttributeListImp.h"

#include "foundation/base/files/FStringIDAttribute.h"
#include "foundation/base/objects/CmBuffer.h"

MetaClass FAttributeListImp::metaClassRecord(
    "FAttributeListImp", [] { return static_cast<FObject*>(new FAttributeListImp); }, nullptr,
    &CmObject::metaClassRecord);

namespace {

// Creation by the two interface ids.
MetaClass s_listById(
    nullptr, [] { return static_cast<FObject*>(new FAttributeListImp); }, IAttributeList::iid);
MetaClass s_list2ById(
    nullptr, [] { return static_cast<FObject*>(new FAttributeListImp); }, IAttributeList2::iid);

CmBuffer* bufferOf(FStringIDAttribute* attribute)
{
  CmObject* object = attribute ? attribute->resolvedObject() : nullptr;
  return object && object->isKindOf(CmBuffer::kClassName) ? static_cast<CmBuffer*>(object) : nullptr;
}

} // namespace

FAttributeListImp::FAttributeListImp() : m_holder(new AttributeHolder), m_ownsHolder(true) {}

FAttributeListImp::FAttributeListImp(AttributeHolder& holder) : m_holder(&holder), m_ownsHolder(false) {}

FAttributeListImp::~FAttributeListImp()
{
  if (m_ownsHolder)
    delete m_holder;
}

ResultCode FAttributeListImp::queryInterface(const TUID iid, void** object)
{
  if (FUID::equals(iid, IAttributeList::iid) || FUID::equals(iid, IAttributeList2::iid)) {
    addRef();
    *object = static_cast<IAttributeList2*>(this);
    return resultOk;
  }
  return CmObject::queryInterface(iid, object);
}

bool FAttributeListImp::setInt(const char* name, std::int64_t value)
{
  return AttributeHolder::setInt(*m_holder, name, value);
}

std::int64_t FAttributeListImp::getInt(const char* name)
{
  FStringIDAttribute* attribute = AttributeHolder::find(*m_holder, name);
  return attribute ? attribute->getInt() : 0;
}

bool FAttributeListImp::tryGetInt(const char* name, std::int64_t* value)
{
  FStringIDAttribute* attribute = AttributeHolder::find(*m_holder, name);
  if (!attribute || !value)
    return false;
  *value = attribute->getInt();
  return true;
}

bool FAttributeListImp::setFloat(const char* name, double value)
{
  return AttributeHolder::setFloat(*m_holder, name, value);
}

double FAttributeListImp::getFloat(const char* name)
{
  FStringIDAttribute* attribute = AttributeHolder::find(*m_holder, name);
  return attribute ? attribute->getFloat() : 0;
}

bool FAttributeListImp::tryGetFloat(const char* name, double* value)
{
  FStringIDAttribute* attribute = AttributeHolder::find(*m_holder, name);
  if (!attribute || !value)
    return false;
  *value = attribute->getFloat();
  return true;
}

bool FAttributeListImp::setString(const char* name, const char16_t* text)
{
  return AttributeHolder::setString16(*m_holder, name, text);
}

const char16_t* FAttributeListImp::getString(const char* name)
{
  FStringIDAttribute* attribute = AttributeHolder::find(*m_holder, name);
  return attribute ? attribute->getString16() : nullptr;
}

bool FAttributeListImp::contains(const char* name)
{
  return AttributeHolder::find(*m_holder, name) != nullptr;
}

bool FAttributeListImp::remove(const char* name)
{
  return m_holder->remove(name);
}

bool FAttributeListImp::isEmpty()
{
  return m_holder->isEmpty();
}

bool FAttributeListImp::copyTo(IAttributeList2* target)
{
  if (!target)
    return false;
  m_holder->makeArray();
  for (std::int32_t i = 0; i < m_holder->count(); ++i) {
    FStringIDAttribute* attribute = m_holder->at(i);
    switch (attribute->kind()) {
    case FAttributeValue::kText:
      target->setString(attribute->name8(), attribute->getString16());
      break;
    case FAttributeValue::kFloat:
      target->setFloat(attribute->name8(), attribute->getFloat());
      break;
    case FAttributeValue::kInteger:
      target->setInt(attribute->name8(), attribute->getInt());
      break;
    default:
      break;
    }
  }
  return true;
}

bool FAttributeListImp::setBinary(const char* name, const void* data, std::uint32_t size)
{
  if (!name || !data || size == 0)
    return false;
  return AttributeHolder::setObject(*m_holder, name, new CmBuffer(data, size), 1);
}

bool FAttributeListImp::getBinary(const char* name, const void** data, std::uint32_t* size)
{
  if (!name || !data || !size)
    return false;
  CmBuffer* buffer = bufferOf(AttributeHolder::find(*m_holder, name));
  if (!buffer)
    return false;
  *data = buffer->data();
  *size = buffer->fillSize();
  return true;
}

const void* FAttributeListImp::getBinaryData(const char* name, std::uint32_t minimumSize)
{
  CmBuffer* buffer = bufferOf(AttributeHolder::find(*m_holder, name));
  return buffer && buffer->fillSize() >= minimumSize ? buffer->data() : nullptr;
}

bool FAttributeListImp::setObject(const char* name, FUnknown* object)
{
  if (!object)
    return AttributeHolder::setObject(*m_holder, name, nullptr, 0);
  FObject* view = FObject::unknownToObject(object);
  const bool isCmObject = view && view->isKindOf(CmObject::kClassName);
  if (view)
    view->release();
  if (isCmObject)
    return AttributeHolder::setObject(*m_holder, name, static_cast<CmObject*>(view), 0);
  // A foreign object: the list takes over the caller's reference.
  return AttributeHolder::setUnknown(*m_holder, name, object, 1);
}

FUnknown* FAttributeListImp::getObject(const char* name)
{
  FStringIDAttribute* attribute = AttributeHolder::find(*m_holder, name);
  CmObject* object = attribute ? attribute->resolvedObject() : nullptr;
  return object ? static_cast<FUnknown*>(static_cast<FObject*>(object)) : nullptr;
}
