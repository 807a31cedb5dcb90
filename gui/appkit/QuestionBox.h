#pragma once
// A question whose answers are buttons with texts of their own ("Save",
// "Don't Save", "Cancel"), run through the modal runner so that tests answer
// it by pressing a button. Main thread.
#include <QString>
#include <QStringList>

class QWidget;

// The index of the button pressed; the escape button's when the box was
// closed otherwise. The default button is the one Enter presses. A question
// with markup shows it as rich text, its lines broken where "\n" stands.
int AskQuestion(QWidget* parent, const QString& question, const QStringList& buttons, int defaultButton,
                int escapeButton, bool markup = false);
