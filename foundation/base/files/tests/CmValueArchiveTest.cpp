/*
 * Checks the binary archive form of value objects and containers. roundTrip writes several objects
 * to one memory stream, adds a marker and reads everything back through a second archive. The last
 * two tests work on the stream directly, to fix the layout of an empty buffer and the refusal of
 * sizes that do not fit the data.
 */
#include "foundation/base/IPtr.h"
#include "foundation/base/files/FMemoryStream.h"
#include "foundation/base/files/FSimpleArchive.h"
#include "foundation/base/objects/CmBTreeDictionary.h"
#include "foundation/base/objects/CmBuffer.h"
#include "foundation/base/objects/CmHashTable.h"
#include "foundation/base/objects/CmRegularExpression.h"
#include "foundation/base/objects/CmString.h"
#include "foundation/base/objects/tests/CmTestObjects.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Writes the objects, then a marker, and reads them back in order.
std::vector<IPtr<CmObject>> roundTrip(const std::vector<CmObject*>& objects, std::int32_t* errorOut = nullptr)
{
  FMemoryStream stream;
  {
    // The second argument is 1 for an archive that writes and 0 for one that reads.
    FSimpleArchive writer(&stream, 1);
    for (CmObject* object : objects)
      EXPECT_TRUE(writer.writeObject(object)) << object->className();
    // If an object read more or fewer bytes than it wrote, this number would be read from the
    // wrong place and no longer match.
    stream.writeInt32(0x5EA1);
  }
  stream.rewind();
  FSimpleArchive reader(&stream, 0);
  std::vector<IPtr<CmObject>> back;
  for (std::size_t i = 0; i < objects.size(); ++i)
    back.push_back(IPtr<CmObject>::adopt(reader.readObject("CmObject")));
  std::int32_t marker = 0;
  stream.readInt32(marker);
  EXPECT_EQ(marker, 0x5EA1) << "the stream stays aligned";
  if (errorOut)
    *errorOut = reader.getError();
  return back;
}

} // namespace

TEST(CmValueArchiveTest, HashTableReadsBackWhatItWrote)
{
  auto table = IPtr<CmHashTable>::adopt(new CmHashTable(50));
  table->setOwnership(CmContainer::kOwning);
  for (int i = 0; i < 5; ++i)
    table->add(new CmString(String().printf("item %d", i)));
  auto back = roundTrip({table.get()});
  auto* read = FCast<CmHashTable>(back[0].get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->count(), 5);
  EXPECT_EQ(read->ownership(), CmContainer::kOwning);
  // A different object with equal text is used for the search, so the items must be found by
  // content and not by address.
  CmString probe("item 3");
  EXPECT_NE(read->find(&probe), nullptr);
}

TEST(CmValueArchiveTest, ValueObjectsRoundTrip)
{
  auto narrow = IPtr<CmString>::adopt(new CmString("abc"));
  auto wide = IPtr<CmString>::adopt(new CmString(u"\u00e9t\u00e9"));
  auto buffer = IPtr<CmBuffer>::adopt(new CmBuffer("hello", 5));
  // Memory and fill size now differ, 16 and 5. Both have to come back, so a buffer that saved only
  // its five used bytes would fail.
  buffer->setSize(16);
  auto expression = IPtr<CmRegularExpression>::adopt(new CmRegularExpression(String(u"[a-z]+"), false));
  auto dictionary = IPtr<CmBTreeDictionary>::adopt(new CmBTreeDictionary);
  dictionary->setOwnership(CmContainer::kOwning);
  dictionary->addPair(new CmString("key"), new TestNumber(42));

  std::int32_t error = -1;
  auto back = roundTrip({narrow.get(), wide.get(), buffer.get(), expression.get(), dictionary.get()}, &error);
  EXPECT_EQ(error, 0);
  EXPECT_TRUE(back[0]->isEqual(narrow.get()));
  // Equality alone would not show a change of character width, so the width is checked separately
  // for both strings.
  EXPECT_FALSE(static_cast<CmString*>(back[0].get())->isWide());
  EXPECT_TRUE(back[1]->isEqual(wide.get()));
  EXPECT_TRUE(static_cast<CmString*>(back[1].get())->isWide());
  auto* readBuffer = FCast<CmBuffer>(back[2].get());
  ASSERT_NE(readBuffer, nullptr);
  EXPECT_EQ(readBuffer->memorySize(), 16u);
  EXPECT_EQ(readBuffer->fillSize(), 5u);
  EXPECT_TRUE(readBuffer->isEqual(buffer.get()));
  auto* readExpression = FCast<CmRegularExpression>(back[3].get());
  ASSERT_NE(readExpression, nullptr);
  EXPECT_EQ(readExpression->expression().compare(String(u"[a-z]+")), 0);
  EXPECT_FALSE(readExpression->isCaseSensitive());
  auto* readDictionary = FCast<CmBTreeDictionary>(back[4].get());
  ASSERT_NE(readDictionary, nullptr);
  CmString key("key");
  auto* value = FCast<TestNumber>(readDictionary->lookup(&key));
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->value(), 42);
}

TEST(CmValueArchiveTest, EmptyBufferWritesTwoZeros)
{
  FMemoryStream stream;
  FSimpleArchive writer(&stream, 1);
  CmBuffer empty;
  EXPECT_TRUE(empty.writeArchive(writer));
  // Eight bytes are the two 32-bit sizes, memory and fill, with no data after them.
  ASSERT_EQ(stream.getSize(), 8);
  EXPECT_EQ(std::memcmp(stream.getData(), "\0\0\0\0\0\0\0\0", 8), 0);
}

TEST(CmValueArchiveTest, BrokenBufferSizesAreRefused)
{
  struct Case
  {
    const char* name;
    std::uint32_t memory;
    std::uint32_t fill;
    std::int32_t bytesPresent;
  };
  // In turn: 5 bytes used of only 4, a size of 1 GiB with 16 bytes in the stream, and 8 bytes
  // promised with 7 there. The sizes are written in the order memory, fill, as readArchive expects
  // them.
  const Case cases[] = {
      {"fill beyond memory", 4, 5, 4},
      {"memory beyond the stream", 1u << 30, 0, 16},
      {"short read", 8, 8, 7},
  };
  for (const Case& c : cases) {
    FMemoryStream stream;
    stream.writeUInt32(c.memory);
    stream.writeUInt32(c.fill);
    std::vector<char> bytes(c.bytesPresent, 'z');
    if (!bytes.empty())
      stream.writeRaw(bytes.data(), c.bytesPresent);
    stream.rewind();
    FSimpleArchive reader(&stream, 0);
    CmBuffer buffer;
    EXPECT_FALSE(buffer.readArchive(reader)) << c.name;
    // A refused read may leave memory behind, but no more than the 8 bytes of the last case; the 1
    // GiB claim must not have been allocated.
    EXPECT_LE(buffer.memorySize(), 8u) << c.name;
  }
}
