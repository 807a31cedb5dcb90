/*
 * Pairs a key with a value and lets the key stand for the pair: equality, order and hash all ask
 * the key and ignore the value. Two associations with equal keys are therefore equal whatever
 * their values.
 */
#include "base/cm/CmAssociation.h"

#include "base/cm/FArchive.h"

MetaClass CmAssociation::metaClassRecord(
    "CmAssociation", [] { return static_cast<FObject*>(new CmAssociation); }, nullptr,
    &CmObject::metaClassRecord);

bool CmAssociation::isEqual(const CmObject* other) const
{
  auto* association = FCast<CmAssociation>(other);
  return association && m_key && m_key->isEqual(association->m_key);
}

std::int32_t CmAssociation::compare(const CmObject* other) const
{
  // Anything that is not an association, or a pair without a key, yields -1, so this order is not
  // symmetric in those cases.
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
  // A deep copy: key and value are cloned too, and a null half stays null.
  return new CmAssociation(m_key ? m_key->clone() : nullptr, m_value ? m_value->clone() : nullptr);
}

bool CmAssociation::writeArchive(FArchive& archive)
{
  return archive.writeObject(m_key) && archive.writeObject(m_value);
}

bool CmAssociation::readArchive(FArchive& archive)
{
  // Key first, then value, as writeArchive puts them.
  m_key = archive.readObject(CmObject::kClassName);
  m_value = archive.readObject(CmObject::kClassName);
  if (m_key && m_value)
    return true;
  // The reader discards an association it could not read, with nobody left
  // to give back the reference of the half that was read.
  for (CmObject** half : {&m_key, &m_value}) {
    if (*half)
      (*half)->release();
    *half = nullptr;
  }
  return false;
}
