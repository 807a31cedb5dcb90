#pragma once

#include "foundation/base/files/FAttributeArchiveBase.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class CmObject;
class FAttrList;
class FAttributes;
class FStream;

// An attribute tree, with every object it refers to, as a small XML
// document. The bytes are a stored format: the declaration, one root
// element, entries indented by three spaces per level, every line ended by
// a single carriage return, numbers as "%lld", "%llu" and "%.50g". Objects
// are written once with their class name and an id (their address) and
// referred to by id elsewhere; one first met deeper than kMaxFullLevel is
// written after the root's entries instead.
class FXmlArchive : public FAttributeArchiveBase
{
public:
  static constexpr std::int32_t kMaxFullLevel = 7;
  static constexpr std::int32_t kMaxValueLength = 2048;
  static constexpr std::int32_t kBytesPerHexLine = 32;
  // Trees nested deeper than this are refused when writing and reading, so
  // that a tree containing itself or a hostile file cannot exhaust the stack.
  static constexpr std::int32_t kMaxDepth = 256;

  explicit FXmlArchive(FStream& stream) : m_stream(stream) {}

  FStream& stream() const { return m_stream; }

  // False when an object could not be written; what was written stays.
  bool writeDocument(const char* rootName, FAttributes& tree);
  // True when the document parsed and its root element was found; the tree
  // keeps what was read up to a failure.
  bool readDocument(const char* rootName, FAttributes& tree);

  // The stream halves of the settings files: the object's attribute form
  // written as a document, and read back into the object (or only checked
  // when there is none).
  static bool writeDefaults(FStream& stream, const char* rootName, CmObject& object);
  static bool readDefaults(FStream& stream, const char* rootName, CmObject* object);

private:
  bool writeEntries(FAttributes& tree, std::int32_t level);
  bool writeList(const std::string& name, FAttrList& list, std::int32_t level);
  bool writeObject(CmObject* object, const std::string* name, std::int32_t level, bool inList);
  bool writeObjectInFull(CmObject* object, const std::string* name, std::int32_t level);
  bool writeBinary(const std::string& name, const void* data, std::int64_t size, std::int32_t level);
  bool line(std::int32_t level, const std::string& text);

  FStream& m_stream;
  std::int32_t m_depth = 0;
  std::unordered_map<const CmObject*, std::uint64_t> m_written;
  std::vector<CmObject*> m_deferred;
};
