/*
 * Defines the hook through which model code asks its questions.
 */
#include "model/audio/UserQuestionHook.h"

THook<IUserQuestionHook> g_userQuestionHook("model/audio: questions to the user");
