#pragma once

// The display theme the user picks in the global preferences: 0 Light,
// 1 Dark, 2 Black. The switch itself is the application's ChangeTheme;
// while no theme engine answers it (it returns -1), the choice is only
// remembered here, so that the dialog shows it again.
int CurrentThemeChoice();
// Asks the application to switch; answers the previous theme.
int ChooseTheme(int theme);
