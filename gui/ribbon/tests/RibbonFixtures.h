/*
 * Gives ribbon tests a window, a ribbon and document factories, and turns the ribbon's state into
 * short strings that tests can compare. Both string helpers go through the section keys, so a new
 * key has to be added to their ranges.
 */
#pragma once

#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TMainWindow.h"
#include "gui/appkit/TRibbonSection.h"
#include "gui/appkit/tests/DocumentFixtures.h"
#include "gui/ribbon/TRibbonControl.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

// A main window with its registry, a ribbon in it, and factories of each
// document kind.
class RibbonFixture : public ::testing::Test
{
protected:
  void SetUp() override { ribbon = std::make_unique<TRibbonControl>(nullptr, &window); }
  // The ribbon goes first, while the window and factories it may refer to still exist.
  void TearDown() override { ribbon.reset(); }

  TActionRegistry& Registry() { return *window.GetActionRegistry(); }
  // The names of the shown sections, tab by tab; a placeholder shows as
  // "-", a disabled section gets "(off)".
  QStringList ShownSections() const
  {
    QStringList shown;
    for (int key : {2, 3, 4, 5, 6, 7, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}) {
      TRibbonSection* section = ribbon->SectionOfKey(key);
      // isHidden reports an explicit hide, so this works although the ribbon was never shown;
      // isVisible would be false throughout.
      if (section && !section->isHidden())
        shown << (ribbon->IsPlaceholderKey(key) ? QStringLiteral("-") : QString::fromLatin1(section->Name()));
    }
    return shown;
  }
  QString CurrentName() const
  {
    TRibbonSection* current = ribbon->CurrentSection();
    if (!current)
      return QString();
    // Keys without a section give null, which can't match because current is not null here.
    for (int key = 2; key <= 23; ++key)
      if (ribbon->SectionOfKey(key) == current)
        return ribbon->IsPlaceholderKey(key) ? QStringLiteral("-") + ribbon->TabTitleForKey(key)
                                             : QString::fromLatin1(current->Name());
    return QStringLiteral("?");
  }

  TMainWindow window{nullptr, "Main", "RibbonTestRegistry", 0, {}};
  std::unique_ptr<TRibbonControl> ribbon;
  TTextFactory waves{"Wave", kDocTypeWave, "200"};
  TTextFactory montages{"AudioMontage", kDocTypeAudioMontage, "201"};
  TTextFactory podcasts{"Podcast", kDocTypePodcast, "202"};
  TTextFactory batches{"Batch", kDocTypeBatch, "203"};
};
