/*
 * Checks the binary form of attribute trees, both byte for byte and by reading it back. A stream
 * starts with a 32-bit entry count; each entry is a length-prefixed name, a 16-bit kind and a
 * value, where kind 1 is a plain integer and kind 2 is followed by a 16-bit tag that selects the
 * layout. The write and read helpers run a tree through an archive on a memory stream, and the put
 * helpers build streams by hand, including broken ones. Objects are recreated by class name, so
 * the two classes here register themselves first.
 */
#include "foundation/base/files/FBinArchive.h"

#include "foundation/base/IPtr.h"
#include "foundation/base/files/FAttrList.h"
#include "foundation/base/files/FAttributes.h"
#include "foundation/base/files/FMemoryStream.h"
#include "foundation/base/files/FSimpleArchive.h"
#include "foundation/base/files/FStringIDAttribute.h"
#include "foundation/base/files/FXmlInstance.h"
#include "foundation/base/objects/CmBuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A registered object class that keeps one number in its tree.
class ArchivedKnob : public CmObject
{
  // Goes with the metaClassRecord definition below, whose name string is the one that appears in
  // the streams.
  CM_CLASS(ArchivedKnob, CmObject)

public:
  explicit ArchivedKnob(std::int64_t value = 0) : value(value) {}
  bool storeAttributes(FAttributes& attributes) override { return attributes.setInt("value", value); }
  bool restoreAttributes(FAttributes& attributes) override { return attributes.getInt("value", value); }
  std::int64_t value;
};

// Ties the stream name to a factory. The factory makes an object with its default value, and the
// number arrives afterwards through restoreAttributes. The last argument links to the base class's
// record.
MetaClass ArchivedKnob::metaClassRecord(
    "ArchivedKnob", [] { return static_cast<FObject*>(new ArchivedKnob); }, nullptr,
    &CmObject::metaClassRecord);

// Asks for an object of its own tree while it is restored.
class SelfKnob : public CmObject
{
  CM_CLASS(SelfKnob, CmObject)

public:
  bool restoreAttributes(FAttributes& attributes) override
  {
    // The reference "self" carries the id of the very object being restored. owned() drops the
    // reference again if one is handed out.
    IPtr<CmObject> self = owned(attributes.getObject("self", "SelfKnob"));
    sawSelf = self != nullptr;
    return true;
  }
  // Starts as true, so the test's EXPECT_FALSE can only pass if restoreAttributes really ran and
  // found nothing.
  bool sawSelf = true;
};

MetaClass SelfKnob::metaClassRecord(
    "SelfKnob", [] { return static_cast<FObject*>(new SelfKnob); }, nullptr, &CmObject::metaClassRecord);

using Bytes = std::vector<unsigned char>;

Bytes bytesOf(FMemoryStream& stream)
{
  // Copies the data out, so the result stays valid after the stream is gone.
  const auto* data = reinterpret_cast<const unsigned char*>(stream.getData());
  return Bytes(data, data + stream.getSize());
}

Bytes write(FAttributes& tree)
{
  FMemoryStream stream;
  // Mode 1 writes, and mode 0 in read() below reads.
  FSimpleArchive archive(&stream, 1);
  EXPECT_TRUE(tree.writeArchive(archive));
  return bytesOf(stream);
}

// Returns the archive's own verdict, so callers can expect failure as well as success. With
// enclosing set to false the tree is read without a surrounding FSimpleArchive.
bool read(const Bytes& bytes, FAttributes& tree, bool enclosing = true)
{
  FMemoryStream stream;
  stream.writeRaw(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  // Writing leaves the position at the end; without this the read would find no bytes.
  stream.rewind();
  if (!enclosing)
    return FBinArchive(stream, false).readAttributes(tree);
  FSimpleArchive archive(&stream, 0);
  return tree.readArchive(archive);
}

// Little-endian pieces of a hand-made stream.
void put32(Bytes& out, std::int32_t value)
{
  // Lowest byte first: 7 becomes 7, 0, 0, 0. The cast to unsigned makes the shift well defined for
  // negative values.
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<unsigned char>(static_cast<std::uint32_t>(value) >> (8 * i)));
}
void put16(Bytes& out, std::uint16_t value)
{
  out.push_back(static_cast<unsigned char>(value));
  out.push_back(static_cast<unsigned char>(value >> 8));
}
void putName(Bytes& out, const char* name)
{
  // The length counts the closing zero: "a" is stored as 2, 0, 0, 0, 'a', 0, and an empty name has
  // length 1.
  put32(out, static_cast<std::int32_t>(std::strlen(name) + 1));
  out.insert(out.end(), name, name + std::strlen(name) + 1);
}

TEST(FBinArchive, StoredBytes)
{
  IPtr<FAttributes> empty = owned(new FAttributes);
  EXPECT_EQ(write(*empty), (Bytes{0, 0, 0, 0}));

  IPtr<FAttributes> one = owned(new FAttributes);
  one->setInt("a", 1);
  // Twenty bytes: count 1, name length 2, 'a' and its zero, kind 1, then the value 1 in eight
  // bytes.
  EXPECT_EQ(write(*one), (Bytes{1, 0, 0, 0, 2, 0, 0, 0, 'a', 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0}));

  // A sub-tree is tag 6, an int list tag 2 with its count and items.
  IPtr<FAttributes> nested = owned(new FAttributes);
  IPtr<FAttributes> sub = owned(new FAttributes);
  nested->setAttributes("s", sub.get(), false);
  nested->queueInt("i", 7);
  Bytes expected{2, 0, 0, 0};
  putName(expected, "s");
  put16(expected, 2);
  put16(expected, 6);
  // The sub-tree is empty, so its whole body is its own entry count of 0.
  put32(expected, 0);
  putName(expected, "i");
  put16(expected, 2);
  put16(expected, 2);
  put32(expected, 1);
  expected.insert(expected.end(), {7, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(write(*nested), expected);
}

TEST(FBinArchive, RoundTripOfEveryKind)
{
  IPtr<FAttributes> tree = owned(new FAttributes);
  tree->setInt("int", -5);
  tree->setFloat("float", 0.25);
  tree->setText8("text8", "plain");
  tree->setText16("text16", u"wide \u00e9");
  tree->setText8("empty", "");
  tree->setBinary("bin", "\x01\x02\x03", 3);
  tree->queueFloat("floats", 1.5);
  tree->queueString("strings", u"first");
  tree->queueString("strings", u"second");
  IPtr<FAttributes> item = owned(new FAttributes);
  item->setInt("n", 3);
  tree->queueAttributes("trees", item.get());
  // Passing true hands the new object over to the list, so nothing here releases it.
  tree->queueObject("objects", new ArchivedKnob(11), true);
  IPtr<FAttributes> sub = owned(new FAttributes);
  sub->setText8("deep", "x");
  tree->setAttributes("member", sub.get(), false);

  IPtr<FAttributes> back = owned(new FAttributes);
  ASSERT_TRUE(read(write(*tree), *back));

  std::int64_t integer = 0;
  double number = 0;
  String text;
  EXPECT_TRUE(back->getInt("int", integer));
  EXPECT_EQ(integer, -5);
  EXPECT_TRUE(back->getFloat("float", number));
  EXPECT_EQ(number, 0.25);
  ASSERT_TRUE(back->getString("text8", text));
  // Text keeps its width: what was stored narrow comes back narrow, and "text16" comes back wide.
  EXPECT_FALSE(text.isWide());
  EXPECT_STREQ(text.text8(), "plain");
  EXPECT_EQ(std::u16string(back->getText16("text16")), u"wide \u00e9");
  EXPECT_EQ(back->find("empty"), nullptr); // written, but not read back
  ASSERT_EQ(back->getBinarySize("bin"), 3u);
  EXPECT_EQ(std::memcmp(back->getBinary("bin"), "\x01\x02\x03", 3), 0);
  EXPECT_EQ(back->queueSize("floats"), 1);
  ASSERT_EQ(back->queueSize("strings"), 2);
  IPtr<FAttributes> itemBack = owned(back->unqueueAttributes("trees"));
  ASSERT_TRUE(itemBack);
  EXPECT_TRUE(itemBack->getInt("n", integer));
  EXPECT_EQ(integer, 3);
  // The cast below relies on the class name given here, which the list checks against the item.
  IPtr<CmObject> knob = owned(back->unqueueObject("objects", "ArchivedKnob"));
  ASSERT_TRUE(knob);
  EXPECT_EQ(static_cast<ArchivedKnob*>(knob.get())->value, 11);
  ASSERT_TRUE(back->getAttributes("member"));
  EXPECT_TRUE(back->getAttributes("member")->getString("deep", text));
}

TEST(FBinArchive, SharedObjectWrittenOnceAndReadAsOne)
{
  IPtr<ArchivedKnob> knob = owned(new ArchivedKnob(42));
  IPtr<FAttributes> tree = owned(new FAttributes);
  tree->setObject("first", knob.get(), false);
  tree->setObject("second", knob.get(), false);
  const Bytes bytes = write(*tree);

  // first: kind 2, tag 20 with the record; second: kind 2, tag 21 with the id
  Bytes head{2, 0, 0, 0};
  putName(head, "first");
  put16(head, 2);
  put16(head, 20);
  putName(head, "ArchivedKnob");
  // Guards both comparisons against running past the end: the head is 35 bytes long and the tail
  // 23, so a stream longer than the head also covers the tail.
  ASSERT_GT(bytes.size(), head.size());
  EXPECT_TRUE(std::equal(head.begin(), head.end(), bytes.begin()));
  Bytes tail;
  putName(tail, "second");
  put16(tail, 2);
  put16(tail, 21);
  // The id is the object's address widened to 64 bits. It changes from run to run, so the expected
  // bytes are computed here and not written out.
  const auto id = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(knob.get()));
  for (int i = 0; i < 8; ++i)
    tail.push_back(static_cast<unsigned char>(id >> (8 * i)));
  // Compared backwards, because "second" is the last entry and has to end the stream exactly.
  EXPECT_TRUE(std::equal(tail.rbegin(), tail.rend(), bytes.rbegin()));

  IPtr<FAttributes> back = owned(new FAttributes);
  ASSERT_TRUE(read(bytes, *back));
  IPtr<CmObject> a = owned(back->getObject("first", "ArchivedKnob"));
  IPtr<CmObject> b = owned(back->getObject("second", "ArchivedKnob"));
  ASSERT_TRUE(a);
  // Both names lead to one instance, so the sharing survives the round trip and does not turn into
  // two equal copies.
  EXPECT_EQ(a.get(), b.get());
  EXPECT_EQ(static_cast<ArchivedKnob*>(a.get())->value, 42);

  // Written again, the placeholders keep their ids and the bytes stay.
  EXPECT_EQ(write(*back), bytes);
}

TEST(FBinArchive, BrokenAndHostileStreams)
{
  IPtr<FAttributes> tree = owned(new FAttributes);

  // Objects of the enclosing archive's format need that archive.
  Bytes embedded{1, 0, 0, 0};
  putName(embedded, "o");
  put16(embedded, 2);
  put16(embedded, 1);
  put32(embedded, 0);
  EXPECT_FALSE(read(embedded, *tree, false));
  // The same bytes pass here, which shows that the missing archive alone caused the failure above.
  EXPECT_TRUE(read(embedded, *tree, true));

  // Counts and sizes larger than the bytes left are refused without
  // reserving anything for them.
  for (std::uint16_t tag : {2, 3, 4, 5, 7, 201}) {
    Bytes huge{1, 0, 0, 0};
    putName(huge, "h");
    put16(huge, 2);
    put16(huge, tag);
    // The largest signed 32-bit value, with no bytes after it. It is positive, so a check for
    // negative counts would not catch it; it has to be compared with what is left in the stream.
    put32(huge, 0x7fffffff);
    EXPECT_FALSE(read(huge, *tree)) << tag;
  }
  Bytes manyEntries;
  put32(manyEntries, 0x7fffffff);
  EXPECT_FALSE(read(manyEntries, *tree));

  // Sub-lists nested far deeper than any real tree end the read.
  Bytes deep;
  // Each level is a tree with one entry "d", a list (tag 5) holding one tree, which is the next
  // level. The closing 0 makes the innermost tree empty, so the stream is well formed and its
  // depth is the one reason to refuse it. A reader that recursed without a limit could run out of
  // stack here.
  for (int i = 0; i < 100000; ++i) {
    put32(deep, 1);
    putName(deep, "d");
    put16(deep, 2);
    put16(deep, 5);
    put32(deep, 1);
  }
  put32(deep, 0);
  IPtr<FAttributes> deepTree = owned(new FAttributes);
  EXPECT_FALSE(read(deep, *deepTree));

  // A short stream fails; what was read stays.
  IPtr<FAttributes> partial = owned(new FAttributes);
  Bytes cut{2, 0, 0, 0};
  putName(cut, "a");
  put16(cut, 1);
  cut.insert(cut.end(), {9, 0, 0, 0, 0, 0, 0, 0});
  putName(cut, "b");
  put16(cut, 1);
  // Only two of the eight value bytes are present. "a" was complete and stays; "b" is not added,
  // hence the count of 1.
  cut.insert(cut.end(), {1, 2});
  EXPECT_FALSE(read(cut, *partial));
  EXPECT_EQ(partial->entryCount(), 1);
}

TEST(FBinArchive, ObjectsMadeByNameOnlyFromRegisteredObjectClasses)
{
  // Tag 108: a class name and a tree, made right away.
  auto live = [](const char* className) {
    // Unlike the tag 20 records used elsewhere, no id stands between the class name and the tree,
    // so other entries cannot refer to this object.
    Bytes bytes{1, 0, 0, 0};
    putName(bytes, "o");
    put16(bytes, 2);
    put16(bytes, 108);
    putName(bytes, className);
    put32(bytes, 1);
    putName(bytes, "value");
    put16(bytes, 1);
    bytes.insert(bytes.end(), {5, 0, 0, 0, 0, 0, 0, 0});
    return bytes;
  };
  IPtr<FAttributes> tree = owned(new FAttributes);
  ASSERT_TRUE(read(live("ArchivedKnob"), *tree));
  IPtr<CmObject> knob = owned(tree->getObject("o", "ArchivedKnob"));
  ASSERT_TRUE(knob);
  EXPECT_EQ(static_cast<ArchivedKnob*>(knob.get())->value, 5);

  // A name that yields no object does not fail the read; the entry is simply left out of the tree.
  for (const char* name : {"NoSuchClass", "FObject", ""}) {
    IPtr<FAttributes> other = owned(new FAttributes);
    EXPECT_TRUE(read(live(name), *other)) << name;
    EXPECT_EQ(other->find("o"), nullptr) << name;
  }
}

TEST(FBinArchive, ObjectReferringToItselfIsMadeOnce)
{
  // Entry "o" is a SelfKnob record with id 7, and its tree holds one entry "self", a tag 21
  // reference to the same id 7.
  Bytes bytes{1, 0, 0, 0};
  putName(bytes, "o");
  put16(bytes, 2);
  put16(bytes, 20);
  putName(bytes, "SelfKnob");
  bytes.insert(bytes.end(), {7, 0, 0, 0, 0, 0, 0, 0});
  put32(bytes, 1);
  putName(bytes, "self");
  put16(bytes, 2);
  put16(bytes, 21);
  bytes.insert(bytes.end(), {7, 0, 0, 0, 0, 0, 0, 0});

  IPtr<FAttributes> tree = owned(new FAttributes);
  ASSERT_TRUE(read(bytes, *tree));
  // Asking for the object runs its restoreAttributes, which asks for "self" in turn. That inner
  // request has to give null, as handing out or making the object again would loop.
  IPtr<CmObject> knob = owned(tree->getObject("o", "SelfKnob"));
  ASSERT_TRUE(knob);
  EXPECT_FALSE(static_cast<SelfKnob*>(knob.get())->sawSelf);

  // Bound, the reference would hold its instance, which holds the tree with
  // the reference: it stays unbound, and the leak check sees no cycle.
}

// Two records that refer to each other, the first by a forward reference:
// one of the two references stays unbound, so that they do not hold each
// other for ever.
TEST(FBinArchive, RecordsReferringToEachOtherMakeNoCycle)
{
  // Record "a" has id 1 and refers to 2, which has not been read yet; record "b" has id 2 and
  // refers back to 1, which has.
  Bytes bytes{2, 0, 0, 0};
  putName(bytes, "a");
  put16(bytes, 2);
  put16(bytes, 20);
  putName(bytes, "ArchivedKnob");
  bytes.insert(bytes.end(), {1, 0, 0, 0, 0, 0, 0, 0});
  put32(bytes, 1);
  putName(bytes, "other");
  put16(bytes, 2);
  put16(bytes, 21);
  bytes.insert(bytes.end(), {2, 0, 0, 0, 0, 0, 0, 0});
  putName(bytes, "b");
  put16(bytes, 2);
  put16(bytes, 20);
  putName(bytes, "ArchivedKnob");
  bytes.insert(bytes.end(), {2, 0, 0, 0, 0, 0, 0, 0});
  put32(bytes, 1);
  putName(bytes, "other");
  put16(bytes, 2);
  put16(bytes, 21);
  bytes.insert(bytes.end(), {1, 0, 0, 0, 0, 0, 0, 0});

  IPtr<FAttributes> tree = owned(new FAttributes);
  // The read has to succeed with both entries present. A cycle would not fail these checks; it
  // would show up as memory still held after the tree is released.
  ASSERT_TRUE(read(bytes, *tree));
  EXPECT_NE(tree->find("a"), nullptr);
  EXPECT_NE(tree->find("b"), nullptr);
}

} // namespace
