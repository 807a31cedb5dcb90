#include "QbxFakes.h"

#include "foundation/base/plugins/CPluginFactory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

int s_liveObjects = 0;

class TCreated : public FObject
{
public:
  TCreated() { ++s_liveObjects; }
  ~TCreated() override { --s_liveObjects; }
};

FUnknown* createObject(void*)
{
  return new TCreated;
}

FUnknown* createNothing(void*)
{
  return nullptr;
}

Qbx::ClassInfo2 classInfo(std::uint32_t word, const char* name)
{
  Qbx::ClassInfo2 info{};
  FUID(word, 0, 0, 1).copyTo(info.classId);
  info.cardinality = Qbx::kManyInstances;
  std::strncpy(info.category, "Audio Module Class", sizeof(info.category));
  std::strncpy(info.name, name, sizeof(info.name));
  std::strncpy(info.subCategories, "Fx|Tools", sizeof(info.subCategories));
  std::strncpy(info.vendor, "Vantorell", sizeof(info.vendor));
  std::strncpy(info.version, "1.0.0", sizeof(info.version));
  std::strncpy(info.standardVersion, "QBX 3", sizeof(info.standardVersion));
  return info;
}

Qbx::FactoryInfo factoryInfo()
{
  Qbx::FactoryInfo info{};
  std::strncpy(info.vendor, "Vantorell", sizeof(info.vendor));
  info.flags = Qbx::FactoryInfo::kUnicode;
  return info;
}

} // namespace

TEST(CPluginFactoryTest, RegistersClassesAndGrowsByTen)
{
  auto* factory = new CPluginFactory(factoryInfo());
  EXPECT_FALSE(factory->registerClass(nullptr, &createObject));
  Qbx::ClassInfo2 info = classInfo(1, "x");
  EXPECT_FALSE(factory->registerClass(&info, nullptr));
  for (std::uint32_t i = 0; i < 10; ++i) {
    Qbx::ClassInfo2 entry = classInfo(i, ("Class " + std::to_string(i)).c_str());
    ASSERT_TRUE(factory->registerClass(&entry, &createObject));
  }
  EXPECT_EQ(factory->capacity(), 10);
  Qbx::ClassInfo2 eleventh = classInfo(10, "Class 10");
  ASSERT_TRUE(factory->registerClass(&eleventh, &createObject));
  EXPECT_EQ(factory->capacity(), 20);
  EXPECT_EQ(factory->countClasses(), 11);
  for (std::int32_t i = 0; i < 11; ++i) {
    Qbx::ClassInfo2 read{};
    ASSERT_EQ(factory->getClassInfo2(i, &read), resultOk);
    EXPECT_EQ(std::string(read.name), "Class " + std::to_string(i));
    EXPECT_EQ(FUID(read.classId), FUID(i, 0, 0, 1));
  }
  factory->release();
}

TEST(CPluginFactoryTest, ClassRecordsAndTheirWideForm)
{
  auto factory = owned(new CPluginFactory(factoryInfo()));
  Qbx::ClassInfo2 info = classInfo(5, "Gain");
  std::memset(info.version, 'v', sizeof(info.version)); // fills the field without a terminator
  factory->registerClass(&info, &createObject);

  for (std::int32_t index : {-1, 1}) {
    Qbx::ClassInfo plain{};
    Qbx::ClassInfo2 extended{};
    Qbx::ClassInfoUnicode wide{};
    EXPECT_EQ(factory->getClassInfo(index, &plain), resultInvalidArgument) << index;
    EXPECT_EQ(factory->getClassInfo2(index, &extended), resultInvalidArgument) << index;
    EXPECT_EQ(factory->getClassInfoUnicode(index, &wide), resultInvalidArgument) << index;
  }
  EXPECT_EQ(factory->getClassInfo(0, nullptr), resultInvalidArgument);

  Qbx::ClassInfo plain{};
  ASSERT_EQ(factory->getClassInfo(0, &plain), resultOk);
  EXPECT_EQ(std::memcmp(&plain, &info, sizeof(plain)), 0);

  Qbx::ClassInfoUnicode wide{};
  ASSERT_EQ(factory->getClassInfoUnicode(0, &wide), resultOk);
  EXPECT_EQ(std::u16string(wide.name), u"Gain");
  EXPECT_EQ(std::u16string(wide.vendor), u"Vantorell");
  EXPECT_EQ(std::u16string(wide.version, 64), std::u16string(64, u'v'));
  EXPECT_STREQ(wide.subCategories, "Fx|Tools");
  EXPECT_STREQ(wide.category, "Audio Module Class");
  EXPECT_EQ(wide.cardinality, Qbx::kManyInstances);
  EXPECT_EQ(FUID(wide.classId), FUID(5, 0, 0, 1));

  Qbx::FactoryInfo readInfo{};
  EXPECT_EQ(factory->getFactoryInfo(&readInfo), resultOk);
  EXPECT_STREQ(readInfo.vendor, "Vantorell");
  EXPECT_EQ(factory->getFactoryInfo(nullptr), resultOk);
  EXPECT_EQ(factory->setHostContext(nullptr), resultNotImplemented);
}

TEST(CPluginFactoryTest, CreateInstanceAnswersOnlyWhatTheObjectOffers)
{
  auto factory = owned(new CPluginFactory(factoryInfo()));
  Qbx::ClassInfo2 info = classInfo(1, "Object");
  Qbx::ClassInfo2 empty = classInfo(2, "Nothing");
  factory->registerClass(&info, &createObject);
  factory->registerClass(&empty, &createNothing);

  void* object = nullptr;
  ASSERT_EQ(factory->createInstance(FUID(1, 0, 0, 1), FObject::iid, &object), resultOk);
  EXPECT_EQ(s_liveObjects, 1);
  EXPECT_EQ(static_cast<FObject*>(object)->refCount(), 1) << "the creation reference was released";
  static_cast<FObject*>(object)->release();
  EXPECT_EQ(s_liveObjects, 0);

  object = &info;
  EXPECT_EQ(factory->createInstance(FUID(1, 0, 0, 1), Qbx::IComponent::iid, &object), resultNoInterface);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(s_liveObjects, 0) << "a refused object is not leaked";
  EXPECT_EQ(factory->createInstance(FUID(2, 0, 0, 1), FUnknown::iid, &object), resultNoInterface);
  EXPECT_EQ(factory->createInstance(FUID(3, 0, 0, 1), FUnknown::iid, &object), resultNoInterface);
  EXPECT_EQ(object, nullptr);
}

TEST(CPluginFactoryTest, TheProcessWideFactoryGoesWithItsLastReference)
{
  auto* factory = new CPluginFactory(factoryInfo());
  EXPECT_EQ(CPluginFactory::current(), factory);
  for (const FUID* id :
       {&Qbx::IPluginFactory::iid, &Qbx::IPluginFactory2::iid, &Qbx::IPluginFactory3::iid, &FUnknown::iid}) {
    void* answer = nullptr;
    ASSERT_EQ(factory->queryInterface(*id, &answer), resultOk);
    EXPECT_EQ(answer, static_cast<void*>(factory));
    factory->release();
  }
  void* answer = factory;
  EXPECT_EQ(factory->queryInterface(FObject::iid, &answer), resultNoInterface);
  EXPECT_EQ(answer, nullptr);

  EXPECT_EQ(factory->release(), 0u);
  EXPECT_EQ(CPluginFactory::current(), nullptr);
  auto* next = new CPluginFactory(factoryInfo());
  EXPECT_EQ(CPluginFactory::current(), next);
  next->release();
}
