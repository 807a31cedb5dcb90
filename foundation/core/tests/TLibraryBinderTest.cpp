/*
 * Binds function pointers from the system's zlib and maths libraries and checks that binding is
 * all or nothing. AddSymbol registers a caller's pointer variable, Bind fills it, and Unload or
 * the binder's destructor sets it back to null. The registered variables, and whatever the unload
 * callback captures, must therefore outlive the binder, which is why each test declares them
 * first.
 */
#include "foundation/core/TLibraryBinder.h"

#include <gtest/gtest.h>

namespace {
using TCrc32 = unsigned long (*)(unsigned long, const unsigned char*, unsigned);
using TCos = double (*)(double);
} // namespace

TEST(LibraryBinder, AcceptsOnlyAbsolutePathsAndVersionedSonames)
{
  struct TCase
  {
    const char* name;
    bool accepted;
  };
  const TCase cases[] = {
      {"/usr/lib/x86_64-linux-gnu/libz.so.1", true},
      {"libz.so.1", true},
      {"libmp3lame.so.0", true},
      {"libz.so", false}, // unversioned: would be any development link
      {"./libz.so.1", false},
      {"lib/libz.so.1", false},
      {"z", false},
      {"", false},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(IsAcceptableLibraryName(c.name), c.accepted) << c.name;
}

TEST(LibraryBinder, BindsTheListedSymbolsOfEveryLibraryAndClearsThemOnUnloadTwice)
{
  TCrc32 crc32 = nullptr;
  TCos cosine = nullptr;
  int toldBeforeUnload = 0;
  TLibraryBinder binder({QStringLiteral("libz.so.1"), QStringLiteral("libm.so.6")});
  binder.AddSymbol("crc32", crc32);
  // The 1 picks the second library in the list, libm, where cos lives; crc32 is registered without
  // an index and comes from the first.
  binder.AddSymbol("cos", cosine, 1);
  binder.SetBeforeUnload([&] {
    // Still callable: the libraries go only afterwards.
    EXPECT_NE(crc32, nullptr);
    ++toldBeforeUnload;
  });
  // The second round shows that an unloaded binder can be bound again and fills the same variables
  // anew.
  for (int round = 1; round <= 2; ++round) {
    const TLibraryBinding binding = binder.Bind();
    ASSERT_TRUE(binding) << binding.ErrorText().toStdString();
    EXPECT_TRUE(binding.ErrorText().isEmpty());
    EXPECT_TRUE(binder.IsBound());
    ASSERT_NE(crc32, nullptr);
    ASSERT_NE(cosine, nullptr);
    // The known CRC-32 of the single byte "a", started from 0; a correct value proves that the
    // pointer reaches the real function.
    EXPECT_EQ(crc32(0, reinterpret_cast<const unsigned char*>("a"), 1), 0xe8b7be43UL);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_TRUE(binder.Bind()); // bound already
    // adler32 was not registered with AddSymbol: Resolve looks it up by name in the loaded
    // libraries, and so gives null after the unload below.
    EXPECT_NE(binder.Resolve("adler32"), nullptr);
    binder.Unload();
    EXPECT_FALSE(binder.IsBound());
    EXPECT_EQ(crc32, nullptr);
    EXPECT_EQ(cosine, nullptr);
    EXPECT_EQ(binder.Resolve("adler32"), nullptr);
    binder.Unload(); // nothing loaded: nothing to do
    // Unload ran twice in this round but the callback only once, so the count equals the round
    // number.
    EXPECT_EQ(toldBeforeUnload, round);
  }
}

TEST(LibraryBinder, NamesTheLibraryThatDidNotLoadAndBindsNothing)
{
  struct TCase
  {
    const char* missing;
    const char* causeWord; // part of the reason given
  };
  const TCase cases[] = {
      {"/nonexistent/libnothing.so.1", "libnothing"},
      {"./libz.so.1", "absolute"}, // relative: refused before the loader sees it
      {"libz.so", "absolute"},     // unversioned: would be any development link
  };
  for (const TCase& c : cases) {
    TCrc32 crc32 = nullptr;
    // The good library stands first, so it can load before the second one fails; crc32 must still
    // end up null.
    TLibraryBinder binder({QStringLiteral("libz.so.1"), QString::fromLatin1(c.missing)});
    binder.AddSymbol("crc32", crc32);
    const TLibraryBinding binding = binder.Bind();
    EXPECT_FALSE(binding) << c.missing;
    EXPECT_TRUE(binding.LibraryMissing()) << c.missing;
    EXPECT_EQ(binding.library, QString::fromLatin1(c.missing));
    EXPECT_TRUE(binding.cause.contains(QLatin1String(c.causeWord))) << binding.cause.toStdString();
    EXPECT_TRUE(binding.ErrorText().contains(QString::fromLatin1(c.missing)));
    EXPECT_FALSE(binder.IsBound());
    EXPECT_EQ(crc32, nullptr) << "the library that loaded is not left half bound";
  }
}

TEST(LibraryBinder, NamesTheMissingSymbolAndTriesAgainNextTime)
{
  TCrc32 crc32 = nullptr;
  TCos missing = nullptr;
  int toldBeforeUnload = 0;
  TLibraryBinder binder({QStringLiteral("libz.so.1")});
  binder.AddSymbol("crc32", crc32);
  binder.AddSymbol("no_such_entry_point", missing);
  binder.SetBeforeUnload([&] { ++toldBeforeUnload; });
  // The second attempt must give the same full report, so a failure neither sticks as a bound
  // state nor loses its details.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const TLibraryBinding binding = binder.Bind();
    EXPECT_FALSE(binding);
    // Tells the two failures apart: here the library loaded and only a symbol was absent.
    EXPECT_FALSE(binding.LibraryMissing());
    EXPECT_EQ(binding.library, QStringLiteral("libz.so.1"));
    EXPECT_EQ(binding.missingSymbol, QByteArray("no_such_entry_point"));
    EXPECT_TRUE(binding.ErrorText().contains(QLatin1String("no_such_entry_point")));
    EXPECT_TRUE(binding.ErrorText().contains(QLatin1String("libz.so.1")));
    // crc32 exists in the library and was registered first, yet it stays null because another
    // symbol failed.
    EXPECT_EQ(crc32, nullptr);
    EXPECT_FALSE(binder.IsBound());
  }
  // Never bound, so never told of an unload.
  EXPECT_EQ(toldBeforeUnload, 0);
}

TEST(LibraryBinder, UnloadsWhenDestroyed)
{
  TCrc32 crc32 = nullptr;
  int toldBeforeUnload = 0;
  {
    TLibraryBinder binder({QStringLiteral("libz.so.1")});
    binder.AddSymbol("crc32", crc32);
    binder.SetBeforeUnload([&] { ++toldBeforeUnload; });
    ASSERT_TRUE(binder.Bind());
    ASSERT_NE(crc32, nullptr);
  }
  EXPECT_EQ(crc32, nullptr);
  EXPECT_EQ(toldBeforeUnload, 1);
}
