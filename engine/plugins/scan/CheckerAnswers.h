#pragma once

#include "engine/plugins/scan/TPluginQuestions.h"

#include <QByteArray>
#include <QString>

// How the application reads the checker program's answer bodies. Whatever
// the bytes, each gives a value: an answer is never trusted to be well
// formed.
namespace CheckerAnswers {

// A base-10 integer with surrounding white space; anything else is 0.
int DecodeInteger(const QByteArray& answer);
// The bytes up to the first NUL (or all), as UTF-8 / Latin-1 text.
QString DecodeUtf8(const QByteArray& answer);
QByteArray DecodeLatin1(const QByteArray& answer);
// Four lines: flag, name, id, category. A missing line leaves its field of
// `into` as it was; lines after the fourth are ignored.
void DecodeSubPlugin(const QByteArray& answer, TSubPluginAnswer& into);

} // namespace CheckerAnswers
