/*
 * Keeps named values in one array sorted by name and finds them by halving the range. The setters
 * for numbers and strings get their attribute from target() and write into it; objects and
 * interfaces go through storePointer(), which also handles removal by a null pointer. write() and
 * read() exchange the list with an archive, and assign() copies it by cloning. The array owns the
 * attributes, so pointers from find() and at() are borrowed.
 */
#include "foundation/base/files/AttributeHolder.h"

#include "foundation/base/files/FStringIDAttribute.h"
#include "foundation/base/objects/CmOrderedArray.h"
#include "foundation/base/objects/FArchive.h"
#include "foundation/base/objects/FStreamer.h"

namespace {

constexpr std::int16_t kOwning = 1;

std::uint16_t sharingBits(std::int32_t ownership)
{
  return ownership == 1 ? FAttributeValue::kOwned : ownership == 2 ? FAttributeValue::kShared : 0;
}

} // namespace

AttributeHolder::~AttributeHolder()
{
  clear();
}

void AttributeHolder::clear()
{
  if (m_array) {
    m_array->release();
    m_array = nullptr;
  }
}

CmOrderedArray& AttributeHolder::makeArray()
{
  if (!m_array) {
    m_array = new CmOrderedArray(0, 10);
    // Owning, so remove() and clear() need not release the attributes one by one.
    m_array->setOwnership(kOwning);
  }
  return *m_array;
}

bool AttributeHolder::isEmpty() const
{
  return !m_array || m_array->count() == 0;
}

std::int32_t AttributeHolder::count() const
{
  return m_array ? m_array->count() : 0;
}

FStringIDAttribute* AttributeHolder::at(std::int32_t index) const
{
  // The cast relies on the array holding nothing but FStringIDAttribute objects, which also binds
  // callers that add through array() or makeArray().
  return m_array ? static_cast<FStringIDAttribute*>(m_array->at(index)) : nullptr;
}

std::int32_t AttributeHolder::indexOf(const AttributeHolder& holder, const char* name)
{
  if (!holder.m_array)
    return -1;
  const FStringIDAttribute probe(name, 0, true);
  // The first of a run of equal names.
  std::int32_t low = 0;
  std::int32_t high = holder.m_array->count();
  // The range narrows to the first name that is not less than the probe, which works only while
  // the array stays sorted. For "b" in a, b, b, c: middle 2 sets high to 2, middle 1 sets high to
  // 1, middle 0 sets low to 1, and the answer is 1.
  while (low < high) {
    const std::int32_t middle = low + (high - low) / 2;
    if (holder.at(middle)->compare(&probe) < 0)
      low = middle + 1;
    else
      high = middle;
  }
  // When every name sorts before the probe, low equals the count, so the bound must be tested
  // before at(low) is used.
  return low < holder.m_array->count() && holder.at(low)->compare(&probe) == 0 ? low : -1;
}

FStringIDAttribute* AttributeHolder::find(const AttributeHolder& holder, const char* name)
{
  const std::int32_t index = indexOf(holder, name);
  return index < 0 ? nullptr : holder.at(index);
}

FStringIDAttribute* AttributeHolder::target(AttributeHolder& holder, const char* name, std::int32_t flags)
{
  // The flags take effect on a new attribute; one that is found is returned without them being
  // applied. Skipping the lookup can leave several attributes of one name.
  if (!(flags & kAddWithoutLookup))
    if (FStringIDAttribute* existing = find(holder, name))
      return existing;
  auto* attribute = new FStringIDAttribute(name, flags);
  // Adding before a value is stored does not disturb the order, because the name is already set by
  // the constructor.
  holder.makeArray().add(attribute);
  return attribute;
}

bool AttributeHolder::setInt(AttributeHolder& holder, const char* name, std::int64_t value,
                             std::int32_t flags)
{
  target(holder, name, flags)->setInt(value);
  return true;
}

bool AttributeHolder::setFloat(AttributeHolder& holder, const char* name, double value, std::int32_t flags)
{
  target(holder, name, flags)->setFloat(value);
  return true;
}

bool AttributeHolder::setString8(AttributeHolder& holder, const char* name, const char* text, bool borrow,
                                 std::int32_t flags)
{
  target(holder, name, flags)->setString8(text, borrow);
  return true;
}

bool AttributeHolder::setString16(AttributeHolder& holder, const char* name, const char16_t* text,
                                  bool borrow, std::int32_t flags)
{
  target(holder, name, flags)->setString16(text, borrow);
  return true;
}

namespace {

// Stores an object or interface: into the attribute of that name (a null
// pointer removes it), or into a new attribute when there is none.
template <class Pointer>
bool storePointer(AttributeHolder& holder, const char* name, Pointer* pointer, std::int32_t ownership,
                  std::int32_t flags, void (FAttributeValue::*store)(Pointer*, std::uint16_t))
{
  // The array is made even if the pointer turns out to be null, so a holder can have an array with
  // nothing in it; isEmpty() covers both states.
  CmOrderedArray& array = holder.makeArray();
  if (!(flags & AttributeHolder::kAddWithoutLookup)) {
    if (FStringIDAttribute* existing = AttributeHolder::find(holder, name)) {
      if (pointer)
        (existing->*store)(pointer, sharingBits(ownership));
      else
        holder.remove(name);
      return true;
    }
  }
  // A null pointer without an attribute to remove stores nothing and still counts as success. With
  // kAddWithoutLookup a null pointer removes nothing either, since the lookup above is skipped.
  if (pointer) {
    auto* attribute = new FStringIDAttribute(name, flags);
    (attribute->*store)(pointer, sharingBits(ownership));
    array.add(attribute);
  }
  return true;
}

} // namespace

bool AttributeHolder::setObject(AttributeHolder& holder, const char* name, CmObject* object,
                                std::int32_t ownership, std::int32_t flags)
{
  return storePointer(holder, name, object, ownership, flags, &FAttributeValue::setObject);
}

bool AttributeHolder::setUnknown(AttributeHolder& holder, const char* name, FUnknown* unknown,
                                 std::int32_t ownership, std::int32_t flags)
{
  return storePointer(holder, name, unknown, ownership, flags, &FAttributeValue::setUnknown);
}

bool AttributeHolder::remove(const char* name)
{
  const std::int32_t index = indexOf(*this, name);
  // An index of 0 or more implies that the array exists, so the order of the two tests protects
  // the pointer.
  return index >= 0 && m_array->removeAt(index);
}

// Stored form: int32 count, then each named attribute that is neither
// transient nor opaque.
bool AttributeHolder::write(const AttributeHolder& holder, FArchive& archive)
{
  FStreamer* stream = archive.getStream();
  if (!stream)
    return false;
  constexpr std::uint16_t kLeftOut = FAttributeValue::kTransient | FAttributeValue::kOpaque;
  // The count goes out ahead of the attributes, so both loops must apply the same filter. Of five
  // attributes with one transient and one opaque, the number written is 3 and three attributes
  // follow.
  std::int32_t stored = 0;
  for (std::int32_t i = 0; i < holder.count(); ++i)
    if (!(holder.at(i)->flags() & kLeftOut))
      ++stored;
  if (!stream->writeInt32(stored))
    return false;
  for (std::int32_t i = 0; i < holder.count(); ++i)
    if (!(holder.at(i)->flags() & kLeftOut) && !holder.at(i)->writeArchive(archive))
      return false;
  return true;
}

bool AttributeHolder::read(AttributeHolder& holder, FArchive& archive)
{
  FStreamer* stream = archive.getStream();
  std::int32_t count = 0;
  if (!stream || !stream->readInt32(count))
    return false;
  if (count < 1)
    return true;
  // From here on the stored attributes replace the old ones, and a failure further down does not
  // bring the old ones back.
  holder.makeArray().removeAll();
  for (std::int32_t i = 0; i < count; ++i) {
    auto* attribute = new FStringIDAttribute;
    if (attribute->readArchive(archive)) {
      // The array takes over the attribute and sorts it in by name, so the stored order need not
      // be sorted.
      holder.m_array->add(attribute);
      continue;
    }
    attribute->release();
    // A stream or value error ends the reading and keeps what was read so far. After another error
    // just this attribute is skipped, so the holder can end up with fewer attributes than the
    // stored count.
    const std::int32_t error = archive.getError();
    if (error == FArchive::kStreamError || error == FArchive::kValueError)
      return false;
    archive.reportError(0);
  }
  return true;
}

void AttributeHolder::assign(AttributeHolder& destination, const AttributeHolder& source)
{
  // Without this test, removeAll() would empty the source before it is copied.
  if (&destination == &source)
    return;
  if (destination.m_array)
    destination.m_array->removeAll();
  if (!source.m_array) {
    destination.clear();
    return;
  }
  // Going front to back keeps attributes of equal names in their order, since each goes behind
  // those already there.
  for (std::int32_t i = 0; i < source.count(); ++i)
    destination.makeArray().add(source.at(i)->clone());
}
