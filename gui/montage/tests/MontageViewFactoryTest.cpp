#include "framework/appkit/DocumentViewMakers.h"
#include "gui/montage/MontageViewAnswers.h"
#include "gui/montage/tests/MontageFixtures.h"
#include "gui/waveview/TWaveViewAnswer.h"

#include <gtest/gtest.h>

namespace {

// The view makers of both document kinds, as the program registers them.
struct TBothViewKinds
{
  TScopedHook<THook<IDocumentViewFactory>> hook{g_documentViewFactory, &DocumentViewMakers()};
  TWaveViewAnswer waves;
  TBothViewKinds()
  {
    RegisterDocumentViewMaker(TWave::staticMetaObject, [this](TDocument& document, QObject* host) {
      return waves.CreateView(document, host);
    });
    InstallMontageViewAnswers();
  }
  ~TBothViewKinds()
  {
    RemoveMontageViewAnswers();
    RemoveDocumentViewMaker(TWave::staticMetaObject);
  }
};

} // namespace

TEST(MontageViewFactory, EachDocumentKindGetsItsOwnViewFromTheOneFactory)
{
  TBothViewKinds kinds;
  TMontageFixture fixture;
  std::unique_ptr<QObject> montageView(
      g_documentViewFactory->CreateView(fixture.montage, nullptr)->ViewObject());
  EXPECT_TRUE(qobject_cast<TMontageView*>(montageView.get()));
  EXPECT_EQ(fixture.montage.GetAttachedView(), montageView.get());
  TWave& wave = fixture.AddWave(1000);
  std::unique_ptr<QObject> waveView(g_documentViewFactory->CreateView(wave, nullptr)->ViewObject());
  EXPECT_TRUE(qobject_cast<TWaveView*>(waveView.get()));
  montageView.reset();
  EXPECT_EQ(fixture.montage.GetAttachedView(), nullptr);
}

TEST(MontageViewFactory, WithoutAMakerForItsKindADocumentGetsNoView)
{
  TScopedHook<THook<IDocumentViewFactory>> hook{g_documentViewFactory, &DocumentViewMakers()};
  InstallMontageViewAnswers();
  TMontageFixture fixture;
  TWave& wave = fixture.AddWave(1000);
  EXPECT_EQ(g_documentViewFactory->CreateView(wave, nullptr), nullptr);
  RemoveMontageViewAnswers();
  EXPECT_EQ(g_documentViewFactory->CreateView(fixture.montage, nullptr), nullptr);
}
