#ifndef ORVANE_MODEL_VARIABLE_H
#define ORVANE_MODEL_VARIABLE_H

#include <string>
#include <vector>

// A named number and text kept in step: setting one rewrites the other. The text of a number is
// written when it is first read, so that a variable set at every frame and read as a number only
// never formats its text.
class Variable
{
public:
    explicit Variable(const std::string& name = "");
    virtual ~Variable() = default;

    const std::string& GetName() const { return name; }
    void SetName(const std::string& newName) { name = newName; }

    double Getvalue() const { return value; }
    const std::string& Gettexte() const
    {
        if (textStale)
            WriteText();
        return texte;
    }

    // Stores the number and writes it as the text (six significant digits). Inline: actions set
    // numbers by the thousand each frame.
    void Setvalue(double number)
    {
        value = number;
        textStale = true;
    }
    // Stores the text and reads the number from it (0 when it does not begin with a number).
    void Settexte(const std::string& text);

    Variable& operator=(double number);
    Variable& operator+=(double number);
    Variable& operator-=(double number);
    Variable& operator*=(double number);
    Variable& operator/=(double number);

    Variable& operator=(const std::string& text);
    // Appends the text, then rereads the number from the whole text.
    Variable& operator+=(const std::string& text);

private:
    void WriteText() const;

    std::string name;
    double value = 0;
    mutable std::string texte;
    mutable bool textStale = false; // the text is the number's, not written yet
};

// A list of variables in insertion order (of the game, of a scene or of an object).
class ListVariable
{
public:
    virtual ~ListVariable() = default;

    std::vector<Variable> variables;
};

#endif
