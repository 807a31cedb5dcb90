#pragma once

#include "foundation/base/IPtr.h"
#include "foundation/base/objects/CmObject.h"

#include <cstdint>
#include <vector>

class FNPath;

// One change the native file system made on disk: the kind (1 written or
// created, 2 removed, 4 renamed) with the changed item and the other path
// (the old name of a renamed item). The first object is the item, or the
// other path when no item was given.
class FileSystemChange : public CmObject
{
  CM_CLASS(FileSystemChange, CmObject)

public:
  FileSystemChange(std::int32_t kind = 0, FObject* item = nullptr, FObject* other = nullptr);
  FileSystemChange(const FileSystemChange& other);

  CmObject* clone() const override { return new FileSystemChange(*this); }

  std::int32_t kind() const { return m_kind; }
  FObject* first() const { return m_first.get(); }
  FObject* item() const { return m_item.get(); }
  FObject* other() const { return m_other.get(); }

private:
  std::int32_t m_kind;
  IPtr<FObject> m_first;
  IPtr<FObject> m_item;
  IPtr<FObject> m_other;
};

// What listeners receive: the kind, the item, the other path, the first.
struct FileSystemChangeEvent
{
  std::int32_t kind;
  FObject* item;
  FObject* other;
  FObject* first;
};

class IFileSystemChangeListener
{
public:
  virtual void fileSystemChanged(const FileSystemChangeEvent& event) = 0;

protected:
  ~IFileSystemChangeListener() = default;
};

// The listeners of the native file system, called in the order added.
// Listeners may remove themselves or others while being called: removals
// during a delivery are marked and take effect when it ends. A delivery
// started from within a delivery is refused.
class ChangeListenerList
{
public:
  void add(IFileSystemChangeListener* listener);
  void remove(IFileSystemChangeListener* listener);
  // 0, or 1 when a nested delivery was refused.
  std::int32_t deliver(const FileSystemChangeEvent& event);
  std::size_t count() const;

private:
  struct Entry
  {
    IFileSystemChangeListener* listener;
    bool removed;
  };

  bool m_allowNested = false;
  std::int32_t m_depth = 0;
  std::vector<Entry> m_entries;
};
