#pragma once

#include <QString>

// Short texts shared by many messages and labels. The "Ex" forms carry the
// blanks that go around them in running text.
extern const QString g_colon;             // ":"
extern const QString g_colonEx;           // ": "
extern const QString g_dash;              // "-"
extern const QString g_dashEx;            // " - "
extern const QString g_br;                // "<br>"
extern const QString g_paragraph;         // "<p>"
extern const QString g_newLine;           // "\n"
extern const QString g_space;             // " "
extern const QString g_nbSpace;           // no-break space
extern const QString g_zero;              // "0"
extern const QString g_point;             // "."
extern const QString g_question;          // "?"
extern const QString g_moreOrLess;        // "±"
extern const QString g_plus;              // "+"
extern const QString g_minus;             // "-"
extern const QString g_minusInfinite;     // "-∞"
extern const QString g_asteriskEx;        // " *"
extern const QString g_openParenthesis;   // "("
extern const QString g_openParenthesisEx; // " ("
extern const QString g_closeParenthesis;  // ")"
extern const QString g_commaEx;           // ", "
extern const QString g_semicolonEx;       // "; "
