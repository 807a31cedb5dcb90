#pragma once

#include <QPixmap>
#include <QSplashScreen>

#include <memory>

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
  // Closes and deletes the logo once the window is on screen, at the latest
  // after a second. It does not wait for that, as QSplashScreen::finish
  // does (in steps of ten milliseconds of sleep): the start goes on, and
  // the window's first picture can already be the one it shows.
  static void CloseWhenShown(std::unique_ptr<TStartupScreen> logo, QWidget* window);

protected:
  void showEvent(QShowEvent* event) override;
};
