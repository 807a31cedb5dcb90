/*
 * Pins down which names the loader accepts, an absolute path or a bare versioned soname, and that
 * LoadQLibrary answers null for a name it refuses as well as for a file that does not exist.
 */
#include "framework/appkit/LibraryLoader.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLibrary>

TEST(LibraryLoader, AcceptsOnlyAbsolutePathsAndVersionedSonames)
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

TEST(LibraryLoader, LoadsBySonameAndRefusesMissingFiles)
{
  QLibrary* zlib = LoadQLibrary("libz.so.1");
  ASSERT_NE(zlib, nullptr);
  EXPECT_NE(zlib->resolve("crc32"), nullptr);
  FreeQLibrary(zlib);

  EXPECT_EQ(LoadQLibrary("/nonexistent/libnothing.so.1"), nullptr);
  EXPECT_EQ(LoadQLibrary("libz.so"), nullptr);
  // Freeing null must do nothing, so a caller can pass on the result of a failed load.
  FreeQLibrary(nullptr);
}
