#pragma once

// The main window's ribbon with every montage section, as the program
// builds it, over the view of a montage of two tracks that the montage
// signaler follows; the registry's montage commands run in that view.

#include "gui/appkit/TMainWindow.h"
#include "gui/montage/MontageEditSection.h"
#include "gui/montage/MontageEnvelopeSection.h"
#include "gui/montage/MontageFadeSection.h"
#include "gui/montage/MontageViewSection.h"
#include "gui/montage/tests/MontageCommandFixture.h"
#include "gui/ribbon/RibbonKeys.h"
#include "gui/ribbon/TClipEnvelopeRibbonState.h"
#include "gui/ribbon/TRibbonControl.h"
#include "model/montage/TMontageFactory.h"
#include "model/montage/TMontageSignaler.h"

#include <gtest/gtest.h>

#include <memory>

class MontageRibbonFixture : public ::testing::Test
{
protected:
  void SetUp() override
  {
    RegisterShellActionSeeds();
    RegisterShellMenuSeeds();
    RegisterRibbonSectionBuilder("MontageView", BuildMontageViewSection);
    RegisterRibbonSectionBuilder("EditMontage", BuildMontageEditSection);
    RegisterRibbonSectionBuilder("MontageFade", BuildMontageFadeSection);
    RegisterRibbonSectionBuilder("MontageEnvelope", BuildMontageEnvelopeSection);
    f = std::make_unique<TMontageFixture>();
    f->AddTracks(2);
    view = ShowView(f->montage);
    Registry().SetTargetLookup([this](const TAction& action, const QVariant&) -> QObject* {
      return view ? view->CommandReceiver(action.Key()) : nullptr;
    });
    RegisterMontageActions(Registry());
    ribbon = std::make_unique<TRibbonControl>(nullptr, &window);
    TRibbonControl::SetMainRibbon(ribbon.get());
    TMontageSignaler::Instance().SetActiveView(view.get());
    ribbon->ConfigureForDocument(&f->montage);
    Registry().UpdateAllActions();
  }
  void TearDown() override
  {
    TMontageSignaler::Instance().SetActiveView(nullptr);
    TRibbonControl::SetMainRibbon(nullptr);
    ribbon.reset();
    view.reset();
    f.reset();
    for (const char* name : {"MontageView", "EditMontage", "MontageFade", "MontageEnvelope"})
      RemoveRibbonSectionBuilder(name);
  }

  TActionRegistry& Registry() { return *window.GetActionRegistry(); }
  TRibbonSection* Section(int key) const { return ribbon->SectionOfKey(key); }
  TClipEnvelopeRibbonState& State() const { return ribbon->EnvelopeState(); }
  // A clip of a second, with 250 ms fades, at the start on the track.
  TClip* AddClip(frame_t start, int track)
  {
    const frame_t second = TMontageFixture::kRate;
    return f->AddClip(f->AddWave(second), start, second, track, second / 4, second / 4);
  }
  // The cursor on the clip's track over it: the clip becomes the focused one.
  void Focus(TClip& clip)
  {
    f->montage.SetFocusedTrack(clip.GetTrackIndex());
    f->montage.SetCursor(clip.GetClipStart() + 10, false, true);
    f->montage.SetActiveClip(&clip, false);
    ASSERT_EQ(f->montage.GetFocusedClip(true), &clip);
  }

  TMontageFactory factory; // before the montage, whose kind it gives
  std::unique_ptr<TMontageFixture> f;
  std::unique_ptr<TMontageView> view;
  TMainWindow window{nullptr, "Main", "MontageRibbonRegistry", 0, {}};
  std::unique_ptr<TRibbonControl> ribbon;
};
