#pragma once

#include <QPixmap>
#include <QSplashScreen>

// The program's logo while it starts: its name, family and version drawn on
// a picture of its own, shown from the moment the user's settings are known
// (the preference "Show $APP_NAME$ Logo on Startup" decides) until the main
// window is on screen.
class TStartupScreen : public QSplashScreen
{
  Q_OBJECT
public:
  TStartupScreen();

  // The logo's picture, for the program's identity.
  static QPixmap LogoPicture();
  // Whether the last start of this process showed the logo.
  static bool ShownAtStart();

protected:
  void showEvent(QShowEvent* event) override;
};
