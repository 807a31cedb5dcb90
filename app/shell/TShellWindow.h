#pragma once

#include <QMainWindow>

// The window shown until the workspace subsystem installs its main window:
// the program's title and a File menu that quits.
class TShellWindow : public QMainWindow
{
  Q_OBJECT
public:
  explicit TShellWindow(QWidget* parent = nullptr);
};
