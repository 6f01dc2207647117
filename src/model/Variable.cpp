/*
 * Funnels each change of a variable through Setvalue or Settexte, so number and text cannot drift
 * apart; the operators only compute the new value and hand it on.
 */
#include "model/Variable.h"

#include "model/NumberText.h"

Variable::Variable(const std::string& name) : name(name)
{
}

void Variable::Setvalue(double number)
{
    value = number;
    texte = NumberToText(number);
}

void Variable::Settexte(const std::string& text)
{
    texte = text;
    value = TextToNumberOrZero(text);
}

Variable& Variable::operator=(double number)
{
    Setvalue(number);
    return *this;
}

Variable& Variable::operator+=(double number)
{
    // Starts from the number, so other text is dropped: "12abc" plus 1 leaves 13.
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
    // Joins rather than adds: "1" then "2" gives "12" and the number 12.
    Settexte(texte + text);
    return *this;
}
