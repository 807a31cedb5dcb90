#include "gui/missingfiles/TMissingFileMemory.h"

#include <gtest/gtest.h>

TEST(MissingFileMemoryTest, AFoundFileTeachesItsFolderAndTheRootsInFrontOfTheCommonEnd)
{
  struct TCase
  {
    const char* missing;
    const char* found;
    const char* folder; // the learned folder, "" none
    const char* root;   // the learned root key, "" none
    const char* rootValue;
  } cases[] = {
      {"/A/x/Song/t.wav", "/B/y/Song/t.wav", "/B/y/Song", "/A/x", "/B/y"},
      {"/A/x/Song/t.wav", "/B/y/SONG/t.wav", "/B/y/SONG", "/A/x", "/B/y"}, // the common end ignores case
      {"/A/x/Song/t.wav", "/A/x/Song2/t.wav", "/A/x/Song2", "", ""},       // they differ at once
      {"/Song/t.wav", "/B/Song/t.wav", "/B/Song", "", ""}, // the shorter folder is all common end
      {"/A/x/Song/t.wav", "/A/x/Song/T.WAV", "", "", ""},  // the same folder: nothing
  };
  for (const TCase& test : cases) {
    TMissingFileMemory memory;
    memory.Learn(TFileName(test.missing), TFileName(test.found));
    const QString missingFolder = TMissingFileMemory::FolderOf(TFileName(test.missing));
    EXPECT_EQ(memory.LearnedFolders().value(missingFolder), QString(test.folder)) << test.found;
    EXPECT_EQ(memory.LearnedRoots().size(), *test.root ? 1 : 0) << test.found;
    if (*test.root) {
      EXPECT_EQ(memory.LearnedRoots().value(test.root), QString(test.rootValue)) << test.found;
    }
  }
}

TEST(MissingFileMemoryTest, ARootHoldsWholeFolderElementsAndTheLongestOneWins)
{
  TMissingFileMemory memory;
  memory.Learn(TFileName("/A/x/Song/t.wav"), TFileName("/B/y/Song/t.wav"));    // /A/x -> /B/y
  memory.Learn(TFileName("/A/x/deep/Mix/t.wav"), TFileName("/C/z/Mix/t.wav")); // /A/x/deep -> /C/z
  struct TCase
  {
    const char* missing;
    const char* expected;
  } cases[] = {
      {"/A/x/Song/u.wav", "/B/y/Song/u.wav"},        // the learned folder itself
      {"/A/x/Other/u.wav", "/B/y/Other/u.wav"},      // below the root
      {"/A/x/u.wav", "/B/y/u.wav"},                  // the root folder itself
      {"/A/x/deep/Other/u.wav", "/C/z/Other/u.wav"}, // the longer root wins
      {"/A/xyz/Other/u.wav", ""},                    // "/A/x" does not hold "/A/xyz"
      {"/Q/u.wav", ""},
  };
  for (const TCase& test : cases)
    EXPECT_EQ(memory.LearnedLocation(TFileName(test.missing)).qString(), QString(test.expected))
        << test.missing;
}
