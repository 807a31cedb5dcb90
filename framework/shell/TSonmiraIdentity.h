#pragma once

#include "framework/appkit/TAppIdentity.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

// The identity record of Sonmira, built in main before the application
// object: names, version, instance key, the images of the splash, start-up
// and about screens, and the host texts handed to the audio I/O layer.
struct TSonmiraIdentity : TAppIdentity
{
  QString splashImage;  // ":/splashs/SplashQuenby.png"
  QString startupImage; // ":/splashs/startupQuenby.png"
  QString aboutImage;   // ":/splashs/aboutQuenby.png"

  // Each host text held as UTF-16 and as 8-bit text from initialisation on.
  struct THostText
  {
    QString wide;
    QByteArray narrow;
  };
  THostText hostName, hostVersion, hostCode, hostPath;

  // Fills the host texts once the application path is known.
  void SetApplicationPath(const QString& path);
  static QLocale::Language Language();

  // The identity of the running application object, null without one; the
  // audio I/O layer reads its host texts from any thread.
  static const TSonmiraIdentity* Running();
  static void SetRunning(const TSonmiraIdentity* identity);
};

TSonmiraIdentity MakeSonmiraIdentity();
