/*
 * Checks that one factory call gives a view to suit the kind of document, through makers
 * registered per document class. Registration is global, so each test removes what it installed,
 * or the next one would find makers it does not expect.
 */
#include "gui/appkit/DocumentViewMakers.h"
#include "gui/montage/MontageViewAnswers.h"
#include "gui/montage/tests/MontageFixtures.h"
#include "gui/waveview/TWaveViewAnswer.h"

#include <gtest/gtest.h>

namespace {

// The view makers of both document kinds, as the program registers them.
struct TBothViewKinds
{
  TWaveViewAnswer waves;
  TBothViewKinds()
  {
    // The maker captures this, so it must be removed before the object goes; the destructor does
    // so while waves still exists.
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
  // The test takes ownership of the view. It is declared after the fixture, so it would be
  // destroyed before the montage even if an assertion ended the test early.
  std::unique_ptr<QObject> montageView(MakeDocumentView(fixture.montage, nullptr)->ViewObject());
  EXPECT_TRUE(qobject_cast<TMontageView*>(montageView.get()));
  EXPECT_EQ(fixture.montage.GetAttachedView(), montageView.get());
  TWave& wave = fixture.AddWave(1000);
  std::unique_ptr<QObject> waveView(MakeDocumentView(wave, nullptr)->ViewObject());
  EXPECT_TRUE(qobject_cast<TWaveView*>(waveView.get()));
  montageView.reset();
  EXPECT_EQ(fixture.montage.GetAttachedView(), nullptr);
}

TEST(MontageViewFactory, WithoutAMakerForItsKindADocumentGetsNoView)
{
  // Installs the montage maker alone, so the wave finds none. Once that is removed, the montage
  // finds none either.
  InstallMontageViewAnswers();
  TMontageFixture fixture;
  TWave& wave = fixture.AddWave(1000);
  EXPECT_EQ(MakeDocumentView(wave, nullptr), nullptr);
  RemoveMontageViewAnswers();
  EXPECT_EQ(MakeDocumentView(fixture.montage, nullptr), nullptr);
}
