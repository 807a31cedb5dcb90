#pragma once

#include "foundation/base/IPtr.h"
#include "foundation/base/objects/CmObject.h"

class FPath;

// Walks the entries of one folder. The path an iterator answers belongs to
// it and stays valid until the next call or the iterator's end; callers
// that keep an entry copy it.
class FFileIterator : public CmObject
{
  CM_CLASS(FFileIterator, CmObject)

public:
  explicit FFileIterator(FObject* folder = nullptr) : m_folder(folder) {}
  FFileIterator(const FFileIterator& other) : CmObject(), m_folder(other.m_folder) {}

  CmObject* clone() const override { return new FFileIterator(*this); }

  virtual FPath* peekNext() { return nullptr; }
  virtual FPath* next() { return nullptr; }
  virtual void reset() {}

  FObject* folder() const { return m_folder.get(); }

private:
  IPtr<FObject> m_folder;
};
