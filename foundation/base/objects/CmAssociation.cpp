#include "foundation/base/objects/CmAssociation.h"

#include "foundation/base/objects/FArchive.h"

MetaClass CmAssociation::metaClassRecord(
    "CmAssociation", [] { return static_cast<FObject*>(new CmAssociation); }, nullptr,
    &CmObject::metaClassRecord);

CmAssociation::~CmAssociation()
{
  if (m_holdsReadPair)
    releaseReadPair();
}

void CmAssociation::releaseReadPair()
{
  for (CmObject** half : {&m_key, &m_value}) {
    if (*half)
      (*half)->release();
    *half = nullptr;
  }
}

bool CmAssociation::isEqual(const CmObject* other) const
{
  auto* association = FCast<CmAssociation>(other);
  return association && m_key && m_key->isEqual(association->m_key);
}

std::int32_t CmAssociation::compare(const CmObject* other) const
{
  auto* association = FCast<CmAssociation>(other);
  if (!association || !m_key)
    return -1;
  return m_key->compare(association->m_key);
}

std::uint32_t CmAssociation::hash(std::uint32_t tableSize) const
{
  return m_key ? m_key->hash(tableSize) : CmObject::hash(tableSize);
}

CmObject* CmAssociation::clone() const
{
  return new CmAssociation(m_key ? m_key->clone() : nullptr, m_value ? m_value->clone() : nullptr);
}

bool CmAssociation::writeArchive(FArchive& archive)
{
  return archive.writeObject(m_key) && archive.writeObject(m_value);
}

bool CmAssociation::readArchive(FArchive& archive)
{
  if (m_holdsReadPair)
    releaseReadPair();
  m_key = archive.readObject(CmObject::kClassName);
  m_value = archive.readObject(CmObject::kClassName);
  // The archive may place the association where nothing owns its pair (an
  // attribute tree, a list, the key of another pair, its caller), so the
  // references it handed out stay with the association itself.
  m_holdsReadPair = true;
  if (m_key && m_value)
    return true;
  releaseReadPair(); // discarded by the reader: nothing of it is kept
  m_holdsReadPair = false;
  return false;
}
