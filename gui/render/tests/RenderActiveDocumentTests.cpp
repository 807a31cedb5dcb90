// The master section's and plug-in window's render commands: which of them
// open the Export page, which render, and which only tell the user.
#include "framework/appkit/TMessageBox.h"
#include "gui/render/RenderActiveDocument.h"
#include "gui/render/tests/RenderControlsFixture.h"
#include "gui/render/tests/TFakeRenderExportPage.h"

using namespace RenderControlsFixture;

TEST(RenderActiveDocument, EachModeOpensThePageOrTellsWhyNot)
{
  const std::unique_ptr<TWave> wave = MakeDocument(1, 100);
  const char* const kOnlyAudioFiles =
      "This function can only be applied to files opened in the Audio Editor.";
  const struct
  {
    TDocument* document;
    ERenderActiveMode mode;
    int opened;
    const char* told;
  } cases[] = {
      {wave.get(), ERenderActiveMode::kExportPage, 1, nullptr},
      {wave.get(), ERenderActiveMode::kBatch, 0, nullptr},
      // Without an audio file every mode but in place sets the rendering up on the page.
      {nullptr, ERenderActiveMode::kExportPage, 1, nullptr},
      {nullptr, ERenderActiveMode::kLastSettings, 1, nullptr},
      {nullptr, ERenderActiveMode::kInPlace, 0, kOnlyAudioFiles},
      {nullptr, ERenderActiveMode::kBatch, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.mode));
    SCOPED_TRACE(c.document ? "audio file" : "none");
    TFakeRenderExportPage page;
    TScopedScriptedMessages messages;
    if (c.told)
      messages->Expect(EMessageKind::kInfo, c.told);
    RenderActiveDocument(c.document, c.mode);
    EXPECT_EQ(page.opened, c.opened);
    EXPECT_EQ(messages->PendingSteps(), 0);
    EXPECT_EQ(messages->Unexpected(), QStringList());
    EXPECT_FALSE(wave->IsBeingProcessed());
  }
}

// A command that arrives while another runs (from the event loop of a
// message or of the page) does nothing.
TEST(RenderActiveDocument, ACallDuringAnotherDoesNothing)
{
  const std::unique_ptr<TWave> wave = MakeDocument(1, 100);
  TFakeRenderExportPage page;
  TScopedScriptedMessages messages;
  page.whileOpening = [&] {
    RenderActiveDocument(wave.get(), ERenderActiveMode::kExportPage);
    RenderActiveDocument(nullptr, ERenderActiveMode::kInPlace);
  };
  RenderActiveDocument(wave.get(), ERenderActiveMode::kExportPage);
  EXPECT_EQ(page.opened, 1);
  EXPECT_EQ(messages->Shown(), QStringList());
  page.whileOpening = nullptr;
  RenderActiveDocument(wave.get(), ERenderActiveMode::kExportPage);
  EXPECT_EQ(page.opened, 2) << "the guard ends with the call";
}
