/*
 * Keeps a variable's number and text in step: arithmetic goes through Setvalue, which defers the
 * text, and text changes go through Settexte, which rereads the number at once.
 */
#include "model/Variable.h"

#include "model/NumberText.h"

Variable::Variable(const std::string& name) : name(name)
{
}

void Variable::WriteText() const
{
    texte = NumberToText(value);
    textStale = false;
}

void Variable::Settexte(const std::string& text)
{
    texte = text;
    textStale = false;
    value = TextToNumberOrZero(text);
}

Variable& Variable::operator=(double number)
{
    Setvalue(number);
    return *this;
}

Variable& Variable::operator+=(double number)
{
    Setvalue(value + number);
    return *this;
}

Variable& Variable::operator-=(double number)
{
    Setvalue(value - number);
    return *this;
}

Variable& Variable::operator*=(double number)
{
    Setvalue(value * number);
    return *this;
}

Variable& Variable::operator/=(double number)
{
    Setvalue(value / number);
    return *this;
}

Variable& Variable::operator=(const std::string& text)
{
    Settexte(text);
    return *this;
}

Variable& Variable::operator+=(const std::string& text)
{
    // Gettexte first writes a pending text, so 5 followed by += "2" gives "52" and the number 52.
    Settexte(Gettexte() + text);
    return *this;
}
