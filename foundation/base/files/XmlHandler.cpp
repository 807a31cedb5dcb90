/*
 * Makes a new handler's array the owner of its objects; a copied handler copies the other's array
 * instead.
 */
#include "foundation/base/files/XmlHandler.h"

MetaClass XmlHandler::metaClassRecord(
    "XmlHandler", [] { return static_cast<FObject*>(new XmlHandler); }, nullptr, &CmObject::metaClassRecord);

XmlHandler::XmlHandler()
{
  m_objects.setOwnership(CmContainer::kOwning);
}

XmlHandler::XmlHandler(const XmlHandler& other) : CmObject(other), m_objects(other.m_objects) {}
