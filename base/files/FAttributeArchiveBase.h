#pragma once

#include "base/IPtr.h"
#include "base/cm/CmObject.h"

// The common base of the XML and binary attribute archives: two optional
// objects that live as long as the archive does.
class FAttributeArchiveBase
{
public:
  FAttributeArchiveBase() = default;
  FAttributeArchiveBase(const FAttributeArchiveBase&) = delete;
  FAttributeArchiveBase& operator=(const FAttributeArchiveBase&) = delete;
  virtual ~FAttributeArchiveBase() = default;

  void keep(CmObject* first, CmObject* second = nullptr)
  {
    m_first = first;
    m_second = second;
  }

private:
  IPtr<CmObject> m_first;
  IPtr<CmObject> m_second;
};
