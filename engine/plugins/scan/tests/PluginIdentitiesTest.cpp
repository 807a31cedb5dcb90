/*
 * Checks how plug-ins are identified and named, and how the built-in ones reach the registry. A
 * name, a type and an id make a key, and that key is what the registry is searched by and what
 * help ids are formed from. The later tests run RegisterBuiltInPlugins on a fresh TAudioEngine and
 * read the result back through its registry.
 */
#include "engine/plugins/scan/PluginIdentities.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TPluginRegistry.h"
#include "framework/shell/TCommonTexts.h"

#include <gtest/gtest.h>

TEST(PluginIdentities, KeysFollowTheNameTypeAndIdRules)
{
  struct TCase
  {
    QString name;
    int type;
    QByteArray uid;
    QByteArray key;
  };
  // Names are lower-cased beyond ASCII as well and stored as UTF-8. The last key is split into two
  // literals because "b" and "e" are hex digits and would otherwise be read as part of the \xbc
  // escape.
  const TCase cases[] = {
      {QStringLiteral("Vivu Dedozi"), 1, {}, "[vivu dedozi/1]"},
      {QStringLiteral("Echo"), 7, "1234", "[echo/7/1234]"},
      {QStringLiteral("Echo"), 0, "1234", "[echo/7/1234]"}, // type 0 with an id is QBX 2
      {QStringLiteral(""), 7, "1234", ""},                  // no name, no key
      {QStringLiteral(""), 5, "{AB}", "{AB}"},              // QBX 3: the id even without a name
      {QString::fromUtf8("Über EQ"),
       1,
       {},
       "[\xc3\xbc"
       "ber eq/1]"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(MakePluginKey(c.name, c.type, c.uid), c.key) << c.name.toStdString() << " " << c.type;
}

TEST(PluginIdentities, GroupNamesPerType)
{
  EXPECT_EQ(GetPluginTypeGroupName(3), QStringLiteral("Master Section built-in"));
  EXPECT_EQ(GetPluginTypeGroupName(4), QStringLiteral("DirectX"));
  // Types 5 and 7 share the general text, which is compared through CommonTexts() so that the
  // wording can change without touching this test.
  EXPECT_EQ(GetPluginTypeGroupName(5), GetPluginTypeGroupName(7));
  EXPECT_EQ(GetPluginTypeGroupName(5), CommonTexts().otherCategory);
  EXPECT_EQ(GetPluginTypeGroupName(8), QStringLiteral("Offline"));
  EXPECT_EQ(GetPluginTypeGroupName(9), QStringLiteral("Offline Multi-Pass"));
  EXPECT_EQ(GetPluginTypeGroupName(10), QStringLiteral("Offline Meta-Pass"));
  EXPECT_EQ(GetPluginTypeGroupName(17), QStringLiteral("KEDU Plug-ins"));
  EXPECT_EQ(GetPluginTypeGroupName(49), QStringLiteral("KEDU Plug-ins"));
  EXPECT_EQ(GetPluginTypeGroupName(32), QStringLiteral("Signal Generator"));
  // Types without a group give an empty string, not the general text. Type 1, used by many
  // built-in keys here, is among them.
  for (int type : {0, 1, 2, 6, 11, 64, 1000})
    EXPECT_TRUE(GetPluginTypeGroupName(type).isEmpty()) << type;
}

TEST(PluginIdentities, DisplayNameCarriesTheVendorOnlyForShellMembers)
{
  TPluginRegistry registry;
  const TPluginRef member = TPluginRef::Create(QStringLiteral("Member"), 7, "2001");
  const TPluginRef single = TPluginRef::Create(QStringLiteral("Single"), 7, "1001");
  // Registered with the shell flag set but no vendor: the name must then appear alone, without a
  // leading ": ".
  const TPluginRef noVendor = TPluginRef::Create(QStringLiteral("Quiet"), 5, "{Q}");
  registry.AddExternal(member, QStringLiteral("/p/Shell.qbx"), QStringLiteral("Maker"), QString(), QString(),
                       true);
  registry.AddExternal(single, QStringLiteral("/p/Single.qbx"), QStringLiteral("Maker"), QString(), QString(),
                       false);
  registry.AddExternal(noVendor, QStringLiteral("/p/M.qbx3"), QString(), QString(), QString(), true);
  EXPECT_EQ(GetPluginDisplayName(registry, member), QStringLiteral("Maker: Member"));
  EXPECT_EQ(GetPluginDisplayName(registry, single), QStringLiteral("Single"));
  EXPECT_EQ(GetPluginDisplayName(registry, noVendor), QStringLiteral("Quiet"));
}

TEST(PluginIdentities, HelpIdsOnlyForDocumentedPlugins)
{
  // The key of "Vivu Dedozi" is "[vivu dedozi/1]"; its blanks and the slash
  // become dashes.
  EXPECT_EQ(GetPluginHelpId(BuiltInPluginRef(QStringLiteral("Vivu Dedozi"))), QByteArray("[vivu-dedozi-1]"));
  // Only blanks and the slash are replaced; the ampersand stays, so the help id is not limited to
  // letters, digits and dashes.
  EXPECT_EQ(GetPluginHelpId(BuiltInPluginRef(QStringLiteral("Dither & NoiseShaping"))),
            QByteArray("[dither-&-noiseshaping-3]"));
  EXPECT_EQ(GetPluginHelpId(TPluginRef::Create(QString(), 5, "{B1472B8D-63BE-4600-9E2A-F0AFFDCE4347}")),
            QByteArray("{B1472B8D-63BE-4600-9E2A-F0AFFDCE4347}"));
  EXPECT_TRUE(GetPluginHelpId(BuiltInPluginRef(QStringLiteral("File Reader"))).isEmpty());
  EXPECT_TRUE(GetPluginHelpId(TPluginRef::Create(QStringLiteral("Echo"), 7, "1234")).isEmpty());
  EXPECT_FALSE(IsKnownPluginClassId(TPluginRef::Create(QStringLiteral("Echo"), 7, "1234")));
}

TEST(PluginIdentities, BuiltInsAreSharedStaticIdentities)
{
  const TPluginRef a = BuiltInPluginRef(QStringLiteral("Leveler"));
  const TPluginRef b = BuiltInPluginRef(QStringLiteral("Leveler"));
  // Compares the records themselves; two separately created references could have equal keys and
  // still fail here.
  EXPECT_TRUE(a.IsSameRecord(b));
  EXPECT_EQ(a.GetKey(), QByteArray("[leveler/1]"));
  EXPECT_EQ(BuiltInPluginRef(QStringLiteral("Remove plug-in slot")).GetKey(),
            QByteArray("{C27B8C22-A943-4DE0-BEFF-F3FFB2BA68F1}"));
  // An unknown name gives an empty reference rather than a new record, so a misspelt name shows up
  // only if the caller tests IsEmpty().
  EXPECT_TRUE(BuiltInPluginRef(QStringLiteral("No such built-in")).IsEmpty());
}

TEST(PluginIdentities, TheScanRegistersTheBuiltInsWithTheirVendorCategoryAndGroup)
{
  TAudioEngine engine;
  RegisterBuiltInPlugins(engine);
  const TPluginRegistry& registry = engine.GetRegistry();
  int registered = 0;
  for (const TBuiltInPlugin& row : BuiltInPluginTable()) {
    const TPluginRef ref = BuiltInPluginRef(QString::fromUtf8(row.name));
    TPluginInfo entry;
    const bool found = registry.Lookup(ref.GetKey(), entry);
    // Checks both directions: rows marked for the scan must be present, and the others must be
    // absent because nothing else has registered them in this engine.
    EXPECT_EQ(found, row.registeredByScan) << row.name;
    if (!found)
      continue;
    ++registered;
    EXPECT_EQ(entry.Vendor, QStringLiteral("Vantorell")) << row.name;
    const QString category = QString::fromUtf8(row.category);
    // A row without a category takes the group name of its type, which may itself be empty, as for
    // type 1.
    EXPECT_EQ(entry.Category, category.isEmpty() ? GetPluginTypeGroupName(row.type) : category) << row.name;
    EXPECT_EQ(entry.SpecialGroup.isEmpty(), !row.masterSectionGroup) << row.name;
    EXPECT_TRUE(entry.FilePath.isEmpty());
  }
  // Keeps the loop from passing with nothing registered. The number has to follow the table when a
  // row marked registeredByScan is added or removed.
  EXPECT_EQ(registered, 16);
}

TEST(PluginIdentities, ABuiltInThatRegisteredItselfKeepsItsCreators)
{
  TAudioEngine engine;
  TPluginFactories own;
  // The creator is only tested for being set and is not called here, so returning null is enough.
  own.createElement = [](CBQueueDispatcher, void*, TRefOpcodes*) -> TPlugin* { return nullptr; };
  const TPluginRef output = BuiltInPluginRef(QStringLiteral("Playback Output"));
  // Has to come before RegisterBuiltInPlugins: the test is about the scan meeting an existing
  // entry. The scan then supplies the vendor, left empty here, and must not replace the creators
  // with empty ones.
  engine.AddInternalPlugIn(output, QString(), QString(), own);
  RegisterBuiltInPlugins(engine);
  TPluginFactories after;
  ASSERT_TRUE(engine.GetRegistry().GetCallbacks(output, after));
  EXPECT_TRUE(static_cast<bool>(after.createElement));
  TPluginInfo entry;
  ASSERT_TRUE(engine.GetRegistry().Lookup(output.GetKey(), entry));
  EXPECT_EQ(entry.Vendor, QStringLiteral("Vantorell"));
}
