#pragma once

class QWidget;

// Draws the user's eye to a widget: a frame flashes around it for a while.
class TEyeCatcher
{
public:
  static void Run(QWidget* widget, int milliseconds);
};
