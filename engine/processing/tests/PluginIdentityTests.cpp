/*
 * Checks how TPluginRef handles share one reference-counted record, how the record's key is built
 * from name, type and unique id, and what TPluginRegistry stores under that key. The identity
 * tests work on handles and on raw records; the registry tests create a ref, add it to a registry
 * and read the entry back through Lookup with the ref's key. The replacement test leans on the key
 * rules, because two names that differ only in case must give one key.
 */
#include "engine/processing/TPluginRegistry.h"
#include "framework/shell/TCommonTexts.h"
#include "model/audio/TPluginRef.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(PluginIdentity, HandlesShareOneCountedRecord)
{
  const TPluginRef first = TPluginRef::Create(QStringLiteral("Echo"), kPluginTypeQbx2, "1234");
  EXPECT_EQ(first.GetKey(), "[echo/7/1234]");
  EXPECT_EQ(first.ShareCount(), 1);
  {
    TPluginRef copy(first);
    EXPECT_TRUE(copy.IsSameRecord(first));
    EXPECT_EQ(first.ShareCount(), 2);
    copy = first; // the same record: nothing is counted
    // Self-assignment through an alias: the count must still be 2 afterwards, one for first and
    // one for copy.
    const TPluginRef& same = copy;
    copy = same;
    EXPECT_EQ(first.ShareCount(), 2);
    // Taking the empty record gives the old reference back at once, so the count falls from 2 to 1
    // before the block ends.
    copy = TPluginRef();
    EXPECT_EQ(first.ShareCount(), 1);
    EXPECT_TRUE(copy.IsEmpty());
  }
  // The destructor of copy releases the empty record, so it must not take a second reference from
  // this one.
  EXPECT_EQ(first.ShareCount(), 1);

  // A private copy keeps every field and leaves the shared record alone.
  TPluginRef detached(first);
  // Until here both handles share one record with a count of 2; detaching splits that into two
  // records with a count of 1 each.
  detached.Detach();
  EXPECT_FALSE(detached.IsSameRecord(first));
  EXPECT_EQ(detached.ShareCount(), 1);
  EXPECT_EQ(first.ShareCount(), 1);
  EXPECT_EQ(detached.GetKey(), first.GetKey());
  EXPECT_EQ(detached.GetName(), first.GetName());
  EXPECT_EQ(detached.GetUniqueId(), first.GetUniqueId());
  // The given key is taken as it stands, not rebuilt from name and type, and it must go to a
  // separate record or first would change with it.
  const TPluginRef rekeyed = first.WithKey("[stored/7/1]");
  EXPECT_EQ(rekeyed.GetKey(), "[stored/7/1]");
  EXPECT_EQ(first.GetKey(), "[echo/7/1234]");
}

TEST(PluginIdentity, TheEmptyIdentityIsOneRecordThatIsNeverFreed)
{
  const TPluginRef a, b;
  EXPECT_TRUE(a.IsSameRecord(b));
  EXPECT_TRUE(a.GetKey().isEmpty() && a.GetName().isEmpty() && a.GetUniqueId().isEmpty());
  EXPECT_EQ(a.GetType(), 0);
  // Its own permanent reference plus the handles that share it.
  EXPECT_GE(GetEmptyPluginIdentity()->refCount.load(), 3);

  TPluginIdentity record;
  // A count other than 0 shows that InitIdentity resets it rather than leaving it alone.
  record.refCount.store(5);
  TPluginRef::InitIdentity(record, QStringLiteral("Vivu Dedozi"), kPluginTypeBuiltIn);
  EXPECT_EQ(record.refCount.load(), 0) << "the caller adds its reference";
  // Without an id the key has two parts, the name in lower case and the type.
  EXPECT_EQ(record.key, "[vivu dedozi/1]");
  EXPECT_TRUE(record.uid.isEmpty());
  // Set behind the key's back: a copy that built its key anew would now get a third part, so the
  // check below shows that the key is copied.
  record.uid = "9";
  TPluginIdentity* copy = TPluginRef::CopyIdentity(record);
  EXPECT_EQ(copy->refCount.load(), 0);
  EXPECT_EQ(copy->key, record.key);
  EXPECT_EQ(copy->name, record.name);
  EXPECT_EQ(copy->type, record.type);
  EXPECT_EQ(copy->uid, "9");
  // The copy starts with a count of 0 and no handle owns it, so it has to be deleted by hand.
  delete copy;
}

TEST(PluginIdentity, CopiesOnManyThreadsLeaveTheCountWhereItWas)
{
  const TPluginRef shared = TPluginRef::Create(QStringLiteral("Leveler"), kPluginTypeBuiltIn);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&shared] {
      // Four threads with 20000 rounds each take and drop two references to the shared record per
      // round, so a count that lost a single update would not end at 1.
      for (int i = 0; i < 20000; ++i) {
        TPluginRef copy(shared);
        // Starts on the empty record, so the threads compete for that record's count as well.
        TPluginRef other;
        other = copy;
      }
    });
  // The threads hold shared by reference, and its count is settled only when all of them have
  // ended.
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(shared.ShareCount(), 1);
}

TEST(PluginIdentity, KeysFromNamesTypesAndIds)
{
  // In the Qbx3 rows the key is the id itself, and empty without one even if there is a name. A
  // Qbx2 ref without a name has an empty key despite its id. Type 0 shows what an id changes: X
  // alone gives [x/0], X with id 12 gives [x/7/12].
  struct TCase
  {
    QString name;
    int type;
    QByteArray uid;
    // UTF-8, with the name in lower case and the id as given, so 4A stays 4A. The literal with the
    // umlaut is split because a hex escape would swallow the b and e that follow it.
    QByteArray key;
  } cases[] = {
      {QString(), kPluginTypeQbx2, "12", ""},
      {QString(), kPluginTypeQbx3, "{A-B}", "{A-B}"},
      {QStringLiteral("Named"), kPluginTypeQbx3, "", ""},
      {QStringLiteral("X"), 0, "", "[x/0]"},
      {QStringLiteral("X"), 0, "12", "[x/7/12]"},
      {QStringLiteral("\u00dcber EQ"), kPluginTypeBuiltIn, "",
       "[\xc3\xbc"
       "ber eq/1]"},
      {QStringLiteral("Echo Box"), kPluginTypeQbx2, "42", "[echo box/7/42]"},
      {QStringLiteral("ECHO BOX"), kPluginTypeQbx2, "42", "[echo box/7/42]"},
      {QStringLiteral("Echo Box"), kPluginTypeQbx2, "4A", "[echo box/7/4A]"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name.toStdString() + "/" + std::to_string(c.type) + "/" + c.uid.toStdString());
    const TPluginRef ref = TPluginRef::Create(c.name, c.type, c.uid);
    EXPECT_EQ(ref.GetKey(), c.key);
    // Type 0 with id 12 has a 7 in its key, yet GetType still answers 0.
    EXPECT_EQ(ref.GetType(), c.type) << "the type field keeps what was given";
  }
}

TEST(PluginRegistryRules, VendorsAndCategoriesAreStoredByTheRules)
{
  const QString otherVendor = CommonTexts().otherVendor;
  const QString otherCategory = CommonTexts().otherCategory;
  // Both long vendor names shrink to their first word, whatever their case, and the bracketed
  // suffix becomes [32] in either spelling. A category loses a leading fx and bar, so
  // FX|Delay|Tape is stored as Delay|Tape; FXStuff has no bar and falls to the common text, while
  // Reverb stays.
  struct TCase
  {
    QString vendor;
    QString category;
    QString storedVendor;
    QString storedCategory;
  } cases[] = {
      {QStringLiteral("Vantorell Media [jbridge]"), QStringLiteral("fx|EQ"), QStringLiteral("Vantorell [32]"),
       QStringLiteral("EQ")},
      {QStringLiteral("VANTORELL MEDIA GmbH"), QStringLiteral("FX|Delay|Tape"), QStringLiteral("Vantorell"),
       QStringLiteral("Delay|Tape")},
      {QStringLiteral("Acme [JBridge]   "), QStringLiteral("FXStuff"), QStringLiteral("Acme [32]"),
       otherCategory},
      {QString(), QString(), otherVendor, otherCategory},
      {QStringLiteral("Acme"), QStringLiteral("Reverb"), QStringLiteral("Acme"), QStringLiteral("Reverb")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.vendor.toStdString() + " / " + c.category.toStdString());
    // The cases share one key, so a fresh registry keeps an earlier entry from answering the
    // lookup.
    TPluginRegistry registry;
    const TPluginRef ref = TPluginRef::Create(QStringLiteral("P"), kPluginTypeQbx2, "1");
    registry.AddExternal(ref, QStringLiteral("/p/p.qbx"), c.vendor, c.category, QString(), true, true);
    TPluginInfo info;
    ASSERT_TRUE(registry.Lookup(ref.GetKey(), info));
    EXPECT_EQ(info.Vendor, c.storedVendor);
    EXPECT_EQ(info.Category, c.storedCategory);
    EXPECT_EQ(info.FilePath, QStringLiteral("/p/p.qbx"));
    EXPECT_TRUE(info.ShowVendorPrefix);
    EXPECT_TRUE(info.IsNew);
    EXPECT_FALSE(info.CreateElement || info.CreateUi || info.CreateOpcodes);
  }
}

TEST(PluginRegistryRules, ABuiltInWithoutVendorOrCategoryTakesTheCommonTextAndItsGroup)
{
  TPluginRegistry registry;
  const TPluginRef node = TPluginRef::Create(QStringLiteral("Playback Output"), kPluginTypeQueueNode);
  const TPluginRef master =
      TPluginRef::Create(QStringLiteral("Dither & NoiseShaping"), kPluginTypeMasterBuiltIn);
  TPluginFactories factories;
  // What it returns does not matter here: the checks only ask which factories are set.
  factories.createOpcodes = [] { return nullptr; };
  registry.AddInternal(node, QString(), QString(), factories);
  // With an empty category, the group passed last is stored both as the category and as the
  // special group.
  registry.AddInternal(master, QStringLiteral("Vantorell"), QString(), TPluginFactories(),
                       QStringLiteral("Master Section built-in"));
  TPluginInfo info;
  ASSERT_TRUE(registry.Lookup(node.GetKey(), info));
  EXPECT_EQ(info.Vendor, CommonTexts().otherVendor);
  EXPECT_TRUE(info.Category.isEmpty()) << "queue nodes have no group";
  EXPECT_TRUE(info.CreateOpcodes && !info.CreateElement && !info.CreateUi);
  EXPECT_TRUE(info.FilePath.isEmpty());
  ASSERT_TRUE(registry.Lookup(master.GetKey(), info));
  EXPECT_EQ(info.Category, QStringLiteral("Master Section built-in"));
  EXPECT_EQ(info.SpecialGroup, QStringLiteral("Master Section built-in"));
  // The queue node's empty category must not appear in the list.
  EXPECT_EQ(registry.GetCategories(), QStringList{QStringLiteral("Master Section built-in")});
}

TEST(PluginRegistryRules, AnEmptyKeyIsNeverRegisteredAndASecondEntryReplacesTheFirst)
{
  TPluginRegistry registry;
  // A Qbx3 ref without an id has an empty key, whatever its name.
  const TPluginRef noId = TPluginRef::Create(QStringLiteral("Nameless"), kPluginTypeQbx3);
  registry.AddExternal(noId, QStringLiteral("/p/a.qbx3"), QStringLiteral("Acme"), QString());
  TPluginInfo info;
  EXPECT_FALSE(registry.Lookup(noId.GetKey(), info));
  EXPECT_FALSE(registry.Contains(noId.GetKey()));
  EXPECT_TRUE(info.Ref.IsEmpty());

  const TPluginRef lower = TPluginRef::Create(QStringLiteral("echo"), kPluginTypeQbx2, "42");
  // Both refs have the key [echo/7/42], so the second AddExternal meets the first one's entry.
  const TPluginRef upper = TPluginRef::Create(QStringLiteral("ECHO"), kPluginTypeQbx2, "42");
  registry.AddExternal(lower, QStringLiteral("/p/first.qbx"), QStringLiteral("Acme"), QString());
  registry.AddExternal(upper, QStringLiteral("/p/second.qbx"), QStringLiteral("Acme"), QString());
  ASSERT_TRUE(registry.Lookup(lower.GetKey(), info));
  EXPECT_EQ(info.FilePath, QStringLiteral("/p/second.qbx"));
  // The name keeps its capitals although the key folds them, which shows that the ref was replaced
  // along with the path.
  EXPECT_EQ(info.Ref.GetName(), QStringLiteral("ECHO"));
  EXPECT_FALSE(registry.Contains(TPluginRef::Create(QStringLiteral("echo"), kPluginTypeQbx2, "4A").GetKey()));
}
