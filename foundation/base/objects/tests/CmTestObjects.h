/*
 * Supplies the fixtures that the object tests share: a numbered value object, a stream held in
 * memory and a helper that lists a container's numbers. The stream implements only raw bytes,
 * position and validity, so the typed reads and writes under test come from FStreamer. Its members
 * are public so that a test can preset bytes, move the position or fake a failure.
 */
#pragma once

#include "foundation/base/objects/CmContainer.h"
#include "foundation/base/objects/CmObject.h"
#include "foundation/base/objects/FArchive.h"
#include "foundation/base/objects/FStreamer.h"

#include <cstring>
#include <vector>

// A value object ordered by its number, persisted as one 32-bit integer.
class TestNumber : public CmObject
{
  CM_CLASS(TestNumber, CmObject)

public:
  explicit TestNumber(std::int32_t value = 0, std::int32_t tag = 0) : m_value(value), m_tag(tag) {}

  // The tag is left out, so two objects can be equal and still be told apart.
  bool isEqual(const CmObject* other) const override
  {
    auto* number = FCast<TestNumber>(other);
    return number && number->m_value == m_value;
  }
  std::int32_t compare(const CmObject* other) const override
  {
    auto* number = FCast<TestNumber>(other);
    // Objects of another class have no number, so the base class ordering decides.
    if (!number)
      return CmObject::compare(other);
    // Comparing instead of subtracting avoids overflow for values far apart.
    return m_value == number->m_value ? 0 : (m_value > number->m_value ? 1 : -1);
  }
  // The cast keeps negative values in range: -1 becomes 4294967295, which gives 5 for size 10. The
  // size must not be 0.
  std::uint32_t hash(std::uint32_t size) const override { return static_cast<std::uint32_t>(m_value) % size; }
  CmObject* clone() const override { return new TestNumber(m_value, m_tag); }
  // Only the number is stored; reading leaves the tag as it was.
  bool writeArchive(FArchive& archive) override { return archive.getStream()->writeInt32(m_value); }
  bool readArchive(FArchive& archive) override { return archive.getStream()->readInt32(m_value); }

  std::int32_t value() const { return m_value; }
  // Tells apart items that compare equal.
  std::int32_t tag() const { return m_tag; }

private:
  std::int32_t m_value;
  std::int32_t m_tag;
};

// A stream over a byte vector, for the typed layer alone.
class VectorStreamer : public FStreamer
{
public:
  explicit VectorStreamer(std::int16_t byteOrder = 0) : FStreamer(byteOrder) {}

  std::int32_t readRaw(void* buffer, std::int32_t count) override
  {
    std::int64_t left = static_cast<std::int64_t>(bytes.size()) - position;
    // Clamps the count to what is left: with 6 bytes, position 4 and a count of 4, n is 2. At the
    // end it is 0.
    std::int32_t n =
        static_cast<std::int32_t>(std::max<std::int64_t>(0, std::min<std::int64_t>(count, left)));
    std::memcpy(buffer, bytes.data() + position, n);
    position += n;
    return n;
  }
  std::int32_t writeRaw(const void* buffer, std::int32_t count) override
  {
    // Grows only when the write passes the end, so a write in the middle overwrites existing
    // bytes.
    if (bytes.size() < static_cast<std::size_t>(position + count))
      bytes.resize(position + count);
    std::memcpy(bytes.data() + position, buffer, count);
    position += count;
    return count;
  }
  std::int64_t seek(std::int64_t to, std::int32_t mode) override
  {
    position = mode == kFromStart ? to : mode == kFromCurrent ? position + to : bytes.size() + to;
    return position;
  }
  std::int64_t tell() override { return position; }
  bool isValid() override { return valid; }

  std::vector<unsigned char> bytes;
  std::int64_t position = 0;
  bool valid = true;
};

// The values of a container of TestNumbers in iteration order.
inline std::vector<std::int32_t> itemValues(CmContainer& container)
{
  std::vector<std::int32_t> list;
  // The cast is unchecked, so the container may hold nothing but TestNumbers.
  for (auto it = container.newIterator(); !it->done();)
    list.push_back(static_cast<TestNumber*>(it->next())->value());
  return list;
}
