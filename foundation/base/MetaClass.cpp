/*
 * Fills in class records and enters them into the ClassFactory as they are constructed.
 */
#include "foundation/base/MetaClass.h"

#include "foundation/base/ClassFactory.h"

MetaClass::MetaClass(const char* name, CreateFunction create, const TUID classId, const MetaClass* baseClass,
                     std::uint16_t flags)
    : m_name(name), m_storedName(name), m_create(create), m_baseClass(baseClass), m_flags(flags)
{
  // The id is set before registration, so that the factory receives a complete record.
  if (classId)
    m_classId = classId;
  if (create || baseClass)
    if (ClassFactory* factory = ClassFactory::instance())
      factory->registerClass(this);
}

// The source must already be constructed: its create function is copied now, and with several
// aliases the last one sets the stored name.
MetaClass::MetaClass(MetaClass& source, const char* aliasName)
    : m_name(aliasName), m_storedName(aliasName), m_create(source.m_create), m_baseClass(nullptr), m_flags(0)
{
  source.m_storedName = aliasName;
  if (m_create)
    if (ClassFactory* factory = ClassFactory::instance())
      factory->registerClass(this);
}
