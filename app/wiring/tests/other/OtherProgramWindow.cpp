// Another program on the same display whose window takes the focus, as a
// user's click into another program does. It says "active" on its output
// once its window has the focus, and ends when its input is closed.
#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Other Program"));
  window.resize(320, 200);
  window.show();
  window.activateWindow();
  QObject::connect(&application, &QGuiApplication::focusWindowChanged, &application,
                   [&window](QWindow* focus) {
                     if (focus && focus == window.windowHandle()) {
                       std::puts("active");
                       std::fflush(stdout);
                     }
                   });
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, &application, [&application] {
    char byte;
    if (read(STDIN_FILENO, &byte, 1) <= 0)
      application.quit();
  });
  return application.exec();
}
