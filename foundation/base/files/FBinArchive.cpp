/*
 * Turns an attribute tree into a compact binary stream and back. Writing descends from writeTree
 * through writeObjectValue and writeObjectItem to writeRecord, with m_written deciding whether an
 * object goes out as a record or only as an id. Reading mirrors that path, but an id may come
 * before its record, so references are collected during the read and bound at the end of
 * readAttributes. Nothing in the stream describes its own layout beyond counts and tags, so a
 * change on one side needs the same change on the other.
 */
#include "foundation/base/files/FBinArchive.h"

#include "foundation/base/String.h"
#include "foundation/base/TextCodec.h"
#include "foundation/base/files/FAttrList.h"
#include "foundation/base/files/FAttributes.h"
#include "foundation/base/files/FMemoryStream.h"
#include "foundation/base/files/FStringIDAttribute.h"
#include "foundation/base/files/FXmlInstance.h"
#include "foundation/base/objects/CmBuffer.h"
#include "foundation/base/objects/FArchive.h"
#include "foundation/base/objects/FStreamer.h"

#include <string>

namespace {

constexpr std::uint16_t kKindInteger = 1;
constexpr std::uint16_t kKindObject = 2;
constexpr std::uint16_t kKindFloat = 4;
constexpr std::uint16_t kKindText = 8;
constexpr std::int32_t kAppend = FAttributes::kAlwaysAppend;

bool writeTag(FStreamer& stream, std::uint16_t tag)
{
  return stream.writeInt16(static_cast<std::int16_t>(tag));
}

bool readTag(FStreamer& stream, std::uint16_t& tag)
{
  std::int16_t value = 0;
  const bool read = stream.readInt16(value);
  tag = static_cast<std::uint16_t>(value);
  return read;
}

// The 8-bit form of a text read back: names and class names.
std::string narrowText(const String& text)
{
  // A null pointer from text8 becomes an empty string, since a std::string must not be built from
  // null.
  if (!text.isWide())
    return text.text8() ? text.text8() : "";
  String copy(text);
  copy.makeNarrow(TextCodec::kCodePageUTF8);
  return copy.text8() ? copy.text8() : "";
}

// Keeps a counter up for the time of one nested call.
class DepthGuard
{
public:
  // The count rises before tooDeep is asked, so with a limit of 256 the 256th nested call passes
  // and the 257th is refused. The destructor lowers it on every return path, early failures
  // included.
  explicit DepthGuard(std::int32_t& depth) : m_depth(++depth) {}
  ~DepthGuard() { --m_depth; }
  bool tooDeep() const { return m_depth > FBinArchive::kMaxDepth; }

private:
  std::int32_t& m_depth;
};

} // namespace

FBinArchive::FBinArchive(FStreamer& stream, bool writing, FArchive* enclosing)
    : m_stream(stream), m_writing(writing), m_enclosing(enclosing)
{
}

FBinArchive::~FBinArchive() = default;

// Zero and negative counts pass, so a caller that sizes memory by the count must test the sign
// itself. A negative bytesLeft accepts any count. Dividing instead of multiplying avoids overflow:
// with 100 bytes left and a unit of 8, 12 items pass and 13 do not.
bool FBinArchive::fits(std::int64_t count, std::int64_t unit)
{
  if (count <= 0)
    return true;
  const std::int64_t left = m_stream.bytesLeft();
  return left < 0 || count <= left / unit;
}

// Writing

bool FBinArchive::writeAttributes(FAttributes& tree)
{
  // Each call writes a tree that must stand alone, so no id from an earlier call may be referred
  // to.
  m_written.clear();
  return writeTree(tree);
}

bool FBinArchive::writeTree(FAttributes& tree)
{
  DepthGuard depth(m_depth);
  if (depth.tooDeep())
    return false;
  // The count goes out first, so each entry must then produce a name and a kind, even one without
  // a value. Leaving one out would shift everything the reader takes after it.
  const std::int32_t count = tree.entryCount();
  if (!m_stream.writeInt32(count))
    return false;
  for (std::int32_t i = 0; i < count; ++i) {
    FStringIDAttribute* entry = tree.entryAt(i);
    if (!m_stream.writeString8(entry->name8()))
      return false;
    bool written = false;
    switch (entry->kind()) {
    case FAttributeValue::kInteger:
      written = writeTag(m_stream, kKindInteger) && m_stream.writeInt64(entry->getInt());
      break;
    case FAttributeValue::kFloat:
      written = writeTag(m_stream, kKindFloat) && m_stream.writeDouble(entry->getFloat());
      break;
    case FAttributeValue::kText:
      written = writeTag(m_stream, kKindText) &&
                (entry->isWideString() ? m_stream.writeString16(entry->getString16())
                                       : m_stream.writeString8(entry->getString8()));
      break;
    default:
      if (CmObject* object = entry->resolvedObject())
        written = writeTag(m_stream, kKindObject) && writeObjectValue(object);
      else // an empty object entry: a kind the reader passes over
        written = writeTag(m_stream, 0);
      break;
    }
    if (!written)
      return false;
  }
  return true;
}

// Trees, lists and binary blocks are written in place each time they occur; what is left goes to
// writeObjectItem. A tree shared by two entries is therefore written twice, while another kind of
// object gets one record and then an id.
bool FBinArchive::writeObjectValue(CmObject* object)
{
  if (auto* subTree = FCast<FAttributes>(object))
    return writeTag(m_stream, kTree) && writeTree(*subTree);

  if (auto* list = FCast<FAttrList>(object)) {
    list->reset();
    bool written = false;
    if (auto* objects = FCast<FObjectList>(list)) {
      written = writeTag(m_stream, kObjectList) && m_stream.writeInt32(objects->count());
      for (std::int32_t i = 0; written && i < objects->count(); ++i)
        written = writeObjectItem(objects->at(i));
    } else if (auto* trees = FCast<FSubList>(list)) {
      // The list takes a nesting level besides that of each tree in it, as the kSubList case of
      // the reader does, so both sides reach the limit at the same depth.
      DepthGuard depth(m_depth);
      written = !depth.tooDeep() && writeTag(m_stream, kSubList) && m_stream.writeInt32(trees->count());
      for (std::int32_t i = 0; written && i < trees->count(); ++i)
        written = writeTree(*trees->at(i));
    } else if (auto* numbers = FCast<FIntList>(list)) {
      written = writeTag(m_stream, kIntList) && m_stream.writeInt32(numbers->count());
      for (std::int64_t value : numbers->values)
        written = written && m_stream.writeInt64(value);
    } else if (auto* floats = FCast<FFloatList>(list)) {
      written = writeTag(m_stream, kFloatList) && m_stream.writeInt32(floats->count());
      for (double value : floats->values)
        written = written && m_stream.writeDouble(value);
    } else if (auto* texts = FCast<FStringList>(list)) {
      written = writeTag(m_stream, kStringList) && m_stream.writeInt32(texts->count());
      for (const std::u16string& text : texts->values)
        written = written && m_stream.writeString16(text.c_str(), static_cast<std::int32_t>(text.size()));
    } else {
      // The object kind is already in the stream, so a list of another type still needs a tag; 0
      // has no content and the reader passes over it.
      written = writeTag(m_stream, 0);
    }
    list->reset();
    return written;
  }

  const void* data = nullptr;
  // -1 means neither a buffer nor a memory stream; 0 is a real, empty block and is still written
  // as kBinary.
  std::int64_t size = -1;
  if (auto* buffer = FCast<CmBuffer>(object)) {
    data = buffer->data();
    size = buffer->fillSize();
  } else if (auto* memory = FCast<FMemoryStream>(object)) {
    data = memory->getData();
    size = memory->getSize();
  }
  if (size >= 0) {
    const auto bytes = static_cast<std::int32_t>(size);
    return writeTag(m_stream, kBinary) && m_stream.writeInt32(bytes) &&
           (bytes == 0 || m_stream.writeRaw(data, bytes) == bytes);
  }
  return writeObjectItem(object);
}

// An object written once as a record and later by its id.
bool FBinArchive::writeObjectItem(CmObject* object)
{
  // A bound reference is replaced by its instance, so the target gets its record if this is its
  // first appearance. An unbound one can only pass on its id.
  if (auto* reference = FCast<FXmlReference>(object)) {
    if (!reference->instance())
      return writeTag(m_stream, kObjectId) && m_stream.writeInt64(static_cast<std::int64_t>(reference->id()));
    object = reference->instance();
  }
  if (!object)
    return writeTag(m_stream, kObjectId) && m_stream.writeInt64(0);
  auto found = m_written.find(object);
  if (found != m_written.end())
    return writeTag(m_stream, kObjectId) && m_stream.writeInt64(found->second);
  return writeTag(m_stream, kObjectRecord) && writeRecord(object);
}

bool FBinArchive::writeRecord(CmObject* object)
{
  auto* instance = FCast<FXmlInstance>(object);
  if (instance && instance->tree()) {
    const auto id = static_cast<std::int64_t>(instance->id());
    // Entered before the tree is written, so that an object reached again from inside its own tree
    // goes out as an id instead of recursing.
    m_written.emplace(object, id);
    return m_stream.writeString8(instance->storedClassName().c_str()) && m_stream.writeInt64(id) &&
           writeTree(*instance->tree());
  }
  // A placeholder without a tree must make its object, which is then stored like a live one; if it
  // cannot, the whole write fails.
  if (instance) {
    object = instance->resolve();
    if (!object)
      return false;
  }
  const auto id = static_cast<std::int64_t>(archivedId(object));
  // Placeholder and object share one id, so meeting either of them later refers to this record.
  if (instance)
    m_written.emplace(instance, id);
  m_written.emplace(object, id);
  IPtr<FAttributes> tree = owned(new FAttributes);
  if (!object->storeAttributes(*tree))
    return false;
  return m_stream.writeString8(archivedClassName(*object)) && m_stream.writeInt64(id) && writeTree(*tree);
}

// Reading

bool FBinArchive::readAttributes(FAttributes& tree)
{
  m_instances.clear();
  m_references.clear();
  m_read.clear();
  m_openRecords.clear();
  m_holds.clear();
  m_referenceHolders.clear();
  const bool read = readTree(tree);
  // Binding also runs after a failed read, for whatever part was read.
  for (size_t i = 0; i < m_references.size(); ++i) {
    const auto id = static_cast<std::int64_t>(m_references[i]->id());
    auto found = m_instances.find(id);
    if (found == m_instances.end())
      continue;
    // A reference inside a record holds what it is bound to: a binding that
    // would let a record hold itself, directly or through others, is a
    // cycle that is never freed, and the reference stays unbound.
    const std::optional<std::int64_t> holder = m_referenceHolders[i];
    // If record 5 refers to 7 and 7 to 5, the first reference is bound and noted as 5 holding 7.
    // For the second, holdsRecord(5, 7) is then true and it stays unbound, so reading order
    // decides which one is kept. References at the top level have no holder and need no check.
    if (holder) {
      if (holdsRecord(id, *holder))
        continue;
      m_holds[*holder].push_back(id);
    }
    m_references[i]->bind(found->second);
  }
  m_references.clear();
  m_referenceHolders.clear();
  m_holds.clear();
  m_instances.clear();
  m_read.clear();
  return read;
}

// Walks m_holds with its own stack instead of recursing, so a long chain does not use up the call
// stack. The seen set visits each id once. A record counts as holding itself, because `from` is
// compared first, so a reference to its own record stays unbound.
bool FBinArchive::holdsRecord(std::int64_t from, std::int64_t to) const
{
  std::vector<std::int64_t> pending{from};
  std::unordered_set<std::int64_t> seen{from};
  while (!pending.empty()) {
    const std::int64_t at = pending.back();
    pending.pop_back();
    if (at == to)
      return true;
    auto held = m_holds.find(at);
    if (held == m_holds.end())
      continue;
    for (std::int64_t next : held->second)
      if (seen.insert(next).second)
        pending.push_back(next);
  }
  return false;
}

bool FBinArchive::readTree(FAttributes& tree)
{
  DepthGuard depth(m_depth);
  if (depth.tooDeep())
    return false;
  std::int32_t count = 0;
  if (!m_stream.readInt32(count))
    return false;
  // Every entry takes at least its name length and its kind.
  if (!fits(count, 6))
    return false;
  for (std::int32_t i = 0; i < count; ++i) {
    String nameText;
    m_stream.readString(nameText);
    const std::string name = narrowText(nameText);
    std::uint16_t kind = 0;
    if (!readTag(m_stream, kind))
      return false;
    switch (kind) {
    case kKindInteger: {
      std::int64_t value = 0;
      if (!m_stream.readInt64(value))
        return false;
      tree.setInt(name.c_str(), value, kAppend);
      break;
    }
    case kKindFloat: {
      double value = 0;
      if (!m_stream.readDouble(value))
        return false;
      tree.setFloat(name.c_str(), value, kAppend);
      break;
    }
    case kKindText: {
      String text;
      if (!m_stream.readString(text))
        return false;
      // Empty texts leave no entry, so a tree read back can have fewer entries than were written.
      if (!text.isEmpty())
        tree.setString(name.c_str(), text, true, kAppend);
      break;
    }
    case kKindObject:
      if (!readObjectValue(tree, name.c_str()))
        return false;
      break;
    // The writer's kind 0 lands here; it has no value, so the next entry follows directly.
    default:
      break;
    }
  }
  return true;
}

// The caller gets a borrowed pointer and adds its own hold through shared(), while m_references
// keeps the reference until it is bound. Both vectors must grow together because they are matched
// by index. The holder is the innermost open record: a reference in record 7 nested in record 5
// belongs to 7.
FXmlReference* FBinArchive::newReference(std::int64_t id)
{
  auto* reference = new FXmlReference(static_cast<std::uint64_t>(id));
  m_references.push_back(IPtr<FXmlReference>::adopt(reference));
  m_referenceHolders.push_back(m_openRecords.empty() ? std::nullopt
                                                     : std::optional<std::int64_t>(m_openRecords.back()));
  return reference;
}

bool FBinArchive::readObjectValue(FAttributes& tree, const char* name)
{
  std::uint16_t tag = 0;
  if (!readTag(m_stream, tag))
    return false;
  std::int32_t count = 0;
  switch (tag) {
  case kTree: {
    IPtr<FAttributes> subTree = owned(new FAttributes);
    if (readTree(*subTree))
      tree.setAttributes(name, subTree.take(), true);
    return true;
  }
  case kObjectList:
    return readObjectList(tree, name);
  case kSubList: {
    DepthGuard depth(m_depth);
    if (depth.tooDeep() || !m_stream.readInt32(count) || !fits(count, 4))
      return false;
    IPtr<FSubList> list = owned(new FSubList);
    for (std::int32_t i = 0; i < count; ++i) {
      IPtr<FAttributes> item = owned(new FAttributes);
      if (!readTree(*item))
        return false;
      list->append(item.get());
    }
    return tree.setObject(name, list.take(), true, kAppend);
  }
  case kIntList: {
    if (!m_stream.readInt32(count) || !fits(count, 8))
      return false;
    for (std::int32_t i = 0; i < count; ++i) {
      std::int64_t value = 0;
      if (!m_stream.readInt64(value))
        return false;
      // Values go to the tree one by one under the same name, so a list with a count of 0 leaves
      // no entry.
      tree.queueInt(name, value);
    }
    return true;
  }
  case kFloatList: {
    if (!m_stream.readInt32(count) || !fits(count, 8))
      return false;
    for (std::int32_t i = 0; i < count; ++i) {
      double value = 0;
      if (!m_stream.readDouble(value))
        return false;
      tree.queueFloat(name, value);
    }
    return true;
  }
  case kStringList:
    return readStringList(tree, name, TextCodec::defaultCodePage());
  case kUtf8StringList:
    return readStringList(tree, name, TextCodec::kCodePageUTF8);
  case kBinary: {
    // fits lets a negative count through, and cast to size_t it would ask for a huge vector, so
    // the sign is tested here.
    if (!m_stream.readInt32(count) || count < 0 || !fits(count, 1))
      return false;
    // Buffers and memory streams are both written as kBinary, and both come back as a memory
    // stream.
    IPtr<FMemoryStream> memory = owned(new FMemoryStream);
    std::vector<char> bytes(static_cast<std::size_t>(count));
    if (count > 0 &&
        (m_stream.readRaw(bytes.data(), count) != count || memory->writeRaw(bytes.data(), count) != count))
      return false;
    memory->rewind();
    return tree.setObject(name, memory.take(), true, kAppend);
  }
  case kObjectRecord:
    if (FXmlInstance* instance = readRecord())
      tree.setObject(name, shared(instance), true, kAppend);
    return true;
  case kObjectId: {
    std::int64_t id = 0;
    if (!m_stream.readInt64(id))
      return false;
    return tree.setObject(name, shared(newReference(id)), true, kAppend);
  }
  case kObjectsOfArchive:
    return readArchivedObjects(tree, name, true);
  case kObjectOfArchive:
    return readArchivedObjects(tree, name, false);
  case kLiveObjects:
    return readLiveObjects(tree, name, true);
  case kLiveObject:
    return readLiveObjects(tree, name, false);
  default:
    return true;
  }
}

bool FBinArchive::readObjectList(FAttributes& tree, const char* name)
{
  std::int32_t count = 0;
  if (!m_stream.readInt32(count) || !fits(count, 2))
    return false;
  IPtr<FObjectList> list = owned(new FObjectList(true));
  for (std::int32_t i = 0; i < count; ++i) {
    std::uint16_t tag = 0;
    if (!readTag(m_stream, tag))
      return false;
    // An item with any other tag is left out and taken to have no content, so the list can end up
    // shorter than its count. A record that fails ends the whole list.
    if (tag == kObjectRecord) {
      FXmlInstance* instance = readRecord();
      if (!instance)
        return false;
      list->append(shared(instance));
    } else if (tag == kObjectId) {
      std::int64_t id = 0;
      if (!m_stream.readInt64(id))
        return false;
      list->append(shared(newReference(id)));
    }
  }
  return tree.setObject(name, list.take(), true, kAppend);
}

bool FBinArchive::readStringList(FAttributes& tree, const char* name, std::int32_t codePage)
{
  std::int32_t count = 0;
  if (!m_stream.readInt32(count) || !fits(count, 4))
    return false;
  IPtr<FStringList> list = owned(new FStringList(true));
  for (std::int32_t i = 0; i < count; ++i) {
    String text;
    if (!m_stream.readString(text))
      return false;
    if (!text.isWide())
      text.makeWide(codePage);
    const char16_t* units = text.text16();
    // The explicit length keeps a zero unit inside the text from cutting it short, and a null
    // pointer is replaced before it reaches the string.
    list->values.emplace_back(units ? units : u"",
                              static_cast<std::size_t>(text.isEmpty() ? 0 : text.length()));
  }
  return tree.setObject(name, list.take(), true, kAppend);
}

// Objects embedded in the enclosing archive's own object format.
bool FBinArchive::readArchivedObjects(FAttributes& tree, const char* name, bool list)
{
  // Only the enclosing archive can decode these objects, and no length is read by which they could
  // be skipped.
  if (!m_enclosing)
    return false;
  std::int32_t count = 1;
  if (list && (!m_stream.readInt32(count) || !fits(count, 4)))
    return false;
  IPtr<FObjectList> objects = list ? owned(new FObjectList(true)) : IPtr<FObjectList>();
  for (std::int32_t i = 0; i < count; ++i) {
    CmObject* object = m_enclosing->readObject(CmObject::kClassName);
    // A null object is left out of the result and the loop goes on, unless the stream itself
    // failed.
    if (!object) {
      if (m_enclosing->getError() == FArchive::kStreamError)
        return false;
      continue;
    }
    if (list)
      objects->append(object);
    else
      tree.setObject(name, object, true);
  }
  return !list || tree.setObject(name, objects.take(), true, kAppend);
}

// Objects stored with their class name and tree, made right away.
bool FBinArchive::readLiveObjects(FAttributes& tree, const char* name, bool list)
{
  std::int32_t count = 1;
  // The least object takes 8 bytes: 4 for the length of its class name and 4 for the entry count
  // of its tree.
  if (list && (!m_stream.readInt32(count) || !fits(count, 8)))
    return false;
  IPtr<FObjectList> objects = list ? owned(new FObjectList(true)) : IPtr<FObjectList>();
  for (std::int32_t i = 0; i < count; ++i) {
    String className;
    if (!m_stream.readString(className))
      return false;
    IPtr<FAttributes> objectTree = owned(new FAttributes);
    if (!readTree(*objectTree))
      return false;
    // Made and restored the way a placeholder makes its object.
    IPtr<FXmlInstance> instance = owned(new FXmlInstance(0, narrowText(className).c_str(), objectTree.get()));
    // The placeholder serves only to make the object. It never enters m_instances, so no reference
    // can bind to it.
    CmObject* object = instance->resolve();
    if (!object)
      continue;
    if (list)
      objects->append(shared(object));
    else
      tree.setObject(name, shared(object), true);
  }
  return !list || tree.setObject(name, objects.take(), true, kAppend);
}

// Returns null if the record could not be read in full. Otherwise the pointer is borrowed from
// m_read, which lets go when readAttributes ends, so callers add their own hold through shared().
FXmlInstance* FBinArchive::readRecord()
{
  String className;
  std::int64_t id = 0;
  if (!m_stream.readString(className) || !m_stream.readInt64(id))
    return nullptr;
  IPtr<FAttributes> objectTree = owned(new FAttributes);
  // The id is open while the tree is read, so that references and records inside find their
  // holder. Popping before the check keeps the stack balanced on failure and makes back() the
  // parent afterwards: record 7 read inside record 5 is added to what 5 holds.
  m_openRecords.push_back(id);
  const bool read = readTree(*objectTree);
  m_openRecords.pop_back();
  if (!read)
    return nullptr;
  // The record that holds this one in its tree.
  if (!m_openRecords.empty())
    m_holds[m_openRecords.back()].push_back(id);
  auto* instance =
      new FXmlInstance(static_cast<std::uint64_t>(id), narrowText(className).c_str(), objectTree.get());
  m_read.emplace_back(IPtr<FXmlInstance>::adopt(instance));
  // References bind to the first record of an id.
  m_instances.emplace(id, instance);
  return instance;
}
