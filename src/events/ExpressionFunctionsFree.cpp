// Functions of value tokens: VAL(name[argument]...).

#include "events/ExpressionFunctionsRules.h"
#include "runtime/LocalTime.h"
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
    // Blanks are skipped at the start only. Text that is empty or all blanks has no first
    // character to test, hence the early return.
    std::size_t i = text.find_first_not_of(" \t\n\v\f\r");
    if (i == std::string::npos)
        return 0;
    const bool negative = text[i] == '-';
    // One sign at most is consumed: "--5" stops at the second sign and gives 0.
    if (text[i] == '-' || text[i] == '+')
        ++i;
    long long value = 0;
    // Reading stops at the first character that is not a digit, so "12.7" gives 12 and "1e3" gives
    // 1. Clamping at each digit, not at the end, keeps the next multiplication by ten within long
    // long however long the text is: "2147483648" reaches 2147483648 at its last digit and is cut
    // to 2147483647.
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
    // The same layer's camera must serve for the mouse as for what it is compared with: layers may
    // have different views, and one mouse position then gives different scene points.
    return call.scene.MouseInWorld(Camera(call));
}

// A whole number from 0 to the maximum; a negative maximum gives 0.
long long ExpRandom(const ExpCall& call)
{
    const long long maximum = ReadWholeNumber(call.Argument(0));
    // The cast to int loses nothing, because ReadWholeNumber has already clamped the value to
    // INT_MAX.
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
    // The scale is applied here, on real time: a frame of 0.02 s at scale 0.5 gives 0.01, and a
    // scale of 0 gives 0.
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
    // A view stores its centre and size, so the edge is half a width away: centre 400 and width
    // 800 give 0, and zooming in to width 400 gives 200. The rotation is not taken into account.
    return view.getCenter().x - view.getSize().x / 2;
}

double ExpCameraY(const ExpCall& call)
{
    const sf::View& view = Camera(call);
    return view.getCenter().y - view.getSize().y / 2;
}

double ExpCameraRotation(const ExpCall& call)
{
    // SFML keeps a view's angle from 0 up to 360, so a camera turned by -90 reads 270.
    return Camera(call).getRotation();
}

// A field of the local date and time; empty text for an unknown field name. Its text may be no
// number, so it has no number form.
std::string ExpTime(EXP_PARAMETERS)
{
    // Pairs a field name with a pointer to the std::tm member, so that one loop serves all the
    // fields; a new field needs a pair here and a mention in the row's rule.
    static const std::pair<const char*, int std::tm::*> fields[] = {
        {"hour", &std::tm::tm_hour}, {"min", &std::tm::tm_min},   {"sec", &std::tm::tm_sec},
        {"mday", &std::tm::tm_mday}, {"mon", &std::tm::tm_mon},   {"year", &std::tm::tm_year},
        {"wday", &std::tm::tm_wday}, {"yday", &std::tm::tm_yday},
    };
    const ExpCall call = EXP_CALL;
    const std::tm local = GameLocalTime();
    for (const auto& field : fields)
        if (call.Argument(0) == field.first)
            return std::to_string(local.*field.second);
    return "";
}
} // namespace

const std::vector<ExpRow>& FreeFunctionRows()
{
    // Whole or Real chooses how the number is written as well as the function's return type. One
    // row feeds the name table, the description and the number form; the empty braces of "time"
    // mean that formulas must use its text.
    static const std::vector<ExpRow> rows = {
        Whole<ExpRandom>({"random"}, "number Maximum",
                         "A random whole number from 0 to Maximum inclusive; Maximum is read as a whole number."),
        Real<ExpMouseX>({"SourisX", "mouseX"}, "layer Layer?",
                        "The mouse X in the scene, seen through the camera of the layer (the base layer when empty)."),
        Real<ExpMouseY>({"SourisY", "mouseY"}, "layer Layer?", "The mouse Y in the scene, seen through the layer."),
        Real<ExpTimeDelta>({"TempsFrame", "timeDelta", "ElapsedTime"}, "",
                           "The game time of this frame, in seconds (the time scale applied)."),
        Real<ExpTimeFromStart>({"TempsDebut", "timeFromStart"}, "",
                               "The game time since the scene started, in seconds."),
        Real<ExpTimeScale>({"TimeScale", "timeScale"}, "", "The speed of game time: 1 is normal."),
        Real<ExpCameraX>({"VueX", "cameraX"}, "layer Layer?", "The left edge of the layer's camera."),
        Real<ExpCameraY>({"VueY", "cameraY"}, "layer Layer?", "The top edge of the layer's camera."),
        Real<ExpCameraRotation>({"VueRotation", "cameraRotation"}, "layer Layer?",
                                "The rotation of the layer's camera, in degrees."),
        {{"time"},
         ExpTime,
         {},
         "plain Field",
         "A field of the local date and time: hour, min, sec, mday, mon (0 is January), year (since 1900), wday "
         "(0 is Sunday) or yday; any other field gives nothing, so the formula reads 0."},
    };
    return rows;
}
