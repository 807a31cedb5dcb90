#pragma once

#include "foundation/base/IPtr.h"
#include "foundation/base/files/FAttributeArchiveBase.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CmObject;
class FArchive;
class FAttributes;
class FStreamer;
class FXmlInstance;
class FXmlReference;

// The compact binary form of an attribute tree inside an object archive.
// A tree is an int32 entry count and the entries; an entry is its 8-bit
// name, a uint16 kind (1 integer, 2 object, 4 float, 8 text) and the value;
// objects are a uint16 tag and its content. Objects other than trees,
// lists and binary blocks are written once as a record (class name, int64
// id, tree) and referred to by id afterwards; the reader leaves placeholders
// for them and binds the references once the whole tree was read.
class FBinArchive : public FAttributeArchiveBase
{
public:
  enum ETag : std::uint16_t
  {
    kObjectsOfArchive = 1,
    kIntList = 2,
    kFloatList = 3,
    kStringList = 4,
    kSubList = 5,
    kTree = 6,
    kBinary = 7,
    kObjectOfArchive = 8,
    kObjectRecord = 20,
    kObjectId = 21,
    kUtf8StringList = 41,
    kLiveObjects = 101,
    kLiveObject = 108,
    kObjectList = 201
  };
  // Nesting deeper than this is refused, in both directions, so that a
  // hostile file or a tree that contains itself cannot exhaust the stack.
  static constexpr std::int32_t kMaxDepth = 256;

  // `enclosing` serves the objects embedded in the older object format.
  FBinArchive(FStreamer& stream, bool writing, FArchive* enclosing = nullptr);
  ~FBinArchive() override;

  bool writeAttributes(FAttributes& tree);
  // Reads a tree and binds the references read to their instances.
  bool readAttributes(FAttributes& tree);

private:
  bool writeTree(FAttributes& tree);
  bool writeObjectValue(CmObject* object);
  bool writeObjectItem(CmObject* object);
  bool writeRecord(CmObject* object);
  bool readTree(FAttributes& tree);
  bool readObjectValue(FAttributes& tree, const char* name);
  bool readObjectList(FAttributes& tree, const char* name);
  bool readStringList(FAttributes& tree, const char* name, std::int32_t codePage);
  bool readArchivedObjects(FAttributes& tree, const char* name, bool list);
  bool readLiveObjects(FAttributes& tree, const char* name, bool list);
  FXmlInstance* readRecord();
  FXmlReference* newReference(std::int64_t id);
  // Whether the record of id `from` holds the record `to`, through nested
  // records and the references bound so far.
  bool holdsRecord(std::int64_t from, std::int64_t to) const;
  // Whether `count` items of at least `unit` bytes can still follow.
  bool fits(std::int64_t count, std::int64_t unit);

  FStreamer& m_stream;
  bool m_writing;
  FArchive* m_enclosing;
  std::int32_t m_depth = 0;
  std::unordered_map<const CmObject*, std::int64_t> m_written;
  std::unordered_map<std::int64_t, FXmlInstance*> m_instances;
  std::vector<IPtr<FXmlInstance>> m_read;
  std::vector<IPtr<FXmlReference>> m_references;
  // Per reference, the record whose tree it was read in (none at the top).
  std::vector<std::optional<std::int64_t>> m_referenceHolders;
  // Ids of the records being read, innermost last.
  std::vector<std::int64_t> m_openRecords;
  // Which records each record holds: nested records and bound references.
  std::unordered_map<std::int64_t, std::vector<std::int64_t>> m_holds;
};
