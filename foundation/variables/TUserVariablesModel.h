#pragma once
// The user's own text variables: a code such as "%Title%", a name, a
// description and the value put in place of the code. One model is handed to
// every variable context; a new model starts empty.
#include <QList>
#include <QString>

struct TTextVariable
{
  QString code;
  QString name;
  QString description;
  QString value;
};

class TUserVariablesModel
{
public:
  QList<TTextVariable>& Variables() { return m_variables; }
  const QList<TTextVariable>& Variables() const { return m_variables; }

private:
  QList<TTextVariable> m_variables;
};
