/*
 * Checks the table of RIFF INFO fields: its ids in their fixed order, and the name and description
 * looked up by id. The application's display name is set before the first lookup, because the ISFT
 * description quotes it.
 */
#include "model/metadata/riff/RiffInfoFields.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TAppIdentity.h"
#include "framework/appkit/TTranslator.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// Installing a translator needs an application object, and a core one is enough for text lookups.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kCoreApplication;
}

// One test: the texts are translated once, when first asked for, so the
// translator is there before anything asks.
TEST(RiffInfoFields, TableInEditingOrderWithTranslatedTexts)
{
  TAppIdentity identity = TAppIdentity::Current();
  identity.displayName = QStringLiteral("Sonmira Quenby");
  TAppIdentity::SetCurrent(identity);
  TTranslator translator;
  QCoreApplication::installTranslator(&translator);

  const QList<QByteArray> order = RiffInfoFieldOrder();
  // A field added to the table or taken from it has to change this count.
  ASSERT_EQ(order.size(), 18);
  EXPECT_EQ(order.mid(0, 3), (QList<QByteArray>{"INAM", "ISBJ", "IENG"}));
  EXPECT_EQ(order.last(), QByteArray("IMED"));
  for (const QByteArray& id : order) {
    EXPECT_FALSE(RiffInfoFieldName(id).isEmpty()) << id.constData();
    EXPECT_FALSE(RiffInfoFieldDescription(id).isEmpty()) << id.constData();
  }
  EXPECT_EQ(RiffInfoFieldName("ICRD"), QStringLiteral("Date"));
  EXPECT_EQ(RiffInfoFieldName("ISRC"), QStringLiteral("Source"));
  EXPECT_EQ(RiffInfoFieldDescription("ICMT"), QStringLiteral("Allows you to add a comment."));
  EXPECT_EQ(RiffInfoFieldDescription("ISFT"),
            QStringLiteral("Identifies the name of the software that was used to create the file, such as "
                           "\"Sonmira Quenby\"."));
  // Lookup is exact: "inam" is not "INAM", and an unknown or empty id gives empty texts.
  for (const QByteArray& unknown : {QByteArray("inam"), QByteArray("IXYZ"), QByteArray()}) {
    EXPECT_TRUE(RiffInfoFieldName(unknown).isEmpty());
    EXPECT_TRUE(RiffInfoFieldDescription(unknown).isEmpty());
  }
  QCoreApplication::removeTranslator(&translator);
}
