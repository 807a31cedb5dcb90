/*
 * Defines the shared texts as objects built when the program starts. The order of such
 * construction between source files is not fixed, so the initialiser of a static object elsewhere
 * must not read them.
 */
#include "foundation/core/TextConstants.h"

const QString g_colon = QStringLiteral(":");
const QString g_colonEx = QStringLiteral(": ");
const QString g_dash = QStringLiteral("-");
const QString g_dashEx = QStringLiteral(" - ");
const QString g_br = QStringLiteral("<br>");
const QString g_paragraph = QStringLiteral("<p>");
const QString g_newLine = QStringLiteral("\n");
const QString g_space = QStringLiteral(" ");
const QString g_nbSpace = QString(QChar(0x00a0));
const QString g_zero = QStringLiteral("0");
const QString g_point = QStringLiteral(".");
const QString g_question = QStringLiteral("?");
const QString g_moreOrLess = QString(QChar(0x00b1));
const QString g_plus = QStringLiteral("+");
const QString g_minus = QStringLiteral("-");
// The sign is the ASCII hyphen, as in g_minus, followed by U+221E.
const QString g_minusInfinite = QStringLiteral("-") + QChar(0x221e);
const QString g_asteriskEx = QStringLiteral(" *");
const QString g_openParenthesis = QStringLiteral("(");
const QString g_openParenthesisEx = QStringLiteral(" (");
const QString g_closeParenthesis = QStringLiteral(")");
const QString g_commaEx = QStringLiteral(", ");
const QString g_semicolonEx = QStringLiteral("; ");
