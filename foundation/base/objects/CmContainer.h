#pragma once

#include "foundation/base/objects/CmIterator.h"
#include "foundation/base/objects/CmObject.h"

#include <memory>

// The abstract base of the containers of CmObjects. Its ownership mode
// decides what happens to the references of the items: not owning leaves
// them alone, owning takes over the caller's reference on add (and clones
// items when copying), shared adds a reference of its own.
class CmContainer : public CmObject
{
  CM_CLASS(CmContainer, CmObject)

public:
  enum EOwnership : std::int16_t
  {
    kNotOwning = 0,
    kOwning = 1,
    kShared = 2
  };

  virtual std::int32_t size() const { return m_size; }
  virtual std::int32_t count() const { return m_size; }
  virtual bool isEmpty() const { return m_size == 0; }
  virtual bool add(CmObject* item) = 0;
  virtual bool remove(CmObject* item) = 0;
  // Removes the item that the iterator's current() names.
  virtual bool removeCurrent(CmIterator& iterator) = 0;
  virtual bool removeAt(std::int32_t index) = 0;
  virtual void removeAll() = 0;
  virtual CmObject* at(std::int32_t index);
  // The generic searches ask the argument's isEqual with each item.
  virtual CmObject* find(const CmObject* object);
  virtual bool contains(const CmObject* object) { return find(object) != nullptr; }
  virtual bool containsIdentical(const CmObject* object);
  virtual std::int32_t occurrences(const CmObject* object);
  virtual std::int32_t indexOf(const CmObject* object);
  virtual std::unique_ptr<CmIterator> newIterator() = 0;
  // Takes over the other's mode, then adds its items as addAll does.
  virtual void copyFrom(CmContainer& other);

  // Adds every item of the other container (clones when owning).
  bool addAll(CmContainer& other);

  std::int16_t ownership() const { return m_ownership; }
  void setOwnership(std::int16_t mode) { m_ownership = mode; }

  // Mode (16 bits), count (32 bits), then each item through the archive.
  // Items read into a container that does not own them keep the reference
  // the archive handed out, and the container holds them as a shared one
  // would (it still stores mode 0). A stored mode other than the three is
  // not read.
  bool writeArchive(FArchive& archive) override;
  bool readArchive(FArchive& archive) override;
  bool storeAttributes(FAttributes& attributes) override;
  bool restoreAttributes(FAttributes& attributes) override;

protected:
  CmContainer() = default;
  CmContainer(const CmContainer&) : CmObject() {}

  void retainElement(CmObject* item) const;
  void releaseElement(CmObject* item) const;

  std::int32_t m_size = 0;
  std::int16_t m_ownership = kNotOwning;
  // Read from an archive in mode 0: the items' references are the
  // container's own.
  bool m_holdsReadItems = false;
};
