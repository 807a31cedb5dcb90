#pragma once

#include "foundation/base/IPtr.h"
#include "foundation/base/files/FXmlParser.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class CmObject;
class FAttributes;
class FXmlArchive;
class FXmlInstance;
class FXmlReference;

// Reads an attribute document back into a tree. Objects become placeholders
// (instances with their class name and tree, references by id) that make
// the real objects only when they are asked for; the references are bound
// to their instances once the whole document was read.
class FXmlArchiveParser : public FXmlParser
{
public:
  // What the content of an element is parsed into.
  enum EContext : std::int32_t
  {
    kObjectTree = 0,
    kMemberTree = 1,
    kBinary = 2,
    kIntList = 3,
    kFloatList = 4,
    kStringList = 5,
    kObjectList = 6,
    kSubList = 7,
    kSubListItem = 8,
    kDocument = 9,
    kLongText = 10
  };
  struct Context
  {
    EContext kind;
    void* value;
  };

  FXmlArchiveParser(FXmlArchive& archive, FAttributes& tree);
  ~FXmlArchiveParser() override;

  bool readDocument(const char* rootName);

  // Set by an empty root element: only the object of that id is read.
  void setWantedRoot(const char* name) { m_wantedRootName = name ? name : ""; }
  FAttributes& rootTrees() const { return *m_rootTrees; }
  FAttributes& rootReferences() const { return *m_rootReferences; }

protected:
  bool startElement(const char* name, const FXmlAttributeList& attributes, bool empty,
                    void* context) override;
  bool endElement(const char* name, void* context) override { return true; }
  bool characters(const char* text, std::int32_t length, void* context) override;

private:
  bool parseInto(EContext kind, void* value, bool empty);
  bool readString(FAttributes* target, const char* name, const FXmlAttributeList& attributes, bool empty);
  bool readItem(const Context& context, const FXmlAttributeList& attributes, bool empty);
  bool readObject(FAttributes* target, const Context& context, const FXmlAttributeList& attributes,
                  bool empty);
  bool readRoot(const FXmlAttributeList& attributes, bool empty);
  FXmlReference* newReference(std::uint64_t id);

  FXmlArchive& m_archive;
  FAttributes& m_tree;
  std::string m_rootName;
  std::string m_wantedRootName;
  std::uint64_t m_wantedRootId = 0;
  IPtr<FAttributes> m_rootTrees;
  IPtr<FAttributes> m_rootReferences;
  std::unordered_map<std::uint64_t, IPtr<FXmlInstance>> m_instances;
  std::vector<IPtr<FXmlReference>> m_references;
  std::string m_text;
  std::int32_t m_pendingNibble = -1;
  std::int32_t m_depth = 0;
  bool m_rootFound = false;
  bool m_done = false;
};
