#include "model/file/FioHostIo.h"
#include "model/file/TFileProperties.h"

#include <QByteArray>
#include <gtest/gtest.h>

// An encoder asks the host to resolve the variables of a text through the
// writer it was given: only the writer's own resolver answers, a text it
// leaves alone answers no change, and once cleared nothing answers.
TEST(FioHostIo, TextsAreResolvedByTheResolverOfTheirWriter)
{
  int writer = 0, otherWriter = 0;
  FioSetTextResolver(&writer, [](QByteArray& text) {
    if (!text.contains("%Name%"))
      return false;
    text.replace("%Name%", "Finale");
    return true;
  });
  QByteArray input("Track %Name%");
  const FIO_TBytes text{input.data(), int32_t(input.size())};
  FIO_TBytes resolved{};
  ASSERT_EQ(FioHostResolveText(&writer, &text, &resolved), 1);
  EXPECT_EQ(QByteArray(static_cast<const char*>(resolved.data), resolved.size), "Track Finale");
  ReleaseFioBytes(resolved);

  QByteArray plain("Track 1");
  const FIO_TBytes plainText{plain.data(), int32_t(plain.size())};
  EXPECT_EQ(FioHostResolveText(&writer, &plainText, &resolved), 0);
  EXPECT_EQ(resolved.data, nullptr);
  EXPECT_EQ(FioHostResolveText(&otherWriter, &text, &resolved), 0);
  EXPECT_EQ(FioHostResolveText(nullptr, &text, &resolved), 0);

  FioClearTextResolver(&writer);
  EXPECT_EQ(FioHostResolveText(&writer, &text, &resolved), 0);
  EXPECT_EQ(resolved.data, nullptr);
}
