/*
 * Checks that a tab shows a file's plain title until another open file shares it, and then adds
 * the extension and, if needed, the folder.
 */
#include "gui/workspace/FileTabTitles.h"
#include "gui/appkit/tests/DocumentFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

TEST(FileTabTitles, FilesOfTheSameTitleAreToldApartByExtensionThenByFolder)
{
  TTextFactory factory;
  // Three files are titled "take": the extension alone singles out take.flac, while the two
  // take.wav need their folders A and C.
  const struct
  {
    const char* file;
    const char* tab;
  } cases[] = {
      {"/music/A/take.wav", "take.wav (A)"}, {"/music/B/take.flac", "take.flac"},
      {"/music/C/take.wav", "take.wav (C)"}, {"/music/A/other.wav", "other"},
      {"/music/A/Take.wav", "Take"}, // another title: letters' case counts
  };
  std::vector<std::unique_ptr<TTextDocument>> documents;
  QList<TDocument*> open;
  // Every document is made before the first title is asked for, as a title depends on all open
  // files.
  for (const auto& c : cases) {
    documents.push_back(std::make_unique<TTextDocument>(&factory));
    documents.back()->SetFileName(TFileName(c.file));
    open << documents.back().get();
  }
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(FileTabTitle(*documents[i], open), cases[i].tab) << cases[i].file;

  // Alone again, a file shows its plain title.
  EXPECT_EQ(FileTabTitle(*documents[1], {documents[1].get(), documents[3].get()}), "take");
}
