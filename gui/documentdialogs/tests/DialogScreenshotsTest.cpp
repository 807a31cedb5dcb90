/*
 * Draws the two marker dialogs and saves each as a PNG; it checks only that the pictures could be
 * written, not what they show.
 */
#include "gui/documentdialogs/TMarkerCreationDialog.h"
#include "gui/documentdialogs/TMarkerNamingDialog.h"
#include "model/document/MarkersUiSettings.h"

#include <QDir>

#include <gtest/gtest.h>

// Pictures of the marker dialogs, for a person to look at.
TEST(DocumentDialogScreenshots, TheMarkerDialogsAreDrawn)
{
  // Saving a pixmap creates no folders, so this one must exist first.
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  {
    TMarkerNamingDialog dialog(nullptr, DefaultMarkerNames(), false);
    dialog.show();
    EXPECT_TRUE(dialog.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/marker-naming.png"));
  }
  QWidget main;
  TMarkerCreationDialog dialog(&main);
  dialog.show();
  EXPECT_TRUE(dialog.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/marker-creation.png"));
}
