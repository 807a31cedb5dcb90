/*
 * Checks attribute values and the lists that hold them by name. A value can hold a number, text in
 * either width or an object, and its flags tell whether the content is owned, shared or borrowed;
 * several tests therefore count the references on a CmString to see who holds it. The later tests
 * cover the archive form, the sorted AttributeHolder and the list interface.
 */
#include "foundation/base/IPtr.h"
#include "foundation/base/files/AttributeHolder.h"
#include "foundation/base/files/FAttributeListImp.h"
#include "foundation/base/files/FIntIDAttribute.h"
#include "foundation/base/files/FMemoryStream.h"
#include "foundation/base/files/FSimpleArchive.h"
#include "foundation/base/files/FStringIDAttribute.h"
#include "foundation/base/objects/CmBuffer.h"
#include "foundation/base/objects/CmString.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

std::u16string u16(const char16_t* text)
{
  // A missing text becomes "<null>", so the comparison fails with a readable message where a
  // string built from null would be undefined.
  return text ? std::u16string(text) : std::u16string(u"<null>");
}

TEST(FAttributeValue, TextWidthsConvertOnDemand)
{
  FAttributeValue value;
  value.setString16(u"gain");
  FAttributeValue copy(value);
  // Asking for the other width converts the stored text itself, as isWideString shows before and
  // after. A pointer from one getter should not be kept across a call to the other.
  EXPECT_STREQ(copy.getString8(), "gain");
  EXPECT_FALSE(copy.isWideString());
  EXPECT_EQ(u16(copy.getString16()), u"gain");
  EXPECT_TRUE(copy.isWideString());

  const char* borrowed = "level";
  FAttributeValue lent;
  // With true the value keeps the caller's pointer, so these characters must outlive it or be
  // replaced by a conversion.
  lent.setString8(borrowed, true);
  EXPECT_EQ(lent.getString8(), borrowed);
  EXPECT_EQ(u16(lent.getString16()), u"level");
  // Now an owned copy: no longer the caller's characters.
  EXPECT_NE(lent.getString8(), borrowed);
  EXPECT_FALSE(lent.flags() & FAttributeValue::kShared);

  // An owned text is reused when a new text is stored.
  CmString* owned = value.ownedText();
  // The stored text was wide and the new one is narrow, yet the same CmString object takes it,
  // which the pointer comparison proves.
  value.setString8("again");
  EXPECT_EQ(value.ownedText(), owned);
  EXPECT_STREQ(value.getString8(), "again");
}

TEST(FAttributeValue, NumberViews)
{
  struct Case
  {
    const char16_t* text;
    std::int64_t integer;
    double number;
  };
  // Leading characters that are no digits are skipped, so "x42" gives 42. A comma counts as the
  // decimal sign: "1,5" is 1 as an integer and 1.5 as a float. Text without digits gives 0.
  const Case cases[] = {{u"42", 42, 42.0}, {u"x42", 42, 42.0}, {u"1,5", 1, 1.5}, {u"none", 0, 0.0}};
  for (const Case& c : cases) {
    FAttributeValue value;
    value.setString16(c.text);
    // The failure message shows two characters, so each text in the table needs at least two.
    EXPECT_EQ(value.getInt(), c.integer) << std::string(c.text, c.text + 2);
    EXPECT_DOUBLE_EQ(value.getFloat(), c.number);
  }
  FAttributeValue number;
  number.setFloat(2.5);
  // The two number kinds are not converted into each other: 2.5 reads as integer 0, and 7 reads as
  // float 0.0. Only text, or an object that holds text, is parsed.
  EXPECT_EQ(number.getInt(), 0);
  number.setInt(7);
  EXPECT_EQ(number.getFloat(), 0.0);
  EXPECT_EQ(number.getString8(), nullptr);
  IPtr<CmString> text = owned(new CmString("12"));
  number.setObject(text.get(), FAttributeValue::kShared);
  EXPECT_EQ(number.getInt(), 12);
}

TEST(FAttributeValue, ObjectReferencesAndAttributeFlags)
{
  IPtr<CmString> object = owned(new CmString("o"));
  {
    FAttributeValue value;
    value.addAttributeFlags(FAttributeValue::kTransient | FAttributeValue::kInteger);
    // Only attribute flags can be added this way. The kind bit kInteger is dropped, since it would
    // claim a content that the value does not have.
    EXPECT_EQ(value.flags(), FAttributeValue::kTransient);
    value.setObject(object.get(), FAttributeValue::kShared);
    EXPECT_EQ(object->refCount(), 2);
    // The same object again keeps the old bits and takes no reference.
    value.setObject(object.get(), FAttributeValue::kOwned);
    EXPECT_EQ(object->refCount(), 2);
    EXPECT_TRUE(value.flags() & FAttributeValue::kShared);
    EXPECT_TRUE(value.flags() & FAttributeValue::kTransient);

    FAttributeValue shared(value);
    // Copying a shared value takes one more reference to the same object. Storing a number
    // afterwards gives up the first value's reference but keeps its transient flag.
    EXPECT_EQ(object->refCount(), 3);
    EXPECT_EQ(shared.object(), object.get());
    value.setInt(1);
    EXPECT_EQ(object->refCount(), 2);
    EXPECT_TRUE(value.flags() & FAttributeValue::kTransient);
  }
  // The end of the block destroyed the copy too, so only the test's own reference is left.
  EXPECT_EQ(object->refCount(), 1);

  FAttributeValue owner;
  // With kOwned the value takes over the reference from new. A copy of such a value clones the
  // object, so that each has its own.
  owner.setObject(new CmString("mine"), FAttributeValue::kOwned);
  FAttributeValue clone(owner);
  EXPECT_NE(clone.object(), owner.object());
  EXPECT_STREQ(clone.getString8(), "mine");
}

TEST(FAttributeValue, ArchiveRoundTripAndRefusals)
{
  FMemoryStream stream;
  {
    FSimpleArchive writer(&stream, 1);
    FStringIDAttribute integer("count", 0);
    integer.setInt(-5);
    FStringIDAttribute number("gain", 0);
    number.setFloat(0.25);
    FStringIDAttribute text("title", 8);
    text.setString16(u"Take \u00e9");
    ASSERT_TRUE(integer.writeArchive(writer));
    ASSERT_TRUE(number.writeArchive(writer));
    ASSERT_TRUE(text.writeArchive(writer));
    FIntIDAttribute numbered(4294967295u);
    numbered.setInt(3);
    ASSERT_TRUE(numbered.writeArchive(writer));

    // Borrowed characters and a value without content cannot be archived, and writeArchive reports
    // this by returning false.
    FStringIDAttribute borrowed("b", 0);
    borrowed.setString8("lent", true);
    EXPECT_FALSE(borrowed.writeArchive(writer));
    FStringIDAttribute empty("e", 0);
    EXPECT_FALSE(empty.writeArchive(writer));
  }
  stream.rewind();
  FSimpleArchive reader(&stream, 0);
  // The attributes must be read in the order in which they were written, each into an object of
  // the matching class.
  FStringIDAttribute integer, number, text;
  ASSERT_TRUE(integer.readArchive(reader));
  ASSERT_TRUE(number.readArchive(reader));
  ASSERT_TRUE(text.readArchive(reader));
  EXPECT_STREQ(integer.name8(), "count");
  EXPECT_EQ(integer.getInt(), -5);
  EXPECT_DOUBLE_EQ(number.getFloat(), 0.25);
  EXPECT_EQ(u16(text.getString16()), u"Take \u00e9");
  EXPECT_TRUE(text.flags() & FAttributeValue::kUnsharedArchive);
  FIntIDAttribute numbered;
  ASSERT_TRUE(numbered.readArchive(reader));
  EXPECT_EQ(numbered.id(), 4294967295u);

  // An unknown kind is a value error.
  FMemoryStream bad;
  bad.writeInt16(0x0200);
  bad.rewind();
  FSimpleArchive badReader(&bad, 0);
  FAttributeValue value;
  EXPECT_FALSE(value.readArchive(badReader));
  EXPECT_EQ(badReader.getError(), FArchive::kValueError);
}

TEST(FIntIDAttribute, OrdersAsUnsigned)
{
  FIntIDAttribute one(1), top(4294967295u), otherOne(1);
  // As a signed number 4294967295 would be -1 and sort before 1.
  EXPECT_LT(one.compare(&top), 0);
  EXPECT_GT(top.compare(&one), 0);
  EXPECT_TRUE(one.isEqual(&otherOne));
}

TEST(AttributeHolder, SortedNamesAndAddWithoutLookup)
{
  AttributeHolder holder;
  EXPECT_EQ(AttributeHolder::find(holder, "x"), nullptr);
  AttributeHolder::setInt(holder, "b", 1);
  AttributeHolder::setInt(holder, "a", 2);
  AttributeHolder::setInt(holder, "c", 3);
  AttributeHolder::setInt(holder, "b", 10);
  EXPECT_EQ(holder.count(), 3);
  EXPECT_STREQ(holder.at(0)->name8(), "a");
  EXPECT_EQ(AttributeHolder::find(holder, "b")->getInt(), 10);

  // Without the lookup a second "b" is added behind the first, giving a, b = 10, b = 20, c.
  // Searches find the first of equal names, so the value 20 is reachable only by index.
  AttributeHolder::setInt(holder, "b", 20, AttributeHolder::kAddWithoutLookup);
  EXPECT_EQ(holder.count(), 4);
  EXPECT_EQ(AttributeHolder::indexOf(holder, "b"), 1);
  EXPECT_EQ(AttributeHolder::find(holder, "b")->getInt(), 10);
  EXPECT_EQ(holder.at(2)->getInt(), 20);

  IPtr<CmString> object = owned(new CmString("o"));
  // Setting null adds no entry, and further down it removes an existing one and gives back its
  // reference.
  AttributeHolder::setObject(holder, "obj", nullptr, 2);
  EXPECT_EQ(AttributeHolder::find(holder, "obj"), nullptr);
  AttributeHolder::setObject(holder, "obj", object.get(), 2);
  EXPECT_EQ(object->refCount(), 2);
  AttributeHolder::setObject(holder, "obj", nullptr, 2);
  EXPECT_EQ(AttributeHolder::find(holder, "obj"), nullptr);
  EXPECT_EQ(object->refCount(), 1);
}

TEST(AttributeHolder, ListFormSkipsTransientAndBadEntries)
{
  AttributeHolder holder;
  AttributeHolder::setInt(holder, "kept", 1);
  // The last argument 1 makes this attribute transient, so the count written at the head of the
  // list is 2 and not 3.
  AttributeHolder::setInt(holder, "temporary", 2, 1);
  AttributeHolder::setString16(holder, "name", u"n");
  FMemoryStream stream;
  {
    FSimpleArchive writer(&stream, 1);
    ASSERT_TRUE(AttributeHolder::write(holder, writer));
  }
  stream.rewind();
  std::int32_t count = 0;
  stream.readInt32(count);
  EXPECT_EQ(count, 2);

  stream.rewind();
  FSimpleArchive reader(&stream, 0);
  AttributeHolder read;
  // Reading a list with entries replaces the old content, so "old" must be gone afterwards.
  AttributeHolder::setInt(read, "old", 0);
  ASSERT_TRUE(AttributeHolder::read(read, reader));
  EXPECT_EQ(read.count(), 2);
  EXPECT_EQ(AttributeHolder::find(read, "old"), nullptr);
  EXPECT_EQ(AttributeHolder::find(read, "kept")->getInt(), 1);

  // A count of 0 leaves the attributes in place.
  FMemoryStream zero;
  zero.writeInt32(0);
  zero.rewind();
  FSimpleArchive zeroReader(&zero, 0);
  EXPECT_TRUE(AttributeHolder::read(read, zeroReader));
  EXPECT_EQ(read.count(), 2);

  // A value that cannot be read stops the list.
  FMemoryStream broken;
  {
    FSimpleArchive writer(&broken, 1);
    // The list promises two entries, but the first, named "bad", has an unknown kind. Reading
    // fails there and the half-read attribute is not added.
    broken.writeInt32(2);
    FSimpleArchive::writeString(String("bad"), writer);
    broken.writeInt16(0x0200);
  }
  broken.rewind();
  FSimpleArchive brokenReader(&broken, 0);
  AttributeHolder target;
  EXPECT_FALSE(AttributeHolder::read(target, brokenReader));
  EXPECT_EQ(target.count(), 0);
}

TEST(AttributeHolder, AssignClonesAndEmptySourceClears)
{
  AttributeHolder source, destination;
  AttributeHolder::setString8(source, "a", "x");
  AttributeHolder::setInt(destination, "gone", 1);
  AttributeHolder::assign(destination, source);
  ASSERT_EQ(destination.count(), 1);
  // The attributes are cloned, so a later change in the source does not reach the destination. The
  // entry "gone" shows that old content is replaced and not merged.
  EXPECT_NE(destination.at(0), source.at(0));
  EXPECT_STREQ(destination.at(0)->getString8(), "x");
  AttributeHolder none;
  AttributeHolder::assign(destination, none);
  EXPECT_EQ(destination.array(), nullptr);
}

TEST(FAttributeListImp, InterfaceOperations)
{
  IPtr<FAttributeListImp> list = owned(new FAttributeListImp);
  IAttributeList2* view = nullptr;
  // queryInterface adds a reference for the returned pointer, which the release at the end of the
  // test gives back.
  ASSERT_EQ(list->queryInterface(IAttributeList::iid, reinterpret_cast<void**>(&view)), resultOk);
  EXPECT_TRUE(view->isEmpty());
  view->setObject("none", nullptr);
  EXPECT_TRUE(view->isEmpty());

  view->setInt("i", 5);
  view->setFloat("f", 0.5);
  view->setString("s", u"text");
  std::int64_t integer = -1;
  EXPECT_FALSE(view->tryGetInt("missing", &integer));
  // A missing name leaves the output untouched, so a caller can put a default there beforehand.
  EXPECT_EQ(integer, -1);
  EXPECT_TRUE(view->tryGetInt("i", &integer));
  EXPECT_EQ(integer, 5);
  EXPECT_EQ(u16(view->getString("s")), u"text");
  EXPECT_TRUE(view->remove("i"));
  EXPECT_FALSE(view->remove("i"));

  const char bytes[] = {1, 2, 3};
  // Binary data of size 0 is refused, so no entry named "b" exists until the next call.
  EXPECT_FALSE(view->setBinary("b", bytes, 0));
  EXPECT_TRUE(view->setBinary("b", bytes, 3));
  const void* data = nullptr;
  std::uint32_t size = 0;
  ASSERT_TRUE(view->getBinary("b", &data, &size));
  EXPECT_EQ(size, 3u);
  EXPECT_EQ(std::memcmp(data, bytes, 3), 0);
  // getBinaryData takes the size the caller expects: 3 matches the stored bytes, while 4 is more
  // than there are and gives null.
  EXPECT_NE(view->getBinaryData("b", 3), nullptr);
  EXPECT_EQ(view->getBinaryData("b", 4), nullptr);
  EXPECT_FALSE(view->getBinary("s", &data, &size));

  IPtr<FAttributeListImp> target = owned(new FAttributeListImp);
  view->copyTo(target.get());
  EXPECT_DOUBLE_EQ(target->getFloat("f"), 0.5);
  EXPECT_EQ(u16(target->getString("s")), u"text");
  // copyTo carries over the number and the text but leaves the binary entry out.
  EXPECT_FALSE(target->contains("b"));

  IPtr<CmString> object = owned(new CmString("o"));
  view->setObject("o", static_cast<FObject*>(object.get()));
  EXPECT_EQ(view->getObject("o"), static_cast<FUnknown*>(static_cast<FObject*>(object.get())));
  // The interface stores the object without taking a reference, so the caller has to keep it alive
  // as long as the list may hand it out.
  EXPECT_EQ(object->refCount(), 1);
  view->release();
}

} // namespace
