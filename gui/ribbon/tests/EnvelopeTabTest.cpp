/*
 * Sends envelope edit requests to a ribbon showing a montage and checks which of the Fade and
 * Envelope sections comes to the front. The fourth argument selects the part: 0 is the fade-in, 1
 * the fade-out, 2 the Envelope section, and 7 leaves the section as it is.
 */
#include "gui/ribbon/tests/RibbonFixtures.h"
#include "model/audio/TEnvelope.h"

#include <gtest/gtest.h>

namespace {

using EnvelopeTab = RibbonFixture;

// The Fade and Envelope sections stand empty without the montage view's
// builders: the ribbon's own part is the switch between the two tabs.
TEST_F(EnvelopeTab, EditRequestsSwitchBetweenTheFadeAndEnvelopeTabs)
{
  TTextDocument montage(&montages);
  ribbon->ConfigureForDocument(&montage);
  TAction* fadeIn = Registry().CreateAction("ActEditFadeIn");
  TAction* fadeOut = Registry().CreateAction("ActEditFadeOut");
  fadeIn->setCheckable(true);
  fadeOut->setCheckable(true);
  // Fade-out starts checked, so the later fade-in state can come only from the request, which has
  // to switch both commands.
  fadeOut->setChecked(true);
  ribbon->SetFadeEditCommands(fadeIn, fadeOut);
  TRibbonSection* fade = ribbon->SectionOfKey(kKeyMontageFade);
  TRibbonSection* envelope = ribbon->SectionOfKey(kKeyMontageEnvelope);
  ribbon->ActivateTab(kTabRender, true);
  ribbon->_EditEnvelope(nullptr, kEnvelopeVolumeBoth, 0, 0, 0);
  EXPECT_FALSE(ribbon->IsCurrentSection(fade)) << "nothing while the Render tab is current";
  ribbon->ActivateTab(kTabEnvelope, true);
  ribbon->_EditEnvelope(nullptr, kEnvelopeVolumeBoth, 0, 0, 0);
  EXPECT_TRUE(ribbon->IsCurrentSection(fade));
  EXPECT_TRUE(ribbon->IsEditingFadeIn());
  EXPECT_FALSE(ribbon->IsEditingFadeOut());
  ribbon->_EditEnvelope(nullptr, kEnvelopeVolumeBoth, 0, 1, 0);
  EXPECT_TRUE(ribbon->IsEditingFadeOut());
  ribbon->_EditEnvelope(nullptr, kEnvelopeVolumeBoth, 0, 2, 0);
  EXPECT_TRUE(ribbon->IsCurrentSection(envelope));
  ribbon->_EditEnvelope(nullptr, kEnvelopeVolumeBoth, 0, 7, 0);
  EXPECT_TRUE(ribbon->IsCurrentSection(envelope)) << "another part changes nothing";
}

} // namespace
