/*
 * Checks attribute trees from the outside: values go in through typed setters, queues, object
 * records or the interface view, and come back through the matching readers. Each test builds its
 * own trees, so the tests can run in any order. Many getters report success by their return value
 * and fill an out parameter, so the tests preset that parameter to tell "left alone" from
 * "written". Reference counts matter throughout: owned() takes over the reference of a new object,
 * while bare pointers handed out by a queue or by queryInterface are released by hand.
 */
#include "foundation/base/files/FAttributes.h"
#include "foundation/base/IPtr.h"
#include "foundation/base/files/AttributeHolder.h"
#include "foundation/base/files/FAttrList.h"
#include "foundation/base/files/FNPath.h"
#include "foundation/base/files/FStringIDAttribute.h"
#include "foundation/base/objects/CmString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Converts a copy, because makeNarrow changes the text in place and the argument is const. A null
// result becomes "", since building a std::string from a null pointer is undefined.
std::string narrow(const String& text)
{
  String copy(text);
  copy.makeNarrow(65001);
  return copy.text8() ? copy.text8() : "";
}

// Keeps one number in its attribute record.
class Knob : public CmObject
{
public:
  // The parameter hides the member of the same name; in the initialiser the outer "value" is the
  // member and the inner one the parameter.
  explicit Knob(std::int64_t value = 0) : value(value) {}
  // Store and restore must use the same key. Both pass on the tree's result, so a record without
  // "value" makes the restore fail.
  bool storeAttributes(FAttributes& attributes) override { return attributes.setInt("value", value); }
  bool restoreAttributes(FAttributes& attributes) override { return attributes.getInt("value", value); }
  std::int64_t value;
};

// A plain set replaces the entry of that name, while kAlwaysAppend adds a second one beside it.
// After 1, 2 and an appended 3 the entries are 2 and 3, and a lookup by name gives the first, 2.
TEST(FAttributes, FindOrReplaceAndAlwaysAppend)
{
  IPtr<FAttributes> tree = owned(new FAttributes);
  tree->setInt("a", 1);
  tree->setInt("a", 2);
  EXPECT_EQ(tree->entryCount(), 1);
  tree->setInt("a", 3, FAttributes::kAlwaysAppend);
  EXPECT_EQ(tree->entryCount(), 2);
  std::int64_t value = 0;
  ASSERT_TRUE(tree->getInt("a", value));
  EXPECT_EQ(value, 2);
  EXPECT_STREQ(tree->getName(1), "a");
  // With two entries the valid indexes are 0 and 1; one past the end and a negative index both
  // give null.
  EXPECT_EQ(tree->getName(2), nullptr);
  EXPECT_EQ(tree->getName(-1), nullptr);
}

TEST(FAttributes, NumberViews)
{
  IPtr<FAttributes> tree = owned(new FAttributes);
  // The integer view cuts the fraction off towards zero, so -2.9 reads as -2 where rounding down
  // would give -3.
  tree->setFloat("up", 2.9);
  tree->setFloat("down", -2.9);
  tree->setText16("text", u"123");
  tree->setText16("word", u"none");
  tree->setInt("negative", -1);
  tree->setInt("big", 0x12345);
  // Floats without an integer read as missing.
  tree->setFloat("nan", std::nan(""));
  tree->setFloat("infinite", -HUGE_VAL);
  tree->setFloat("huge", 1e300);
  // This is 2 to the power 63, one more than INT64_MAX, and a double holds it exactly. Its
  // negative is INT64_MIN, which still fits, so the lower bound is accepted and the upper one is
  // not.
  tree->setFloat("just beyond", 9223372036854775808.0);
  tree->setFloat("lowest", -9223372036854775808.0);
  struct Case
  {
    const char* name;
    bool found;
    std::int64_t value;
  };
  const Case cases[] = {
      {"up", true, 2},           {"down", true, -2},         {"text", true, 123},    {"word", false, 0},
      {"missing", false, 0},     {"nan", false, 0},          {"infinite", false, 0}, {"huge", false, 0},
      {"just beyond", false, 0}, {"lowest", true, INT64_MIN}};
  for (const Case& c : cases) {
    // Starts at 0 for each case, so the rows with found == false also check that a failed getInt
    // leaves the caller's variable alone.
    std::int64_t value = 0;
    EXPECT_EQ(tree->getInt(c.name, value), c.found) << c.name;
    EXPECT_EQ(value, c.value) << c.name;
  }
  // Preset to true, so the check below proves that the getter wrote false: -1 is found, yet does
  // not count as true.
  bool flag = true;
  ASSERT_TRUE(tree->getBool("negative", flag));
  EXPECT_FALSE(flag);
  // Only the low 16 bits are kept: 0x12345 reads as 0x2345, with no failure for the lost part.
  std::uint16_t low = 0;
  ASSERT_TRUE(tree->getUInt16("big", low));
  EXPECT_EQ(low, 0x2345);
  // The conversion goes one way: the text "123" reads as a number, but a stored number does not
  // read as text.
  String text;
  EXPECT_FALSE(tree->getString("big", text));
}

TEST(FAttributes, LentTextsAndBytesAreCopiedAtStoreTime)
{
  IPtr<FAttributes> tree = owned(new FAttributes);
  {
    String name(u"temporary");
    // The source text and buffer are changed and then destroyed before the tree is read, so a tree
    // that kept pointers to them would show "changed", "zzzz" or freed memory.
    tree->setString("name", name, false);
    std::string bytes = "abcd";
    tree->setBinary("data", bytes.data(), 4, false);
    name.assign(u"changed");
    bytes = "zzzz";
  }
  EXPECT_EQ(std::u16string(tree->getText16("name")), u"temporary");
  ASSERT_EQ(tree->getBinarySize("data"), 4u);
  EXPECT_EQ(std::memcmp(tree->getBinary("data"), "abcd", 4), 0);
  char out[8] = {};
  // Asking for more bytes than the four stored fails as a whole. The buffer has room for eight, so
  // the limit comes from the entry and not from the target.
  EXPECT_TRUE(tree->copyBinary("data", out, 4));
  EXPECT_FALSE(tree->copyBinary("data", out, 5));
  // Storing a null text removes the entry instead of keeping an empty one.
  tree->setText16("name", nullptr);
  EXPECT_EQ(tree->find("name"), nullptr);
}

TEST(FAttributes, ListsAreQueuesThatStartAgain)
{
  IPtr<FAttributes> tree = owned(new FAttributes);
  IPtr<CmString> first = owned(new CmString("first"));
  // A null object is a valid list item and counts towards the size. The third call differs from
  // the first only in its ownership flag and is refused, so the size stays at 2.
  tree->queueObject("objects", first.get(), false);
  tree->queueObject("objects", nullptr, false);
  EXPECT_FALSE(tree->queueObject("objects", first.get(), true));
  EXPECT_EQ(tree->queueSize("objects"), 2);

  // The list hands out a reference of its own, which the caller has to release.
  CmObject* item = tree->unqueueObject("objects");
  EXPECT_EQ(item, first.get());
  item->release();
  // This null is the stored second item, the next one marks the end, and the call after that
  // begins again at "first". A null alone therefore does not tell the caller that the list is
  // finished; queueSize does.
  EXPECT_EQ(tree->unqueueObject("objects"), nullptr);
  EXPECT_EQ(tree->unqueueObject("objects"), nullptr); // past the end, once
  item = tree->unqueueObject("objects", "CmString");
  EXPECT_EQ(item, first.get());
  item->release();
  // Without the reset the next item would be the stored null, and the class check below would
  // prove nothing. Here the item is a CmString, so asking for another class gives null.
  tree->resetList("objects");
  EXPECT_EQ(tree->unqueueObject("objects", "FAttributes"), nullptr);

  // The first item fixes the list's character width and ownership. The owned "b", the narrow "c"
  // and the null text are all refused, which leaves "a" as the single item.
  EXPECT_TRUE(tree->queueString("texts", u"a", false));
  EXPECT_FALSE(tree->queueString("texts", u"b", true));
  EXPECT_FALSE(tree->queueString8("texts", "c"));
  EXPECT_FALSE(tree->queueString("texts", nullptr, false));
  tree->queueInt("numbers", 5);
  tree->queueInt("numbers", 6);

  AttributeVariant value;
  ASSERT_EQ(tree->unqueue("numbers", &value), resultOk);
  EXPECT_EQ(value.integer, 5);
  ASSERT_EQ(tree->unqueue("texts", &value), resultOk);
  EXPECT_EQ(std::u16string(value.text16), u"a");
  EXPECT_EQ(tree->unqueue("texts", &value), resultFalse);
  // "numbers" stood before its second item, 6; after the reset it yields 5 again.
  EXPECT_EQ(tree->resetAllQueues(), resultOk);
  ASSERT_EQ(tree->unqueue("numbers", &value), resultOk);
  EXPECT_EQ(value.integer, 5);
}

TEST(FAttributes, SubTreesAndObjectRecords)
{
  IPtr<FAttributes> tree = owned(new FAttributes);
  Knob knob(7);
  ASSERT_TRUE(tree->storeObject("knob", &knob));
  Knob restored;
  ASSERT_TRUE(tree->restoreObject("knob", &restored));
  EXPECT_EQ(restored.value, 7);
  EXPECT_FALSE(tree->restoreObject("missing", &restored));

  for (int i = 1; i <= 3; ++i) {
    // Each knob dies at the end of its pass, so the list has to hold the stored records and not
    // the knobs.
    Knob item(i);
    ASSERT_TRUE(tree->queueObjectAttributes("knobs", &item));
  }
  Knob next;
  ASSERT_TRUE(tree->restoreNext("knobs", &next));
  EXPECT_EQ(next.value, 1);
  ASSERT_TRUE(tree->restoreNext("knobs", &next));
  ASSERT_TRUE(tree->restoreNext("knobs", &next));
  EXPECT_EQ(next.value, 3);
  EXPECT_FALSE(tree->restoreNext("knobs", &next));

  AttributeVariant value;
  // Works because the failed restoreNext above put the list back at its start. The record arrives
  // as an object with the owned bit set.
  ASSERT_EQ(tree->unqueue("knobs", &value), resultOk);
  EXPECT_EQ(value.type, AttributeVariant::kObject | AttributeVariant::kOwned);
}

TEST(FAttributes, StoreAttributesSharesTheArray)
{
  IPtr<FAttributes> a = owned(new FAttributes);
  IPtr<FAttributes> b = owned(new FAttributes);
  a->setInt("x", 1);
  b->setInt("gone", 1);
  // Copies from a to b: b drops its own "gone" entry and from then on uses the same array as a. An
  // entry added through b is therefore visible in a.
  ASSERT_TRUE(a->storeAttributes(*b));
  b->setInt("y", 2);
  EXPECT_NE(a->find("y"), nullptr);
  EXPECT_EQ(a->find("gone"), nullptr);
  // The array must outlive b, because a still uses it.
  b = nullptr;
  EXPECT_NE(a->find("y"), nullptr);
}

TEST(FAttributes, CloneLeavesOutUserFlaggedEntries)
{
  IPtr<FAttributes> tree = owned(new FAttributes);
  tree->setInt("kept", 1);
  // The third argument sets a flag on the entry, and clone skips the entry because of it. Entries
  // that are cloned are separate ones, as the differing find results show.
  tree->setInt("private", 2, 2);
  IPtr<FAttributes> copy = owned(static_cast<FAttributes*>(tree->clone()));
  EXPECT_NE(copy->find("kept"), nullptr);
  EXPECT_EQ(copy->find("private"), nullptr);
  EXPECT_NE(copy->find("kept"), tree->find("kept"));
}

TEST(FAttributes, InterfaceSetGetAndRemoval)
{
  IPtr<FAttributes> tree = owned(new FAttributes);
  IAttributes2* view = nullptr;
  // A successful query adds a reference, which the release at the end of the test gives back.
  ASSERT_EQ(tree->queryInterface(IAttributes::iid, reinterpret_cast<void**>(&view)), resultOk);
  AttributeVariant value;
  value.type = AttributeVariant::kString8;
  value.text8 = "hello";
  EXPECT_EQ(view->set("greeting", &value), resultOk);
  AttributeVariant read;
  ASSERT_EQ(view->get("greeting", &read), resultOk);
  EXPECT_EQ(read.type, AttributeVariant::kString8);
  EXPECT_STREQ(read.text8, "hello");

  // An owned object moves into the tree.
  auto* object = new CmString("mine");
  AttributeVariant objectValue;
  objectValue.type = AttributeVariant::kObject | AttributeVariant::kOwned;
  objectValue.object = static_cast<FObject*>(object);
  // The set takes over the caller's reference and clears the owned bit in the variant, so the
  // reference is not given up twice. The count stays at 1, with the tree as the owner.
  EXPECT_EQ(view->set("object", &objectValue), resultOk);
  EXPECT_EQ(objectValue.type, AttributeVariant::kObject);
  EXPECT_EQ(object->refCount(), 1);

  AttributeVariant unknown;
  // A type that set does not handle fails and also removes the earlier entry: "greeting" is gone
  // and only "object" is left, hence the count of 1.
  unknown.type = 0x40;
  EXPECT_EQ(view->set("greeting", &unknown), resultFalse);
  EXPECT_EQ(view->get("greeting", &read), resultFalse);
  EXPECT_EQ(view->count(), 1);

  EXPECT_EQ(view->setBinaryData("bin", "xyz", 3, true), resultOk);
  EXPECT_EQ(view->getBinaryDataSize("bin"), 3u);
  view->release();
}

// Modules compiled elsewhere call the interface by slot: after the three
// counting operations come set, queue, setBinaryData, get, ... count, getName.
TEST(FAttributes, InterfaceSlotOrder)
{
  IPtr<FAttributes> tree = owned(new FAttributes);
  IAttributes2* view = tree.get();
  // Relies on the platform's C++ ABI: the object's first word points to its function table, and
  // the object itself travels as the first argument. A virtual function inserted before these
  // would shift the slots and break callers built against the old order.
  void** table = *reinterpret_cast<void***>(view);
  using Store = ResultCode (*)(IAttributes2*, const char*, AttributeVariant*);
  using Count = std::int32_t (*)(IAttributes2*);
  using Name = const char* (*)(IAttributes2*, std::int32_t);
  AttributeVariant value;
  value.type = AttributeVariant::kInteger;
  value.integer = 4;
  EXPECT_EQ(reinterpret_cast<Store>(table[4])(view, "list", &value), resultOk);
  EXPECT_EQ(tree->queueSize("list"), 1);
  EXPECT_EQ(reinterpret_cast<Store>(table[3])(view, "single", &value), resultOk);
  AttributeVariant read;
  EXPECT_EQ(reinterpret_cast<Store>(table[6])(view, "single", &read), resultOk);
  EXPECT_EQ(read.integer, 4);
  EXPECT_EQ(reinterpret_cast<Store>(table[7])(view, "list", &read), resultOk);
  EXPECT_EQ(reinterpret_cast<Count>(table[13])(view), 2);
  EXPECT_STREQ(reinterpret_cast<Name>(table[14])(view, 1), "single");
}

TEST(FAttributes, AdditionalAttributesRoundTrip)
{
  AttributeHolder holder;
  AttributeHolder::setInt(holder, "count", 3);
  AttributeHolder::setString16(holder, "title", u"Take");
  // The last argument flags the entry so that it is not stored: three are set, two arrive in the
  // record.
  AttributeHolder::setInt(holder, "scratch", 1, 1);
  IPtr<FAttributes> tree = owned(new FAttributes);
  ASSERT_TRUE(tree->storeAdditionalAttributes(holder));
  FAttributes* stored = tree->getAttributes(FAttributes::kAdditionalAttributes);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->entryCount(), 2);

  AttributeHolder target;
  AttributeHolder::setInt(target, "count", 9);
  // The null name selects the default record. With true as the last argument, values already in
  // the target win: "count" stays 9, and only the absent "title" is filled in.
  ASSERT_TRUE(tree->restoreAdditionalAttributes(target, nullptr, true));
  EXPECT_EQ(AttributeHolder::find(target, "count")->getInt(), 9);
  EXPECT_EQ(std::u16string(AttributeHolder::find(target, "title")->getString16()), u"Take");
  EXPECT_FALSE(tree->restoreAdditionalAttributes(target, "other"));
}

TEST(AttributeRecords, FileTypeAndPath)
{
  FNPath path(u"/music/take.wav", 0);
  path.setFileType(FFileType(u"Wave", u"WAVE", u"wav", u"wave"));
  IPtr<FAttributes> tree = owned(new FAttributes);
  ASSERT_TRUE(path.storeAttributes(*tree));
  std::int64_t pathType = 0;
  ASSERT_TRUE(tree->getInt("PathType", pathType));
  EXPECT_EQ(pathType, 2);
  FNPath read;
  ASSERT_TRUE(read.restoreAttributes(*tree));
  EXPECT_EQ(narrow(read.fullPath()), "/music/take.wav");
  EXPECT_EQ(read.fileType().getMacType(), FFileType::macTypeFromText(u"WAVE"));
  EXPECT_EQ(narrow(read.fileType().getUnixType()), "wave");

  // An older record without "PathType" used backslashes.
  IPtr<FAttributes> old = owned(new FAttributes);
  old->setText16("Name", u"y.wav");
  old->setText16("Path", u"C:\\x");
  FNPath fromOld;
  ASSERT_TRUE(fromOld.restoreAttributes(*old));
  // Backslashes become slashes and the folder gets a closing one, so "C:\x" turns into "C:/x/".
  EXPECT_EQ(narrow(fromOld.getFolder()), "C:/x/");

  // A folder keeps no file-type record.
  FNPath folder(u"/music", 1);
  folder.setFileType(FFileType(u"x", nullptr, u"dir"));
  IPtr<FAttributes> folderTree = owned(new FAttributes);
  folder.storeAttributes(*folderTree);
  EXPECT_EQ(folderTree->find("FileType"), nullptr);
}

} // namespace
