/*
 * Checks how TPluginRegistry::Resolve turns a stored key, name, type and uid into a plug-in
 * reference. One table drives both checks: the key that comes back, and whether the registry has
 * it.
 */
#include "engine/processing/TPluginRegistry.h"
#include "model/audio/TPluginRef.h"

#include <gtest/gtest.h>

TEST(PluginRegistryTest, StoredDescriptionsFindTheirPlugIns)
{
  TPluginRegistry registry;
  // Keys are made of the lower-cased name, the type and the uid, here [echo box/7/42] and
  // [plain/7]; an empty uid adds no part.
  const TPluginRef echo = TPluginRef::Create(QStringLiteral("Echo Box"), 7, "42");
  const TPluginRef noId = TPluginRef::Create(QStringLiteral("Plain"), 7);
  registry.AddExternal(echo, QStringLiteral("/p/echo.qbx"), QStringLiteral("Acme"), QString());
  registry.AddExternal(noId, QStringLiteral("/p/plain.qbx"), QStringLiteral("Acme"), QString());

  struct TCase
  {
    const char* what;
    // A stored key wins over the other fields: the second row keeps [gone/7/9] although its name
    // and uid fit Echo Box. An empty key leaves the search to name, type and uid.
    QByteArray key;
    QString name;
    int type;
    QByteArray uid;
    QByteArray expectedKey;
    // False where Resolve still returns a usable key, but one under which nothing is registered.
    bool registered;
  } cases[] = {
      {"by stored key", "[echo box/7/42]", QStringLiteral("Other"), 7, "1", "[echo box/7/42]", true},
      {"unknown stored key is kept", "[gone/7/9]", QStringLiteral("Echo Box"), 7, "42", "[gone/7/9]", false},
      {"computed key", "", QStringLiteral("ECHO BOX"), 7, "42", "[echo box/7/42]", true},
      {"renamed, same uid", "", QStringLiteral("Echo Box 2"), 7, "42", "[echo box/7/42]", true},
      {"other uid, same name", "", QStringLiteral("echo box"), 7, "43", "[echo box/7/42]", true},
      {"empty uid matches an empty uid", "", QStringLiteral("Renamed"), 7, "", "[plain/7]", true},
      {"nothing matches", "", QStringLiteral("Nobody"), 7, "77", "[nobody/7/77]", false},
      {"former resampler", "", QString::fromLatin1(kFormerResamplerName), 1, "", "[resampler/1]", false},
  };
  for (const TCase& c : cases) {
    const TPluginRef ref = registry.Resolve(c.key, c.name, c.type, c.uid);
    EXPECT_EQ(ref.GetKey(), c.expectedKey) << c.what;
    EXPECT_EQ(registry.Contains(ref.GetKey()), c.registered) << c.what;
  }
  // A kept key does not change the identity it came from.
  const TPluginRef kept = registry.Resolve("[gone/7/9]", QStringLiteral("Echo Box"), 7, "42");
  EXPECT_EQ(kept.GetName(), QStringLiteral("Echo Box"));
  EXPECT_EQ(echo.GetKey(), QByteArray("[echo box/7/42]"));
}
