/*
 * Implements a tree of named values as one flat, reference-counted array of entries that is
 * searched by name from the front. Typed stores go through a find-or-append step and reads convert
 * the entry's kind where that is possible, while queues are ordinary entries whose object is a
 * list with a read cursor. The variant-based interface at the end translates AttributeVariant
 * values into those typed calls and settles who owns each text or object. Archive readers may
 * leave placeholders in a tree, so object reads pass through a process-wide resolver hook before
 * the class test. Detaching does the reverse and swaps live objects for placeholders that hold
 * trees of their own. A fresh tree has no array, and sharing a tree's contents means sharing that
 * array.
 */
#include "foundation/base/files/FAttributes.h"

#include "foundation/base/files/AttributeHolder.h"
#include "foundation/base/files/FAttrList.h"
#include "foundation/base/files/FAttributeArchiveBase.h"
#include "foundation/base/files/FBinArchive.h"
#include "foundation/base/files/FMemoryStream.h"
#include "foundation/base/files/FStringIDAttribute.h"
#include "foundation/base/files/FXmlInstance.h"
#include "foundation/base/objects/CmArray.h"
#include "foundation/base/objects/CmAttributeAccess.h"
#include "foundation/base/objects/CmBuffer.h"
#include "foundation/base/objects/CmString.h"
#include "foundation/base/objects/FArchive.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <unordered_map>

MetaClass FAttributes::metaClassRecord(
    "FAttributes", [] { return static_cast<FObject*>(new FAttributes); }, nullptr,
    &CmObject::metaClassRecord);

namespace {

// Archives write a tree under this name.
MetaClass s_alias(FAttributes::metaClassRecord, "Attributes");
// The two records without a name let a tree be created from an interface id instead of a class
// name. Both create the same class.
MetaClass s_treeById(
    nullptr, [] { return static_cast<FObject*>(new FAttributes); }, IAttributes::iid);
MetaClass s_tree2ById(
    nullptr, [] { return static_cast<FObject*>(new FAttributes); }, IAttributes2::iid);

// Null until setObjectResolver is called; until then resolve() hands placeholders back unchanged.
// It is atomic because the hook is a global that can be set while trees are being read.
std::atomic<FAttributes::ObjectResolver> s_resolver{nullptr};

// How the object classes below the file layer reach trees.
class AttributeAccess : public ICmAttributeAccess
{
public:
  // Constructing the one static instance below is what registers it, so this route to trees works
  // only once this translation unit's static initialization has run.
  AttributeAccess() { install(this); }
  bool setInt(FAttributes& tree, const char* name, std::int64_t value) override
  {
    return tree.setInt(name, value);
  }
  bool getInt(FAttributes& tree, const char* name, std::int64_t& value) override
  {
    return tree.getInt(name, value);
  }
  bool setString(FAttributes& tree, const char* name, const String& text) override
  {
    return tree.setString(name, text, true);
  }
  bool getString(FAttributes& tree, const char* name, String& text) override
  {
    return tree.getString(name, text);
  }
  bool setText16(FAttributes& tree, const char* name, const char16_t* text) override
  {
    return tree.setText16(name, text, true);
  }
  const char16_t* getText16(FAttributes& tree, const char* name) override { return tree.getText16(name); }
  bool queueObject(FAttributes& tree, const char* name, CmObject* object) override
  {
    // Queues without handing over a reference. A name whose list was started with owned objects
    // refuses the call, because queueObject does not mix the two modes in one list.
    return tree.queueObject(name, object, false);
  }
  CmObject* unqueueObject(FAttributes& tree, const char* name) override
  {
    return tree.unqueueObject(name, CmObject::kClassName);
  }
  std::int32_t queueSize(FAttributes& tree, const char* name) override { return tree.queueSize(name); }
};

AttributeAccess s_attributeAccess;

constexpr std::int16_t kOwning = 1;

// The text must not be null, as its length is measured first; callers substitute an empty literal.
// The terminator is copied too, so three characters take four units. The result comes from new[]
// because AttributeVariant::clear() frees owned texts with delete[].
char16_t* copyText16(const char16_t* text)
{
  const std::size_t length = std::char_traits<char16_t>::length(text);
  auto* copy = new char16_t[length + 1];
  std::memcpy(copy, text, (length + 1) * sizeof(char16_t));
  return copy;
}

char* copyText8(const char* text)
{
  const std::size_t length = std::strlen(text);
  auto* copy = new char[length + 1];
  std::memcpy(copy, text, length + 1);
  return copy;
}

// The bytes and size of a binary value.
bool binaryOf(CmObject* object, const void*& data, std::uint32_t& size)
{
  // Two classes count as binary: a buffer reports its fill size and a memory stream its stream
  // size. The pointer belongs to the object, and both outputs stay untouched when the result is
  // false.
  if (object && object->isKindOf(CmBuffer::kClassName)) {
    auto* buffer = static_cast<CmBuffer*>(object);
    data = buffer->data();
    size = buffer->fillSize();
    return true;
  }
  if (object && object->isKindOf(FMemoryStream::kClassName)) {
    auto* stream = static_cast<FMemoryStream*>(object);
    data = stream->getData();
    size = static_cast<std::uint32_t>(stream->getSize());
    return true;
  }
  return false;
}

} // namespace

// Frees what the variant owns and leaves it empty. A text or object without the kOwned bit is
// borrowed, so it is just forgotten. Since type becomes 0, a second call finds nothing to free.
void AttributeVariant::clear()
{
  if (type & kOwned) {
    switch (kind()) {
    case kString8:
      delete[] text8;
      break;
    case kString16:
      delete[] text16;
      break;
    case kObject:
      if (object)
        object->release();
      break;
    default:
      break;
    }
  }
  type = 0;
  integer = 0;
}

void FAttributes::setObjectResolver(ObjectResolver resolver)
{
  s_resolver.store(resolver);
}

FAttributes::~FAttributes()
{
  if (m_array)
    m_array->release();
}

ResultCode FAttributes::queryInterface(const TUID iid, void** object)
{
  // One pointer serves both ids, since this class reaches IAttributes through IAttributes2. The
  // reference added here belongs to the caller.
  if (FUID::equals(iid, IAttributes::iid) || FUID::equals(iid, IAttributes2::iid)) {
    addRef();
    *object = static_cast<IAttributes2*>(this);
    return resultOk;
  }
  return CmObject::queryInterface(iid, object);
}

// Creates the array on first use, so this belongs on writing paths. Readers test m_array through
// entryCount() and entryAt() and thereby leave an empty tree without an array.
CmArray& FAttributes::array()
{
  if (!m_array) {
    m_array = new CmArray(0, 10);
    m_array->setOwnership(kOwning);
  }
  return *m_array;
}

std::int32_t FAttributes::entryCount() const
{
  return m_array ? m_array->count() : 0;
}

FStringIDAttribute* FAttributes::entryAt(std::int32_t index) const
{
  // The cast relies on the array holding nothing but FStringIDAttribute entries, a rule that
  // appendEntry, target and clone keep. Callers stay within 0 to entryCount() - 1.
  return m_array ? static_cast<FStringIDAttribute*>(m_array->at(index)) : nullptr;
}

FStringIDAttribute* FAttributes::find(const char* name) const
{
  // A null name searches for the empty name. The search is linear, so filling a tree by name costs
  // more with each entry, which callers that know their names are new avoid with kAlwaysAppend.
  const ConstString wanted(name ? name : "");
  for (std::int32_t i = 0; i < entryCount(); ++i)
    if (entryAt(i)->name().compare(wanted) == 0)
      return entryAt(i);
  return nullptr;
}

void FAttributes::appendEntry(FStringIDAttribute* entry)
{
  if (entry)
    array().add(entry);
}

FStringIDAttribute* FAttributes::target(const char* name, std::int32_t flags)
{
  // An existing entry is returned as it is, and the flags argument reaches only an entry created
  // here. With kAlwaysAppend a second entry of the same name can arise, and find() keeps returning
  // the earlier one.
  if (!(flags & kAlwaysAppend))
    if (FStringIDAttribute* existing = find(name))
      return existing;
  auto* entry = new FStringIDAttribute(name, flags);
  array().add(entry);
  return entry;
}

bool FAttributes::remove(const char* name)
{
  // Takes out the first match only. With two entries named a holding 1 and 2, removing a once
  // makes getInt on a yield 2. A successful find() implies that m_array exists.
  FStringIDAttribute* entry = find(name);
  return entry && m_array->remove(entry);
}

CmObject* FAttributes::resolve(CmObject* object)
{
  ObjectResolver resolver = s_resolver.load();
  // Falls back to the object itself when there is no resolver or the resolver does not know it, so
  // the result is null only for a null object. No reference is added here; callers that pass the
  // object on add their own.
  CmObject* resolved = resolver && object ? resolver(object) : nullptr;
  return resolved ? resolved : object;
}

bool FAttributes::passes(CmObject* object, const char* className)
{
  // A null class name accepts every object, but a null object never passes.
  return object && (!className || object->isKindOf(className, true));
}

bool FAttributes::writeArchive(FArchive& archive)
{
  // An archive without a stream makes both directions return false. The binary archive is a
  // temporary that lives for this one call, with the second argument choosing writing or reading.
  FStreamer* stream = archive.getStream();
  return stream && FBinArchive(*stream, true).writeAttributes(*this);
}

bool FAttributes::readArchive(FArchive& archive)
{
  FStreamer* stream = archive.getStream();
  return stream && FBinArchive(*stream, false, &archive).readAttributes(*this);
}

// Shares the entries instead of copying them: afterwards both trees point to one array, so an
// entry added to or removed from either shows up in the other. Use clone() for a separate set of
// entries.
bool FAttributes::storeAttributes(FAttributes& target)
{
  if (&target == this)
    return true;
  // array() rather than m_array, so that an empty tree also gets an array to share and later
  // additions reach both trees.
  CmArray& shared = array();
  // The reference is taken before the target's old array is released. If both trees already share
  // this array, the release merely undoes the addition instead of dropping a count the pointer
  // still needs.
  shared.addRef();
  if (target.m_array)
    target.m_array->release();
  target.m_array = &shared;
  return true;
}

bool FAttributes::restoreAttributes(FAttributes& source)
{
  // Restoring is storing seen from the other side: this tree ends up sharing the array of the
  // source.
  return source.storeAttributes(*this);
}

CmObject* FAttributes::clone() const
{
  // Entries are cloned one by one in order, so names that occur twice stay twice and the copy has
  // its own array. The caller receives the new tree's initial reference.
  auto* copy = new FAttributes;
  for (std::int32_t i = 0; i < entryCount(); ++i)
    if (!(entryAt(i)->flags() & FAttributeValue::kUserFlag))
      copy->array().add(entryAt(i)->clone());
  return copy;
}

// Typed stores.

bool FAttributes::setInt(const char* name, std::int64_t value, std::int32_t flags)
{
  target(name, flags)->setInt(value);
  return true;
}

bool FAttributes::setFloat(const char* name, double value, std::int32_t flags)
{
  target(name, flags)->setFloat(value);
  return true;
}

bool FAttributes::setString(const char* name, const String& text, bool, std::int32_t flags)
{
  // The text keeps its width. A String without characters is stored as an empty text, unlike a
  // null pointer given to setText16 or setText8, which removes the entry.
  if (text.isWide())
    target(name, flags)->setString16(text.text16() ? text.text16() : u"");
  else
    target(name, flags)->setString8(text.text8() ? text.text8() : "");
  return true;
}

bool FAttributes::setText16(const char* name, const char16_t* text, bool, std::int32_t flags)
{
  // Reports success whether or not there was an entry to remove, and does so before the flags are
  // looked at, so kAlwaysAppend makes no difference for null.
  if (!text)
    return remove(name), true;
  target(name, flags)->setString16(text);
  return true;
}

bool FAttributes::setText8(const char* name, const char* text, std::int32_t flags)
{
  if (!text)
    return remove(name), true;
  target(name, flags)->setString8(text);
  return true;
}

bool FAttributes::setBinary(const char* name, const void* data, std::uint32_t size, bool)
{
  // The new buffer's initial reference is handed to the entry, hence owned is true. Null data
  // makes an empty buffer whatever size says, so the size is never applied to a null pointer.
  return setObject(name, new CmBuffer(data, data ? size : 0), true);
}

bool FAttributes::setObject(const char* name, CmObject* object, bool owned, std::int32_t flags)
{
  if (!object)
    return true;
  FStringIDAttribute* entry = target(name, flags);
  // An entry keeps the object it holds as it is; the reference handed over
  // with it again would never be given back (an archive that names one
  // shared object twice under one name).
  if (owned && entry->object() == object &&
      (entry->flags() & (FAttributeValue::kShared | FAttributeValue::kOwned))) {
    // Gives back the surplus reference. Callers may therefore treat their reference as used up
    // after an owned store of a non-null object, whichever way this method returns.
    object->release();
    return true;
  }
  entry->setObject(object, owned ? FAttributeValue::kOwned : 0);
  return true;
}

bool FAttributes::setAttributes(const char* name, FAttributes* tree, bool owned, std::int32_t flags)
{
  return setObject(name, tree, owned, flags);
}

// Typed reads.

bool FAttributes::getInt(const char* name, std::int64_t& value)
{
  // Integers are returned as they are, floats lose their fraction toward zero (2.9 gives 2, -2.9
  // gives -2) and texts are scanned as a number. On failure value is left alone, so callers can
  // preset a default.
  FStringIDAttribute* entry = find(name);
  if (!entry)
    return false;
  switch (entry->kind()) {
  case FAttributeValue::kInteger:
    value = entry->getInt();
    return true;
  case FAttributeValue::kFloat: {
    // A stored NaN, infinity or a value beyond 64 bits has no integer.
    const double stored = std::trunc(entry->getFloat());
    // The upper bound is exclusive because 2 to the power of 63 is itself a double but one more
    // than the largest 64-bit integer. Comparisons with NaN are false, so the negated form rejects
    // NaN too; writing it as two "out of range" tests would let NaN through to an undefined cast.
    if (!(stored >= -9223372036854775808.0 && stored < 9223372036854775808.0))
      return false;
    value = static_cast<std::int64_t>(stored);
    return true;
  }
  case FAttributeValue::kText: {
    const char16_t* text = entry->getString16();
    // Scanned into a local first, so a text that is no number cannot disturb the caller's value.
    std::int64_t scanned = 0;
    if (!text || !ConstString(text).scanInt64(scanned, 0, true))
      return false;
    value = scanned;
    return true;
  }
  default:
    return false;
  }
}

bool FAttributes::getInt16(const char* name, std::int16_t& value)
{
  // The narrow reads go through getInt and then cast without a range check. A conversion to an
  // unsigned type wraps, so getUInt16 turns 65537 into 1 and -1 into 65535; use getInt when the
  // range matters.
  std::int64_t wide = 0;
  return getInt(name, wide) && ((value = static_cast<std::int16_t>(wide)), true);
}

bool FAttributes::getInt32(const char* name, std::int32_t& value)
{
  std::int64_t wide = 0;
  return getInt(name, wide) && ((value = static_cast<std::int32_t>(wide)), true);
}

bool FAttributes::getUInt16(const char* name, std::uint16_t& value)
{
  std::int64_t wide = 0;
  return getInt(name, wide) && ((value = static_cast<std::uint16_t>(wide)), true);
}

bool FAttributes::getUInt32(const char* name, std::uint32_t& value)
{
  std::int64_t wide = 0;
  return getInt(name, wide) && ((value = static_cast<std::uint32_t>(wide)), true);
}

bool FAttributes::getBool(const char* name, bool& value)
{
  std::int64_t wide = 0;
  // Only positive numbers are true. A stored -1 is false, and so is 0.5, because getInt has
  // already cut it to 0.
  return getInt(name, wide) && ((value = wide > 0), true);
}

bool FAttributes::getFloat(const char* name, double& value)
{
  FStringIDAttribute* entry = find(name);
  if (!entry)
    return false;
  // Integers are widened, and those beyond 53 bits may be rounded. Texts are not scanned here,
  // although getInt does scan them.
  if (entry->kind() == FAttributeValue::kFloat)
    value = entry->getFloat();
  else if (entry->kind() == FAttributeValue::kInteger)
    value = static_cast<double>(entry->getInt());
  else
    return false;
  return true;
}

bool FAttributes::getString(const char* name, String& text)
{
  FStringIDAttribute* entry = find(name);
  if (!entry || entry->kind() != FAttributeValue::kText)
    return false;
  if (entry->isWideString())
    text.assign(entry->getString16());
  else
    text.assign(entry->getString8());
  return true;
}

// The pointer comes from the entry and is not a copy for the caller, so take one before the entry
// is changed or removed.
const char16_t* FAttributes::getText16(const char* name)
{
  FStringIDAttribute* entry = find(name);
  return entry && entry->kind() == FAttributeValue::kText ? entry->getString16() : nullptr;
}

const void* FAttributes::getBinary(const char* name)
{
  FStringIDAttribute* entry = find(name);
  // Null can mean no entry, an entry that is not binary, or an empty value, and getBinarySize
  // gives 0 in these cases as well.
  const void* data = nullptr;
  std::uint32_t size = 0;
  return entry && binaryOf(entry->resolvedObject(), data, size) ? data : nullptr;
}

std::uint32_t FAttributes::getBinarySize(const char* name)
{
  FStringIDAttribute* entry = find(name);
  const void* data = nullptr;
  std::uint32_t size = 0;
  return entry && binaryOf(entry->resolvedObject(), data, size) ? size : 0;
}

bool FAttributes::copyBinary(const char* name, void* destination, std::uint32_t count)
{
  FStringIDAttribute* entry = find(name);
  const void* data = nullptr;
  std::uint32_t size = 0;
  // Asking for less than is stored copies the front part: from 8 stored bytes a count of 4 gets
  // the first 4, while a count of 12 fails and writes nothing.
  if (!destination || !entry || !binaryOf(entry->resolvedObject(), data, size) || size < count)
    return false;
  // An empty value may have a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (count > 0)
    std::memcpy(destination, data, count);
  return true;
}

CmObject* FAttributes::getObject(const char* name, const char* className)
{
  FStringIDAttribute* entry = find(name);
  // The placeholder is resolved before the class test, so className is compared with the real
  // object's class and not with the placeholder's.
  CmObject* object = entry ? resolve(entry->resolvedObject()) : nullptr;
  if (!passes(object, className))
    return nullptr;
  object->addRef();
  return object;
}

FAttributes* FAttributes::getAttributes(const char* name)
{
  FStringIDAttribute* entry = find(name);
  // Unlike getObject, this does not go through the resolver; a placeholder that is no tree itself
  // gives null.
  CmObject* object = entry ? entry->resolvedObject() : nullptr;
  return object && object->isKindOf(kClassName) ? static_cast<FAttributes*>(object) : nullptr;
}

bool FAttributes::storeObject(const char* name, CmObject* object)
{
  if (!object)
    return false;
  // The object writes into a fresh tree that is attached only on success, so a failed store leaves
  // an existing entry of that name as it was. On success the tree's initial reference passes to
  // the entry.
  auto* tree = new FAttributes;
  if (!object->storeAttributes(*tree)) {
    tree->release();
    return false;
  }
  return setAttributes(name, tree, true);
}

bool FAttributes::restoreObject(const char* name, CmObject* object)
{
  FAttributes* tree = getAttributes(name);
  return object && tree && object->restoreAttributes(*tree);
}

// Lists.

template <class List> List* FAttributes::listFor(const char* name)
{
  // Gives null both for a missing entry and for one that holds something else. Asking for the
  // FAttrList class accepts the specialized lists too, which is how queueSize and resetList work
  // on every kind of queue.
  FStringIDAttribute* entry = find(name);
  CmObject* object = entry ? entry->object() : nullptr;
  return object && object->isKindOf(List::kClassName) ? static_cast<List*>(object) : nullptr;
}

namespace {

// The list of that name and class, made (and stored owned) when there is
// none or the entry holds something else.
template <class List, class... Arguments>
List* ensureList(FAttributes& tree, const char* name, Arguments... arguments)
{
  FStringIDAttribute* entry = tree.find(name);
  CmObject* object = entry ? entry->object() : nullptr;
  if (object && object->isKindOf(List::kClassName))
    return static_cast<List*>(object);
  auto* list = new List(arguments...);
  // The entry takes over the list's initial reference, so the plain pointer returned below stays
  // valid while the entry holds the list. A value stored earlier under this name is replaced.
  tree.setObject(name, list, true);
  return list;
}

} // namespace

bool FAttributes::queueInt(const char* name, std::int64_t value)
{
  ensureList<FIntList>(*this, name)->values.push_back(value);
  return true;
}

bool FAttributes::queueFloat(const char* name, double value)
{
  ensureList<FFloatList>(*this, name)->values.push_back(value);
  return true;
}

bool FAttributes::queueString(const char* name, const char16_t* text, bool copy)
{
  if (!text)
    return false;
  // The first call for a name fixes the list's ownership mode and later calls must match it: after
  // a call with copy true, one with copy false returns false and adds nothing.
  FStringList* list = listFor<FStringList>(name);
  if (!list)
    list = ensureList<FStringList>(*this, name, copy);
  else if (list->isOwning() != copy)
    return false;
  list->values.emplace_back(text);
  return true;
}

bool FAttributes::queueString8(const char* name, const char* text)
{
  if (!text)
    return false;
  FStringList* list = listFor<FStringList>(name);
  if (list && !list->isOwning())
    return false;
  if (!list)
    list = ensureList<FStringList>(*this, name, true);
  // String lists hold 16-bit text, so 8-bit input is widened before it is stored and unqueue
  // delivers it as kString16.
  String wide(text);
  wide.makeWide(0);
  list->values.emplace_back(wide.text16() ? wide.text16() : u"");
  return true;
}

bool FAttributes::queueObject(const char* name, CmObject* object, bool owned)
{
  // The mode of the first call is binding here as well. On false the object was not appended and
  // an owned reference still belongs to the caller, which queue() relies on when it releases it.
  FObjectList* list = listFor<FObjectList>(name);
  if (!list)
    list = ensureList<FObjectList>(*this, name, owned);
  else if (list->isOwning() != owned)
    return false;
  list->append(object);
  return true;
}

CmObject* FAttributes::unqueueObject(const char* name, const char* className)
{
  FObjectList* list = listFor<FObjectList>(name);
  // next() moves the cursor before the class is checked. An item of another class is thus passed
  // over, and null does not by itself mean the end of the list; compare with queueSize when a list
  // mixes classes.
  const std::int32_t index = list ? list->next() : -1;
  if (index < 0)
    return nullptr;
  CmObject* object = resolve(list->at(index));
  if (!passes(object, className))
    return nullptr;
  object->addRef();
  return object;
}

bool FAttributes::queueAttributes(const char* name, FAttributes* tree)
{
  ensureList<FSubList>(*this, name)->append(tree);
  return true;
}

bool FAttributes::queueObjectAttributes(const char* name, CmObject* object, bool detachTree)
{
  if (!object)
    return false;
  auto* tree = new FAttributes;
  // The steps run in this order and stop at the first failure, so a tree that could not be filled
  // or detached is never queued. The release that follows is right in both cases, because the list
  // holds a reference of its own.
  const bool stored =
      object->storeAttributes(*tree) && (!detachTree || tree->detach()) && queueAttributes(name, tree);
  tree->release();
  return stored;
}

namespace {

// Turns the objects of trees into placeholders, one per object.
class Detacher
{
public:
  // Walks the tree in place and replaces the objects it refers to. On false some entries may
  // already have been replaced, so the tree should then be dropped, as queueObjectAttributes does.
  bool detach(FAttributes& tree)
  {
    // The depth counts nested trees and also the trees of converted objects, because placeholderOf
    // calls back into detach. It bounds the recursion for trees that contain themselves. Each exit
    // has to lower it again.
    if (++m_depth > kMaxDepth) {
      --m_depth;
      return false;
    }
    bool detached = true;
    for (std::int32_t i = 0; detached && i < tree.entryCount(); ++i) {
      FStringIDAttribute* entry = tree.entryAt(i);
      CmObject* object = entry->resolvedObject();
      if (!object || keepsAsItIs(object))
        continue;
      if (auto* subTree = FCast<FAttributes>(object)) {
        detached = detach(*subTree);
      } else if (auto* trees = FCast<FSubList>(object)) {
        for (std::int32_t item = 0; detached && item < trees->count(); ++item)
          detached = detach(*trees->at(item));
      } else if (auto* objects = FCast<FObjectList>(object)) {
        // The replacement list owns its items, since placeholders have no other owner. Null items
        // are skipped without counting as a failure, so a list of A, null, B becomes one with two
        // placeholders.
        auto* copy = new FObjectList(true);
        for (std::int32_t item = 0; detached && item < objects->count(); ++item) {
          CmObject* placeholder = placeholderOf(objects->at(item));
          detached = placeholder || !objects->at(item);
          if (placeholder)
            copy->append(placeholder);
        }
        entry->setObject(copy, FAttributeValue::kOwned);
      } else if (!FCast<FAttrList>(object)) {
        // Neither a tree nor a list: the condition above leaves out the remaining lists, whose
        // numbers and texts refer to no live object.
        CmObject* placeholder = placeholderOf(object);
        detached = placeholder != nullptr;
        if (placeholder)
          entry->setObject(placeholder, FAttributeValue::kOwned);
      }
    }
    --m_depth;
    return detached;
  }

private:
  static constexpr std::int32_t kMaxDepth = 256;

  static bool keepsAsItIs(CmObject* object)
  {
    return FCast<FXmlObject>(object) || FCast<CmBuffer>(object) || FCast<FMemoryStream>(object);
  }

  // A placeholder with one reference for the caller, or null.
  CmObject* placeholderOf(CmObject* object)
  {
    if (!object)
      return nullptr;
    // Kept objects get an extra reference, so the caller owns one reference whichever way the
    // result came about.
    if (keepsAsItIs(object)) {
      object->addRef();
      return object;
    }
    // An object met again gets the placeholder made the first time, so two entries that shared one
    // object still share one afterwards.
    auto found = m_converted.find(object);
    if (found != m_converted.end()) {
      found->second->addRef();
      return found->second.get();
    }
    IPtr<FAttributes> tree = owned(new FAttributes);
    if (!object->storeAttributes(*tree))
      return nullptr;
    IPtr<FXmlInstance> instance =
        owned(new FXmlInstance(FAttributeArchiveBase::archivedId(object),
                               FAttributeArchiveBase::archivedClassName(*object), tree.get()));
    // Recorded before the object's own tree is detached. If A refers to B and B back to A, the
    // inner visit to A finds this record and ends there; recorded later, the two would convert
    // each other until the depth limit. The placeholder was given this same tree, which is then
    // converted in place.
    m_converted.emplace(object, instance);
    if (!detach(*tree))
      return nullptr;
    instance->addRef();
    return instance.get();
  }

  std::unordered_map<const CmObject*, IPtr<FXmlInstance>> m_converted;
  std::int32_t m_depth = 0;
};

} // namespace

bool FAttributes::detach()
{
  // Each call starts with an empty record, so placeholders are shared within one detach but not
  // between separate calls.
  return Detacher().detach(*this);
}

FAttributes* FAttributes::unqueueAttributes(const char* name)
{
  FSubList* list = listFor<FSubList>(name);
  const std::int32_t index = list ? list->next() : -1;
  if (index < 0)
    return nullptr;
  FAttributes* tree = list->at(index);
  // The caller must release the tree, as restoreNext does. The added reference keeps it alive even
  // if the list is replaced meanwhile.
  tree->addRef();
  return tree;
}

bool FAttributes::restoreNext(const char* name, CmObject* object)
{
  FAttributes* tree = unqueueAttributes(name);
  if (!tree)
    return false;
  // The tree is used up even when object is null or refuses it. With two queued trees, the first
  // two calls take one each and the third returns false.
  const bool restored = object && object->restoreAttributes(*tree);
  tree->release();
  return restored;
}

std::int32_t FAttributes::queueSize(const char* name)
{
  FAttrList* list = listFor<FAttrList>(name);
  // Counts every item in the list, not those still ahead of the cursor, so reading does not lower
  // it. An entry that is no list counts as 0.
  return list ? list->count() : 0;
}

bool FAttributes::resetList(const char* name)
{
  FAttrList* list = listFor<FAttrList>(name);
  if (!list)
    return false;
  list->reset();
  return true;
}

void FAttributes::resetLists()
{
  for (std::int32_t i = 0; i < entryCount(); ++i) {
    CmObject* object = entryAt(i)->object();
    if (!object)
      continue;
    if (object->isKindOf(kClassName)) {
      static_cast<FAttributes*>(object)->resetLists();
    } else if (object->isKindOf(FSubList::kClassName)) {
      // Lists of trees are handled before the general list case because the trees inside have
      // cursors of their own; rewinding the outer list alone would leave those where the last
      // reader stopped.
      auto* list = static_cast<FSubList*>(object);
      list->reset();
      for (std::int32_t k = 0; k < list->count(); ++k)
        list->at(k)->resetLists();
    } else if (object->isKindOf(FAttrList::kClassName)) {
      static_cast<FAttrList*>(object)->reset();
    }
  }
}

// Additional attributes: an attribute holder's entries as a sub-tree.

bool FAttributes::storeAdditionalAttributes(const AttributeHolder& holder, const char* name)
{
  // Created at the first entry worth storing, so a holder with nothing to store adds no empty
  // sub-tree. The result is still true, while a later restore returns false for want of the tree.
  FAttributes* tree = nullptr;
  for (std::int32_t i = 0; i < holder.count(); ++i) {
    FStringIDAttribute* entry = holder.at(i);
    if (entry->flags() & (FAttributeValue::kTransient | FAttributeValue::kOpaque))
      continue;
    if (!tree)
      tree = new FAttributes;
    const char* entryName = entry->name8();
    switch (entry->kind()) {
    case FAttributeValue::kInteger:
      // Appending skips the lookup by name and keeps the holder's entries one to one and in their
      // order.
      tree->setInt(entryName, entry->getInt(), kAlwaysAppend);
      break;
    case FAttributeValue::kFloat:
      tree->setFloat(entryName, entry->getFloat(), kAlwaysAppend);
      break;
    case FAttributeValue::kText:
      if (entry->isWideString())
        tree->setText16(entryName, entry->getString16(), true, kAlwaysAppend);
      else
        tree->setText8(entryName, entry->getString8(), kAlwaysAppend);
      break;
    case FAttributeValue::kObject:
    case FAttributeValue::kInterface:
      if (CmObject* object = entry->resolvedObject())
        tree->setObject(entryName, object, false, kAlwaysAppend);
      break;
    default:
      break;
    }
  }
  if (tree)
    setAttributes(name ? name : kAdditionalAttributes, tree, true);
  return true;
}

bool FAttributes::restoreAdditionalAttributes(AttributeHolder& holder, const char* name, bool onlyMissing)
{
  FAttributes* tree = getAttributes(name ? name : kAdditionalAttributes);
  if (!tree)
    return false;
  // Looking up names can be skipped only when the holder starts out empty. With onlyMissing the
  // holder is searched for each name anyway, and values it already has win over the stored ones.
  const std::int32_t flags = holder.isEmpty() && !onlyMissing ? AttributeHolder::kAddWithoutLookup : 0;
  for (std::int32_t i = 0; i < tree->entryCount(); ++i) {
    FStringIDAttribute* entry = tree->entryAt(i);
    const char* entryName = entry->name8();
    if (onlyMissing && AttributeHolder::find(holder, entryName))
      continue;
    switch (entry->kind()) {
    case FAttributeValue::kInteger:
      AttributeHolder::setInt(holder, entryName, entry->getInt(), flags);
      break;
    case FAttributeValue::kFloat:
      AttributeHolder::setFloat(holder, entryName, entry->getFloat(), flags);
      break;
    case FAttributeValue::kText:
      if (entry->isWideString())
        AttributeHolder::setString16(holder, entryName, entry->getString16(), false, flags);
      else
        AttributeHolder::setString8(holder, entryName, entry->getString8(), false, flags);
      break;
    case FAttributeValue::kObject:
      if (CmObject* object = resolve(entry->resolvedObject())) {
        // resolve() adds no reference, so one is taken here before the object is handed to the
        // holder.
        object->addRef();
        AttributeHolder::setObject(holder, entryName, object, 1, flags);
      }
      break;
    default:
      break;
    }
  }
  return true;
}

// The interface.

ResultCode FAttributes::set(const char* name, AttributeVariant* value)
{
  // A null value, a null text or object and an unknown kind all remove the entry and return
  // resultFalse, so that result does not mean the tree is unchanged.
  if (!value) {
    remove(name);
    return resultFalse;
  }
  switch (value->kind()) {
  case AttributeVariant::kInteger:
    setInt(name, value->integer);
    return resultOk;
  case AttributeVariant::kFloat:
    setFloat(name, value->number);
    return resultOk;
  case AttributeVariant::kString8:
    if (!value->text8)
      break;
    // The text is copied into the entry and the variant's kOwned bit stays set, so an owned text
    // is still freed by the variant's own clear().
    setText8(name, value->text8);
    return resultOk;
  case AttributeVariant::kString16:
    if (!value->text16)
      break;
    setText16(name, value->text16, true);
    return resultOk;
  case AttributeVariant::kObject: {
    if (!value->object)
      break;
    const bool owned = (value->type & AttributeVariant::kOwned) != 0;
    // The view comes with a reference that is given back at once. Using it afterwards depends on
    // the variant's object staying alive through the rest of the call.
    FObject* view = FObject::unknownToObject(value->object);
    const bool isCmObject = view && view->isKindOf(CmObject::kClassName);
    if (view)
      view->release();
    if (isCmObject) {
      // Ownership moves from the variant to the tree. If the bit stayed set, the variant's clear()
      // would release a reference that is no longer its own.
      value->type &= ~AttributeVariant::kOwned;
      setObject(name, static_cast<CmObject*>(view), owned);
    } else {
      // A foreign object: the tree holds a reference of its own.
      if (owned)
        value->type &= ~AttributeVariant::kOwned;
      else
        value->object->addRef();
      target(name, 0)->setUnknown(value->object, FAttributeValue::kOwned);
    }
    return resultOk;
  }
  default:
    break;
  }
  remove(name);
  return resultFalse;
}

ResultCode FAttributes::queue(const char* name, AttributeVariant* value)
{
  if (!value)
    return resultFalse;
  switch (value->kind()) {
  case AttributeVariant::kInteger:
    return queueInt(name, value->integer) ? resultOk : resultFalse;
  case AttributeVariant::kFloat:
    return queueFloat(name, value->number) ? resultOk : resultFalse;
  case AttributeVariant::kString8:
    return queueString8(name, value->text8) ? resultOk : resultFalse;
  case AttributeVariant::kString16:
    return queueString(name, value->text16, true) ? resultOk : resultFalse;
  case AttributeVariant::kObject: {
    FObject* view = FObject::unknownToObject(value->object);
    if (!view)
      return resultFalse;
    view->release();
    if (!view->isKindOf(CmObject::kClassName))
      return resultFalse;
    const bool owned = (value->type & AttributeVariant::kOwned) != 0;
    // From here on the method answers for an owned reference, so every path below must pass it on
    // or release it. The earlier returns leave the bit set and the reference with the variant.
    value->type &= ~AttributeVariant::kOwned;
    if (view->isKindOf(kClassName)) {
      // The list takes its own reference to a tree, so an owned one is released afterwards whether
      // queueing worked or not.
      const bool queued = queueAttributes(name, static_cast<FAttributes*>(view));
      if (owned)
        view->release();
      return queued ? resultOk : resultFalse;
    }
    if (queueObject(name, static_cast<CmObject*>(view), owned))
      return resultOk;
    if (owned)
      view->release();
    return resultFalse;
  }
  default:
    return resultFalse;
  }
}

ResultCode FAttributes::setBinaryData(const char* name, const void* data, std::uint32_t size, bool copy)
{
  setBinary(name, data, size, copy);
  return resultOk;
}

ResultCode FAttributes::get(const char* name, AttributeVariant* value)
{
  // On resultFalse the variant keeps its old content, because clear() runs only once a value is
  // known to be available.
  FStringIDAttribute* entry = find(name);
  if (!value || !entry)
    return resultFalse;
  switch (entry->kind()) {
  case FAttributeValue::kInteger:
    value->clear();
    value->type = AttributeVariant::kInteger;
    value->integer = entry->getInt();
    return resultOk;
  case FAttributeValue::kFloat:
    value->clear();
    value->type = AttributeVariant::kFloat;
    value->number = entry->getFloat();
    return resultOk;
  case FAttributeValue::kText:
    if (entry->isWideString()) {
      // The variant borrows the entry's text: without kOwned, clear() will not delete it, and the
      // pointer must not be used once the entry has changed. Objects are lent the same way,
      // without a reference.
      const char16_t* text = entry->getString16();
      value->clear();
      value->type = AttributeVariant::kString16;
      value->text16 = text;
    } else {
      const char* text = entry->getString8();
      value->clear();
      value->type = AttributeVariant::kString8;
      value->text8 = text;
    }
    return resultOk;
  case FAttributeValue::kObject:
  case FAttributeValue::kInterface:
    if (CmObject* object = resolve(entry->resolvedObject())) {
      value->clear();
      value->type = AttributeVariant::kObject;
      value->object = static_cast<FObject*>(object);
      return resultOk;
    }
    return resultFalse;
  default:
    return resultFalse;
  }
}

ResultCode FAttributes::unqueue(const char* name, AttributeVariant* value)
{
  FStringIDAttribute* entry = find(name);
  CmObject* object = entry ? entry->object() : nullptr;
  if (!value || !object || !object->isKindOf(FAttrList::kClassName))
    return resultFalse;
  auto* list = static_cast<FAttrList*>(object);
  // Reading moves the cursor, so each call delivers the next item. At the end the result is
  // resultFalse and the variant is left untouched.
  const std::int32_t index = list->next();
  if (index < 0)
    return resultFalse;
  if (list->isKindOf(FIntList::kClassName)) {
    value->clear();
    value->type = AttributeVariant::kInteger;
    value->integer = static_cast<FIntList*>(list)->values[static_cast<std::size_t>(index)];
  } else if (list->isKindOf(FFloatList::kClassName)) {
    value->clear();
    value->type = AttributeVariant::kFloat;
    value->number = static_cast<FFloatList*>(list)->values[static_cast<std::size_t>(index)];
  } else if (list->isKindOf(FSubList::kClassName)) {
    FAttributes* tree = static_cast<FSubList*>(list)->at(index);
    // Trees are handed out with a reference and marked kOwned, so the receiver's clear() releases
    // them. Plain objects from an object list are lent without one.
    tree->addRef();
    value->clear();
    value->type = AttributeVariant::kObject | AttributeVariant::kOwned;
    value->object = static_cast<IAttributes2*>(tree);
  } else if (list->isKindOf(FStringList::kClassName)) {
    value->clear();
    value->type = AttributeVariant::kString16;
    // Points into the list's own string; copy it before anything is added to the list or the entry
    // is replaced.
    value->text16 = static_cast<FStringList*>(list)->values[static_cast<std::size_t>(index)].c_str();
  } else if (list->isKindOf(FObjectList::kClassName)) {
    CmObject* item = resolve(static_cast<FObjectList*>(list)->at(index));
    value->clear();
    // String objects are delivered as text, not as objects. The text is copied and marked kOwned,
    // so it does not depend on the string object and clear() frees it.
    if (item && item->isKindOf(CmString::kClassName)) {
      auto* text = static_cast<CmString*>(item);
      if (text->isWide()) {
        value->type = AttributeVariant::kString16 | AttributeVariant::kOwned;
        value->text16 = copyText16(text->text16() ? text->text16() : u"");
      } else {
        value->type = AttributeVariant::kString8 | AttributeVariant::kOwned;
        value->text8 = copyText8(text->text8() ? text->text8() : "");
      }
    } else {
      value->type = AttributeVariant::kObject;
      // A null item still gives resultOk, with kind kObject and a null pointer, so test the object
      // before using it.
      value->object = item ? static_cast<FObject*>(item) : nullptr;
    }
  } else {
    return resultFalse;
  }
  return resultOk;
}

std::int32_t FAttributes::getQueueSize(const char* name)
{
  return queueSize(name);
}

ResultCode FAttributes::resetQueue(const char* name)
{
  return resetList(name) ? resultOk : resultFalse;
}

ResultCode FAttributes::resetAllQueues()
{
  resetLists();
  return resultOk;
}

ResultCode FAttributes::getBinaryData(const char* name, void* data, std::uint32_t count)
{
  return copyBinary(name, data, count) ? resultOk : resultFalse;
}

std::uint32_t FAttributes::getBinaryDataSize(const char* name)
{
  return getBinarySize(name);
}

std::int32_t FAttributes::count()
{
  return entryCount();
}

const char* FAttributes::getName(std::int32_t index)
{
  // Indexes from outside are checked here, since entryAt passes them on unchecked. Going from 0 to
  // count() - 1 gives the names in insertion order, repeated names included.
  if (index < 0 || index >= entryCount())
    return nullptr;
  return entryAt(index)->name8();
}
