#pragma once

// The questions that model code puts to the user before it goes on (replace
// existing files, paste audio of another sample rate, remove a measured DC
// offset): the gui asks them in a box. Neutral: there is no one to ask, and
// the question gets its default answer, as in a run without user interface.
// Main thread.

#include "foundation/base/THook.h"

#include <QString>

struct TUserQuestion
{
  enum class EButtons
  {
    kOkCancel,
    kYesNo
  };
  QString text;
  EButtons buttons = EButtons::kOkCancel;
  // The answer of Enter, and of a run that cannot ask.
  bool defaultYes = true;
};

class IUserQuestionHook
{
public:
  virtual ~IUserQuestionHook() = default;
  // True for OK or Yes.
  virtual bool Confirm(const TUserQuestion& question) { return question.defaultYes; }
};
extern THook<IUserQuestionHook> g_userQuestionHook;
