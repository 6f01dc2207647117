// Functions of value tokens: VAL(name[argument]...).

#include "events/ExpressionFunctionsRules.h"
#include "runtime/Random.h"
#include "runtime/RuntimeScene.h"

#include <climits>
#include <ctime>

namespace
{
// Leading whole decimal number of the text (optional blanks and sign, then digits); 0 without
// digits, clamped to the range of an int.
long long ReadWholeNumber(const std::string& text)
{
    std::size_t i = text.find_first_not_of(" \t\n\v\f\r");
    if (i == std::string::npos)
        return 0;
    const bool negative = text[i] == '-';
    if (text[i] == '-' || text[i] == '+')
        ++i;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), INT_MAX);
    return negative ? -value : value;
}

// The camera of the layer named by the first argument.
const sf::View& Camera(const ExpCall& call)
{
    return call.scene.GetLayer(call.Argument(0)).view;
}

WorldPoint MouseInScene(const ExpCall& call)
{
    return call.scene.MouseInWorld(Camera(call));
}

// A whole number from 0 to the maximum; a negative maximum gives 0.
long long ExpRandom(const ExpCall& call)
{
    const long long maximum = ReadWholeNumber(call.Argument(0));
    return maximum <= 0 ? 0 : RandomInt(0, static_cast<int>(maximum));
}

double ExpMouseX(const ExpCall& call)
{
    return MouseInScene(call).x;
}
double ExpMouseY(const ExpCall& call)
{
    return MouseInScene(call).y;
}
double ExpTimeDelta(const ExpCall& call)
{
    return call.scene.realElapsedTime * call.scene.timeScale;
}
double ExpTimeFromStart(const ExpCall& call)
{
    return call.scene.timeFromStart;
}
double ExpTimeScale(const ExpCall& call)
{
    return call.scene.timeScale;
}
double ExpCameraX(const ExpCall& call)
{
    const sf::View& view = Camera(call);
    return view.getCenter().x - view.getSize().x / 2;
}

double ExpCameraY(const ExpCall& call)
{
    const sf::View& view = Camera(call);
    return view.getCenter().y - view.getSize().y / 2;
}

double ExpCameraRotation(const ExpCall& call)
{
    return Camera(call).getRotation();
}

// A field of the local date and time; empty text for an unknown field name. Its text may be no
// number, so it has no number form.
std::string ExpTime(EXP_PARAMETERS)
{
    static const std::pair<const char*, int std::tm::*> fields[] = {
        {"hour", &std::tm::tm_hour}, {"min", &std::tm::tm_min},   {"sec", &std::tm::tm_sec},
        {"mday", &std::tm::tm_mday}, {"mon", &std::tm::tm_mon},   {"year", &std::tm::tm_year},
        {"wday", &std::tm::tm_wday}, {"yday", &std::tm::tm_yday},
    };
    const ExpCall call = EXP_CALL;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    for (const auto& field : fields)
        if (call.Argument(0) == field.first)
            return std::to_string(local.*field.second);
    return "";
}
} // namespace

const std::vector<ExpRow>& FreeFunctionRows()
{
    static const std::vector<ExpRow> rows = {
        Real<ExpCameraRotation>("cameraRotation"),
        Real<ExpCameraX>("cameraX"),
        Real<ExpCameraY>("cameraY"),
        Real<ExpTimeDelta>("ElapsedTime"),
        Real<ExpMouseX>("mouseX"),
        Real<ExpMouseY>("mouseY"),
        Whole<ExpRandom>("random"),
        Real<ExpMouseX>("SourisX"),
        Real<ExpMouseY>("SourisY"),
        Real<ExpTimeFromStart>("TempsDebut"),
        Real<ExpTimeDelta>("TempsFrame"),
        {"time", ExpTime, {}},
        Real<ExpTimeDelta>("timeDelta"),
        Real<ExpTimeFromStart>("timeFromStart"),
        Real<ExpTimeScale>("TimeScale"),
        Real<ExpTimeScale>("timeScale"),
        Real<ExpCameraRotation>("VueRotation"),
        Real<ExpCameraX>("VueX"),
        Real<ExpCameraY>("VueY"),
    };
    return rows;
}
