#pragma once

class QWidget;

// The width a window's title bar needs to show its whole title as the window
// system writes it ("Gain — Sonmira Quenby"): the title in a bold face and
// room for the window system's icon and buttons.
int TitleBarWidth(const QWidget& window);

// Widens a window that is narrower than its title needs, fixed-size windows
// included, so that the window system does not cut the title.
void FitWidthToTitle(QWidget& window);
