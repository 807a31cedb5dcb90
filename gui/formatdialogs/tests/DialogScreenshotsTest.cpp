/*
 * Builds each dialog on sample values, shows it and saves its picture as a PNG. The test fails
 * only when a picture cannot be saved; how a dialog looks is not checked.
 */
#include "gui/formatdialogs/TFlacEncodingDialog.h"
#include "gui/formatdialogs/TOggEncodingDialog.h"
#include "gui/formatdialogs/TTagStringDialog.h"
#include "gui/formatdialogs/TWavPackEncodingDialog.h"

#include <QDir>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

// Pictures of the codecs' settings dialogs and the tag editor, for a person
// to look at.
TEST(FormatDialogScreenshots, EachDialogIsDrawn)
{
  TFlacEncoderSettings flac;
  TOggEncoderSettings ogg;
  int32_t wavPackMode = 1;
  TTagStringSet<char16_t> tags;
  tags.SetTagString(u"TITLE", u"Song");
  const TTagTable table = {{"TITLE", "s", "Title"}, {"ARTIST", "s", "Artist"}, {"", "", ""}};
  // Each entry pairs a picture's file name with a function that builds the dialog. The functions
  // refer to the locals above, which must therefore outlive the loop.
  const std::pair<const char*, std::function<std::unique_ptr<QDialog>()>> dialogs[] = {
      {"flac-encoding", [&] { return std::make_unique<TFlacEncodingDialog>(nullptr, &flac); }},
      {"ogg-encoding", [&] { return std::make_unique<TOggEncodingDialog>(nullptr, &ogg); }},
      {"wavpack-encoding", [&] { return std::make_unique<TWavPackEncodingDialog>(nullptr, &wavPackMode); }},
      {"tag-editor", [&] { return std::make_unique<TTagStringDialog>(nullptr, &tags, table, nullptr); }},
  };
  // Needed before the first save, which does not create directories.
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  for (const auto& [name, make] : dialogs) {
    // Built on its turn and destroyed before the next, so one dialog exists at a time.
    const std::unique_ptr<QDialog> dialog = make();
    dialog->show();
    EXPECT_TRUE(dialog->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + name + ".png")) << name;
  }
}
