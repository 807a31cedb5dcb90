#include "foundation/base/files/FSimpleArchive.h"
#include "foundation/base/IPtr.h"
#include "foundation/base/files/FAttributes.h"
#include "foundation/base/files/FMemoryStream.h"
#include "foundation/base/files/FStringIDAttribute.h"
#include "foundation/base/objects/CmArray.h"
#include "foundation/base/objects/CmAssociation.h"
#include "foundation/base/objects/CmBTreeDictionary.h"
#include "foundation/base/objects/CmLinkedList.h"
#include "foundation/base/objects/CmOrderedArray.h"
#include "foundation/base/objects/CmQueue.h"
#include "foundation/base/objects/tests/CmTestObjects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

// Refuses to be read back.
class Unreadable : public CmObject
{
  CM_CLASS(Unreadable, CmObject)

public:
  bool readArchive(FArchive&) override { return false; }
  CmObject* clone() const override { return new Unreadable; }
};
MetaClass Unreadable::metaClassRecord(
    "TestUnreadable", [] { return static_cast<FObject*>(new Unreadable); }, nullptr,
    &CmObject::metaClassRecord);

// A registered FObject that is no CmObject: a file must not make one.
int s_strangersMade = 0;
class Stranger : public FObject
{
  FOBJECT_CLASS(Stranger, FObject)
};
MetaClass s_strangerRecord("TestStranger", [] {
  ++s_strangersMade;
  return static_cast<FObject*>(new Stranger);
});

std::int32_t readInt(FMemoryStream& stream)
{
  std::int32_t value = 0;
  stream.readInt32(value);
  return value;
}

IPtr<CmObject> readBack(FMemoryStream& stream, const char* requiredClass, FSimpleArchive& archive)
{
  return IPtr<CmObject>::adopt(archive.readObject(requiredClass));
}

} // namespace

TEST(FSimpleArchiveTest, WireFormOfNullNewAndSharedObjects)
{
  FMemoryStream stream;
  auto a = IPtr<TestNumber>::adopt(new TestNumber(7));
  auto b = IPtr<TestNumber>::adopt(new TestNumber(8));
  {
    FSimpleArchive archive(&stream, 1);
    EXPECT_TRUE(archive.writeObject(nullptr));
    EXPECT_TRUE(archive.writeObject(a.get()));
    EXPECT_TRUE(archive.writeObject(b.get()));
    EXPECT_TRUE(archive.writeObject(a.get()));
    EXPECT_TRUE(archive.writeObject(a.get(), false));
    EXPECT_EQ(archive.getError(), 0);
  }
  stream.rewind();
  EXPECT_EQ(readInt(stream), 0);
  EXPECT_EQ(readInt(stream), FSimpleArchive::kNewSharedObject);
  EXPECT_EQ(readInt(stream), FSimpleArchive::kNewClass);
  String name;
  ASSERT_TRUE(stream.readString(name));
  EXPECT_STREQ(name.text8(), "TestNumber");
  EXPECT_EQ(readInt(stream), 0) << "class version";
  EXPECT_EQ(readInt(stream), 7);
  EXPECT_EQ(readInt(stream), FSimpleArchive::kNewSharedObject);
  EXPECT_EQ(readInt(stream), 1) << "class back reference";
  EXPECT_EQ(readInt(stream), 8);
  EXPECT_EQ(readInt(stream), 1) << "object back reference";
  EXPECT_EQ(readInt(stream), FSimpleArchive::kNewObject);
  EXPECT_EQ(readInt(stream), 1);
  EXPECT_EQ(readInt(stream), 7);
  EXPECT_EQ(stream.tell(), stream.getSize());

  stream.rewind();
  FSimpleArchive reader(&stream, 0);
  EXPECT_EQ(reader.readObject("CmObject"), nullptr);
  auto first = readBack(stream, "CmObject", reader);
  auto second = readBack(stream, "TestNumber", reader);
  auto again = readBack(stream, "CmObject", reader);
  auto unshared = readBack(stream, "CmObject", reader);
  ASSERT_TRUE(first && second && again && unshared);
  EXPECT_EQ(static_cast<TestNumber*>(first.get())->value(), 7);
  EXPECT_EQ(static_cast<TestNumber*>(second.get())->value(), 8);
  EXPECT_EQ(again.get(), first.get());
  EXPECT_NE(unshared.get(), first.get());
  EXPECT_EQ(reader.getError(), 0);
}

TEST(FSimpleArchiveTest, ContainersRoundTrip)
{
  FMemoryStream stream;
  {
    auto array = IPtr<CmArray>::adopt(new CmArray(0, -1));
    array->setOwnership(CmContainer::kOwning);
    array->add(new TestNumber(3));
    array->add(new TestNumber(1));
    auto queue = IPtr<CmQueue>::adopt(new CmQueue);
    queue->setOwnership(CmContainer::kOwning);
    queue->put(new TestNumber(5));
    queue->put(array->clone()); // a container inside a container
    FSimpleArchive archive(&stream, 1);
    EXPECT_TRUE(archive.writeObject(array.get()));
    EXPECT_TRUE(archive.writeObject(queue.get()));
  }
  stream.rewind();
  FSimpleArchive reader(&stream, 0);
  auto array = IPtr<CmObject>::adopt(reader.readObject("CmContainer"));
  auto queue = IPtr<CmObject>::adopt(reader.readObject("CmObject"));
  ASSERT_TRUE(array && queue);
  auto* readArray = FCast<CmArray>(array.get());
  ASSERT_NE(readArray, nullptr);
  EXPECT_EQ(readArray->delta(), 10) << "a doubling delta is stored as 10";
  EXPECT_EQ(readArray->ownership(), CmContainer::kOwning);
  ASSERT_EQ(readArray->count(), 2);
  EXPECT_EQ(static_cast<TestNumber*>(readArray->at(0))->value(), 3);
  auto* readQueue = FCast<CmQueue>(queue.get());
  ASSERT_NE(readQueue, nullptr);
  ASSERT_EQ(readQueue->count(), 2);
  auto* inner = FCast<CmArray>(readQueue->at(1));
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(static_cast<TestNumber*>(inner->at(1))->value(), 1);
  EXPECT_EQ(reader.getError(), 0);
}

TEST(FSimpleArchiveTest, ReadingRefusesWhatTheFileMustNotCreate)
{
  struct Case
  {
    const char* name;
    const char* className;
    const char* required;
  };
  const Case cases[] = {
      {"unregistered class", "NoSuchClassAnywhere", "CmObject"},
      {"not a CmObject", "TestStranger", "CmObject"},
      {"wrong kind", "TestNumber", "CmContainer"},
      {"abstract class", "CmContainer", "CmObject"},
  };
  for (const Case& c : cases) {
    FMemoryStream stream;
    stream.writeInt32(FSimpleArchive::kNewObject);
    stream.writeInt32(FSimpleArchive::kNewClass);
    stream.writeString8(c.className);
    stream.writeInt32(0);
    stream.rewind();
    FSimpleArchive reader(&stream, 0);
    EXPECT_EQ(reader.readObject(c.required), nullptr) << c.name;
    EXPECT_EQ(reader.getError(), FArchive::kObjectError) << c.name;
  }
  EXPECT_EQ(s_strangersMade, 0) << "refused before anything is created";
}

TEST(FSimpleArchiveTest, BadReferencesAndFailedObjects)
{
  {
    FMemoryStream stream;
    stream.writeInt32(3); // no object read yet
    stream.writeInt32(FSimpleArchive::kNewObject);
    stream.writeInt32(5); // no class entry yet
    stream.writeInt32(-9);
    stream.rewind();
    FSimpleArchive reader(&stream, 0);
    EXPECT_EQ(reader.readObject("CmObject"), nullptr);
    EXPECT_EQ(reader.readObject("CmObject"), nullptr);
    EXPECT_EQ(reader.readObject("CmObject"), nullptr);
    EXPECT_EQ(reader.getError(), FArchive::kObjectError);
    EXPECT_EQ(reader.readObject("CmObject"), nullptr) << "stream exhausted";
    EXPECT_EQ(reader.getError(), FArchive::kStreamError);
  }
  {
    FMemoryStream stream;
    auto bad = IPtr<Unreadable>::adopt(new Unreadable);
    FSimpleArchive writer(&stream, 1);
    writer.writeObject(bad.get());
    writer.writeObject(bad.get());
    stream.rewind();
    FSimpleArchive reader(&stream, 0);
    EXPECT_EQ(reader.readObject("CmObject"), nullptr);
    EXPECT_EQ(reader.getError(), FArchive::kStreamError);
    EXPECT_EQ(reader.readObject("CmObject"), nullptr) << "a dropped object cannot be referred to";
  }
  {
    // A back reference to an object of the wrong kind.
    FMemoryStream stream;
    auto number = IPtr<TestNumber>::adopt(new TestNumber(1));
    FSimpleArchive writer(&stream, 1);
    writer.writeObject(number.get());
    writer.writeObject(number.get());
    stream.rewind();
    FSimpleArchive reader(&stream, 0);
    auto first = IPtr<CmObject>::adopt(reader.readObject("CmObject"));
    EXPECT_EQ(reader.readObject("CmContainer"), nullptr);
    EXPECT_EQ(reader.getError(), FArchive::kObjectError);
  }
}

TEST(FSimpleArchiveTest, DeepNestingIsRefused)
{
  FMemoryStream stream;
  for (int i = 0; i < FSimpleArchive::kMaxDepth + 1; ++i) {
    stream.writeInt32(FSimpleArchive::kNewObject);
    if (i == 0) {
      stream.writeInt32(FSimpleArchive::kNewClass);
      stream.writeString8("CmLinkedList");
      stream.writeInt32(0);
    } else {
      stream.writeInt32(1);
    }
    stream.writeInt16(CmContainer::kOwning);
    stream.writeInt32(1);
  }
  stream.writeInt32(0);
  stream.rewind();
  FSimpleArchive reader(&stream, 0);
  EXPECT_EQ(reader.readObject("CmObject"), nullptr);
  EXPECT_EQ(reader.getError(), FArchive::kStreamError);
}

// Crafted archives whose shared objects refer to themselves from their own
// state, directly or through an object inside them: the reference is an
// object error and is left out, so the objects read and nothing is kept
// alive by a cycle (the leak check sees any that is).
TEST(FSimpleArchiveTest, ReferencesToAnObjectBeingReadAreRefused)
{
  const auto newTree = [](FMemoryStream& stream, bool firstClass) {
    stream.writeInt32(FSimpleArchive::kNewSharedObject);
    if (firstClass) {
      stream.writeInt32(FSimpleArchive::kNewClass);
      stream.writeString8("FAttributes");
      stream.writeInt32(0);
    } else {
      stream.writeInt32(1);
    }
  };
  const auto objectEntry = [](FMemoryStream& stream, const char* name) {
    stream.writeString8(name);
    stream.writeInt16(2); // an object
    stream.writeInt16(8); // embedded in the enclosing archive
  };
  {
    FMemoryStream stream;
    newTree(stream, true);
    stream.writeInt32(2);
    objectEntry(stream, "self");
    stream.writeInt32(1); // the tree itself
    stream.writeString8("n");
    stream.writeInt16(1);
    stream.writeInt64(5);
    stream.rewind();
    FSimpleArchive reader(&stream, 0);
    auto tree = readBack(stream, "FAttributes", reader);
    ASSERT_TRUE(tree);
    std::int64_t n = 0;
    EXPECT_TRUE(static_cast<FAttributes*>(tree.get())->getInt("n", n));
    EXPECT_EQ(n, 5);
    EXPECT_EQ(static_cast<FAttributes*>(tree.get())->find("self"), nullptr);
    EXPECT_EQ(reader.getError(), FArchive::kObjectError);
  }
  {
    FMemoryStream stream;
    newTree(stream, true);
    stream.writeInt32(1);
    objectEntry(stream, "inner");
    newTree(stream, false);
    stream.writeInt32(1);
    objectEntry(stream, "outer");
    stream.writeInt32(1); // the outer tree, still being read
    stream.rewind();
    FSimpleArchive reader(&stream, 0);
    auto tree = readBack(stream, "FAttributes", reader);
    ASSERT_TRUE(tree);
    IPtr<CmObject> inner = owned(static_cast<FAttributes*>(tree.get())->getObject("inner", "FAttributes"));
    ASSERT_TRUE(inner);
    EXPECT_EQ(static_cast<FAttributes*>(inner.get())->find("outer"), nullptr);
  }
  {
    // A shared list that holds itself.
    FMemoryStream stream;
    stream.writeInt32(FSimpleArchive::kNewSharedObject);
    stream.writeInt32(FSimpleArchive::kNewClass);
    stream.writeString8("CmLinkedList");
    stream.writeInt32(0);
    stream.writeInt16(CmContainer::kOwning);
    stream.writeInt32(1);
    stream.writeInt32(1);
    stream.rewind();
    FSimpleArchive reader(&stream, 0);
    auto list = readBack(stream, "CmObject", reader);
    EXPECT_EQ(reader.getError() == 0, list != nullptr);
  }
}

// A shared object embedded twice under one name of a tree: the entry holds
// it once, and the reference of the second read is given back (the leak
// check sees one kept).
TEST(FSimpleArchiveTest, ASharedObjectNamedTwiceUnderOneNameIsHeldOnce)
{
  FMemoryStream stream;
  stream.writeInt32(FSimpleArchive::kNewObject);
  stream.writeInt32(FSimpleArchive::kNewClass);
  stream.writeString8("FAttributes");
  stream.writeInt32(0);
  stream.writeInt32(2);
  for (std::int32_t reference : {FSimpleArchive::kNewSharedObject, std::int32_t(1)}) {
    stream.writeString8("same");
    stream.writeInt16(2); // an object
    stream.writeInt16(8); // embedded in the enclosing archive
    stream.writeInt32(reference);
    if (reference == FSimpleArchive::kNewSharedObject) {
      stream.writeInt32(1); // the class of the outer tree
      stream.writeInt32(0); // an empty tree
    }
  }
  stream.rewind();
  IPtr<CmObject> inner;
  {
    FSimpleArchive reader(&stream, 0);
    auto tree = readBack(stream, "FAttributes", reader);
    ASSERT_TRUE(tree);
    EXPECT_EQ(reader.getError(), 0);
    auto* read = static_cast<FAttributes*>(tree.get());
    EXPECT_EQ(read->entryCount(), 1);
    inner = owned(read->getObject("same", "FAttributes"));
    ASSERT_TRUE(inner);
  }
  // Held by this test alone once the tree and the archive are gone.
  EXPECT_EQ(inner->refCount(), 1);
}

// Containers that a file cannot finish: a list that does not own its items
// and fails after reading some gives them back, and a list of a mode no
// writer stores is not read at all. The leak check sees any item kept.
TEST(FSimpleArchiveTest, UnfinishedOrUnknownContainersKeepNoItems)
{
  struct TCase
  {
    const char* what;
    std::int16_t mode;
  };
  for (const TCase& c : {TCase{"not owning, fails midway", CmContainer::kNotOwning},
                         TCase{"owning, fails midway", CmContainer::kOwning}, TCase{"unknown mode", 7}}) {
    FMemoryStream stream;
    stream.writeInt32(FSimpleArchive::kNewSharedObject);
    stream.writeInt32(FSimpleArchive::kNewClass);
    stream.writeString8("CmLinkedList");
    stream.writeInt32(0);
    stream.writeInt16(c.mode);
    stream.writeInt32(3);
    for (int i = 0; i < 2; ++i) {
      stream.writeInt32(FSimpleArchive::kNewObject);
      if (i == 0) {
        stream.writeInt32(FSimpleArchive::kNewClass);
        stream.writeString8("TestNumber");
        stream.writeInt32(0);
      } else {
        stream.writeInt32(2);
      }
      stream.writeInt32(i);
    }
    stream.writeInt32(40); // no such object
    stream.rewind();
    FSimpleArchive reader(&stream, 0);
    EXPECT_EQ(readBack(stream, "CmObject", reader), nullptr) << c.what;
  }
}

// A list that does not own its items, read inside an owning one: the items'
// references go with it, and it writes back as not owning.
TEST(FSimpleArchiveTest, ANotOwningListReadKeepsItsItemsAndItsMode)
{
  FMemoryStream stream;
  {
    auto outer = IPtr<CmLinkedList>::adopt(new CmLinkedList);
    outer->setOwnership(CmContainer::kOwning);
    auto* inner = new CmLinkedList;
    auto number = IPtr<TestNumber>::adopt(new TestNumber(5));
    inner->append(number.get());
    outer->append(inner);
    FSimpleArchive writer(&stream, 1);
    ASSERT_TRUE(writer.writeObject(outer.get()));
  }
  stream.rewind();
  FSimpleArchive reader(&stream, 0);
  auto outer = readBack(stream, "CmObject", reader);
  ASSERT_TRUE(outer);
  auto* inner = FCast<CmLinkedList>(static_cast<CmContainer*>(outer.get())->at(0));
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->ownership(), CmContainer::kNotOwning);
  ASSERT_NE(FCast<TestNumber>(inner->at(0)), nullptr);
  EXPECT_EQ(FCast<TestNumber>(inner->at(0))->value(), 5);
  FMemoryStream written;
  FSimpleArchive writer(&written, 1);
  ASSERT_TRUE(writer.writeObject(outer.get()));
  EXPECT_EQ(written.getSize(), stream.getSize());
  EXPECT_EQ(std::memcmp(written.getData(), stream.getData(), size_t(stream.getSize())), 0);
}

// An association whose value cannot be read gives back its key.
TEST(FSimpleArchiveTest, AHalfReadAssociationKeepsNoKey)
{
  FMemoryStream stream;
  stream.writeInt32(FSimpleArchive::kNewObject);
  stream.writeInt32(FSimpleArchive::kNewClass);
  stream.writeString8("CmAssociation");
  stream.writeInt32(0);
  stream.writeInt32(FSimpleArchive::kNewObject);
  stream.writeInt32(FSimpleArchive::kNewClass);
  stream.writeString8("TestNumber");
  stream.writeInt32(0);
  stream.writeInt32(3);
  stream.writeInt32(40); // no such object
  stream.rewind();
  FSimpleArchive reader(&stream, 0);
  EXPECT_EQ(readBack(stream, "CmObject", reader), nullptr);
}

// Associations read anywhere but directly in a dictionary: in a list, in an
// attribute tree, as the key of another association, and one shared by a
// dictionary and a list. Each reads back whole; the leak check sees a key or
// value that nothing gives back, and a pair given back twice would fault.
TEST(FSimpleArchiveTest, AssociationsReadOutsideADictionaryKeepNothingAlive)
{
  const auto number = [](std::int32_t value) { return new TestNumber(value); };
  const auto valueOf = [](CmObject* object) {
    auto* n = FCast<TestNumber>(object);
    return n ? n->value() : -1;
  };
  // The fixtures' associations hold no references, so their halves live here.
  std::vector<IPtr<CmObject>> halves;
  const auto pair = [&](std::int32_t key, std::int32_t value) {
    halves.push_back(IPtr<CmObject>::adopt(number(key)));
    halves.push_back(IPtr<CmObject>::adopt(number(value)));
    return new CmAssociation(halves[halves.size() - 2].get(), halves.back().get());
  };
  const auto written = [](FMemoryStream& stream, IPtr<CmObject> object) {
    FSimpleArchive writer(&stream, 1);
    return writer.writeObject(object.get());
  };
  struct Case
  {
    const char* what;
    std::function<bool(FMemoryStream&)> write;
    std::function<CmAssociation*(CmObject*)> find;
    bool writesBackTheSame;
  };
  const Case cases[] = {
      {"in an owning list",
       [&](FMemoryStream& stream) {
         auto list = IPtr<CmLinkedList>::adopt(new CmLinkedList);
         list->setOwnership(CmContainer::kOwning);
         list->append(pair(1, 2));
         return written(stream, list);
       },
       [](CmObject* read) { return FCast<CmAssociation>(static_cast<CmContainer*>(read)->at(0)); }, true},
      {"in an attribute tree",
       [](FMemoryStream& stream) {
         // A tree writes its objects on its own; only a reader meets one
         // embedded in the enclosing archive.
         const auto newObject = [&](const char* className) {
           stream.writeInt32(FSimpleArchive::kNewObject);
           stream.writeInt32(FSimpleArchive::kNewClass);
           stream.writeString8(className);
           stream.writeInt32(0);
         };
         newObject("FAttributes");
         stream.writeInt32(1);
         stream.writeString8("pair");
         stream.writeInt16(2); // an object
         stream.writeInt16(8); // embedded in the enclosing archive
         newObject("CmAssociation");
         newObject("TestNumber");
         stream.writeInt32(1);
         stream.writeInt32(FSimpleArchive::kNewObject);
         stream.writeInt32(3); // the third class: TestNumber
         stream.writeInt32(2);
         return true;
       },
       [](CmObject* read) {
         IPtr<CmObject> held = owned(static_cast<FAttributes*>(read)->getObject("pair"));
         return FCast<CmAssociation>(held.get()); // the tree still holds it
       },
       false},
      {"as the key of another association",
       [&](FMemoryStream& stream) {
         CmAssociation* inner = pair(1, 2);
         halves.push_back(IPtr<CmObject>::adopt(inner));
         halves.push_back(IPtr<CmObject>::adopt(number(3)));
         return written(stream, IPtr<CmObject>::adopt(new CmAssociation(inner, halves.back().get())));
       },
       [](CmObject* read) { return FCast<CmAssociation>(static_cast<CmAssociation*>(read)->key()); }, true},
      {"shared by a dictionary and a list",
       [&](FMemoryStream& stream) {
         auto list = IPtr<CmLinkedList>::adopt(new CmLinkedList);
         list->setOwnership(CmContainer::kOwning);
         auto* dictionary = new CmBTreeDictionary;
         dictionary->setOwnership(CmContainer::kOwning);
         dictionary->addPair(number(1), number(2));
         list->append(dictionary);
         auto key = IPtr<CmObject>::adopt(number(1));
         CmObject* shared = dictionary->findAssociation(key.get());
         shared->addRef();
         list->append(shared);
         return written(stream, list);
       },
       [](CmObject* read) { return FCast<CmAssociation>(static_cast<CmContainer*>(read)->at(1)); }, true},
  };
  for (const Case& c : cases) {
    FMemoryStream stream;
    ASSERT_TRUE(c.write(stream)) << c.what;
    stream.rewind();
    FSimpleArchive reader(&stream, 0);
    IPtr<CmObject> read = readBack(stream, "CmObject", reader);
    ASSERT_TRUE(read) << c.what;
    CmAssociation* association = c.find(read.get());
    ASSERT_NE(association, nullptr) << c.what;
    EXPECT_EQ(valueOf(association->key()), 1) << c.what;
    EXPECT_EQ(valueOf(association->value()), 2) << c.what;
    if (!c.writesBackTheSame)
      continue;
    FMemoryStream again;
    ASSERT_TRUE(written(again, read)) << c.what;
    ASSERT_EQ(again.getSize(), stream.getSize()) << c.what;
    EXPECT_EQ(std::memcmp(again.getData(), stream.getData(), size_t(stream.getSize())), 0) << c.what;
  }
}
