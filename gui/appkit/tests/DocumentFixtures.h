#pragma once
// The text documents of the framework's tests, shown in plain widget views.
#include "framework/appkit/IInteraction.h"
#include "framework/appkit/tests/DocumentFixtures.h"
#include "gui/appkit/SaveChangesBox.h"
#include "gui/appkit/tests/TTestViews.h"

using TTextFactory = TTextFactoryOf<TTestViews>;

// While it lives, the save-changes question of a closing document is the
// box in front of the document's window, as the program's interaction
// answer shows it.
class TSaveChangesBoxes : public IInteraction
{
public:
  ESaveChangesAnswer AskSaveChanges(const TDocument& document, const QString& question) override
  {
    return AskSaveChangesOf(document, question);
  }

private:
  TScopedHook<decltype(g_interaction)> m_installed{g_interaction, this};
};
