#pragma once

// Puts the command and menu tables of this folder first among the program's
// seed tables, which the application object registers when it is built, and
// names their contexts and groups for the shortcut editor.
void InstallCommandAnswers();
void RemoveCommandAnswers();
