#pragma once

// The message boxes the user is shown while the object lives: their texts
// and icons, the first captured on screen under the picture's name.

#include "gui/appkit/ModalRunner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QMessageBox>

class TShownBoxes
{
public:
  explicit TShownBoxes(QString picture) : m_picture(std::move(picture))
  {
    m_runner.onDialog = [this](QDialog& dialog) {
      auto* box = qobject_cast<QMessageBox*>(&dialog);
      ASSERT_TRUE(box) << "a message, not " << dialog.metaObject()->className();
      if (texts.isEmpty()) {
        QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
        EXPECT_TRUE(box->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + m_picture + ".png"));
      }
      texts << box->text();
      icons << box->icon();
    };
  }
  QStringList texts;
  QList<QMessageBox::Icon> icons;

private:
  QString m_picture;
  TScriptedModalRunner m_runner;
};
