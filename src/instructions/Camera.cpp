// Cameras and the window: every layer is drawn through its own camera, which these instructions
// move, zoom, turn, make follow an object and test; one more switches the window to full screen.
// A camera instruction names its layer by a plain text, the base layer ("") when it has none.
#include "instructions/Registration.h"
#include "instructions/Shapes.h"
#include "model/Game.h"
#include "runtime/RuntimeScene.h"
#include "runtime/SceneWindow.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
// ---- Shared rules --------------------------------------------------------------------------

// None, after the look-up's message, when the scene has no such layer: the action then does
// nothing.
sf::View* CameraToModify(RuntimeScene& scene, const BoundInstruction& instruction, int layerIndex)
{
    Layer* layer = scene.ModLayer(PlainParam(instruction, layerIndex));
    return layer ? &layer->view : nullptr;
}

const sf::View& Camera(const RuntimeScene& scene, const BoundInstruction& instruction, int layerIndex)
{
    return scene.GetLayer(PlainParam(instruction, layerIndex)).view;
}

bool IsNo(const std::string& text)
{
    return text == "no" || text == "non";
}

// The first object named by P0; null when there is none.
ObjPtr FollowedObject(ObjectsConcerned& objects, const BoundInstruction& action)
{
    const ObjList found = objects.Pick(NameParam(action, 0), !action.local);
    return found.empty() ? nullptr : found.front();
}

// How far the object's forces will move it when it is drawn this frame; nothing without
// anticipation.
sf::Vector2f Anticipation(const RuntimeScene& scene, const RuntimeObject& object, bool anticipate)
{
    if (!anticipate)
        return sf::Vector2f(0, 0);
    const float elapsed = scene.realElapsedTime * scene.timeScale;
    return sf::Vector2f(object.TotalForceX() * elapsed, object.TotalForceY() * elapsed);
}

// Degrees reduced by whole turns into [0, 360); not a number stays so.
float ReducedToTurn(double degrees)
{
    const double remainder = std::fmod(degrees, 360.0);
    const float turn = static_cast<float>(remainder < 0 ? remainder + 360 : remainder);
    // A remainder a hair below 360 rounds up to it in float.
    return turn == 360.f ? 0.f : turn;
}

// Sizes beyond float become the largest float instead of leaving its range.
float ClampToFloat(double value)
{
    return static_cast<float>(std::clamp(value, -double(FLT_MAX), double(FLT_MAX)));
}

// P0 value, P1 comparison sign, P2 layer: the camera's measure compared with P0.
template <typename Measure>
bool CameraCondition(RuntimeScene& scene, const BoundInstruction& condition, const Evaluateur& eval, Measure measure)
{
    const double value = measure(Camera(scene, condition, 2));
    return Compare(value, ReadCompareSign(condition, 1), NumberParam(condition, 0, eval)) != condition.inverted;
}

// ---- Conditions ----------------------------------------------------------------------------

// "CameraX": the left edge of the camera's rectangle.
bool CondCameraX(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& condition, const Evaluateur& eval)
{
    return CameraCondition(scene, condition, eval,
                           [](const sf::View& camera)
                           { return double(camera.getCenter().x) - double(camera.getSize().x) / 2; });
}

// "CameraY": the top edge of the camera's rectangle.
bool CondCameraY(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& condition, const Evaluateur& eval)
{
    return CameraCondition(scene, condition, eval,
                           [](const sf::View& camera)
                           { return double(camera.getCenter().y) - double(camera.getSize().y) / 2; });
}

// "CameraAngle": the camera's rotation in [0, 360).
bool CondCameraAngle(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& condition, const Evaluateur& eval)
{
    return CameraCondition(scene, condition, eval, [](const sf::View& camera) { return camera.getRotation(); });
}

// ---- Actions -------------------------------------------------------------------------------

// "CentreCamera": P0 object, P1 anticipation ("no" or "non" turn it off), P2 layer. The camera
// centres on the first object's origin, where its forces will take it this frame.
bool ActCentreCamera(RuntimeScene& scene, ObjectsConcerned& objects, const BoundInstruction& action, const Evaluateur&)
{
    const ObjPtr object = FollowedObject(objects, action);
    if (!object)
        return true;
    const sf::Vector2f offset = Anticipation(scene, *object, !IsNo(PlainParam(action, 1)));
    if (sf::View* camera = CameraToModify(scene, action, 2))
        camera->setCenter(object->GetX() + offset.x, object->GetY() + offset.y);
    return true;
}

// "FixCamera": P0 object, P1 minimum X, P2 minimum Y, P3 maximum X, P4 maximum Y, P5 layer, and
// no anticipation when P5 is "no" or "non". The camera follows the object along an axis only
// while the object is strictly inside that axis's bounds and the other's; the bounds are
// evaluated anew for every comparison.
bool ActFixCamera(RuntimeScene& scene, ObjectsConcerned& objects, const BoundInstruction& action,
                  const Evaluateur& eval)
{
    const ObjPtr object = FollowedObject(objects, action);
    if (!object)
        return true;
    // Without a sixth parameter, P5 reads as empty: the base layer, with anticipation.
    const sf::Vector2f offset = Anticipation(scene, *object, !IsNo(PlainParam(action, 5)));
    sf::View* const followed = CameraToModify(scene, action, 5);
    if (!followed)
        return true;
    sf::View& camera = *followed;

    const double x = object->GetX();
    const double y = object->GetY();
    const auto bound = [&](int index) { return NumberParam(action, index, eval); };
    const auto insideX = [&] { return bound(1) < x && x < bound(3); };
    const auto insideY = [&] { return bound(2) < y && y < bound(4); };
    const auto outsideX = [&] { return x < bound(1) || x > bound(3); };
    const auto outsideY = [&] { return y < bound(2) || y > bound(4); };

    const sf::Vector2f centre = camera.getCenter();
    if (insideX() && insideY())
        camera.setCenter(object->GetX() + offset.x, object->GetY() + offset.y);
    else if (outsideX() && insideY())
        camera.setCenter(centre.x, object->GetY() + offset.y);
    else if (outsideY() && insideX())
        camera.setCenter(object->GetX() + offset.x, centre.y);
    return true;
}

// "ZoomCamera": P0 factor, P1 layer. Absolute: the camera shows the game's window size divided by
// the factor, around the same centre. A factor of 0, or one that is not finite, changes nothing.
bool ActZoomCamera(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action, const Evaluateur& eval)
{
    const double factor = NumberParam(action, 0, eval);
    if (factor == 0 || !std::isfinite(factor))
        return true;
    const double width = scene.game ? scene.game->windowWidth : 800;
    const double height = scene.game ? scene.game->windowHeight : 600;
    if (sf::View* camera = CameraToModify(scene, action, 1))
        camera->setSize(ClampToFloat(width / factor), ClampToFloat(height / factor));
    return true;
}

// "RotateCamera": P0 degrees, P1 modification sign (empty counts as "="), P2 layer. The angle is
// stored reduced into [0, 360).
bool ActRotateCamera(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action, const Evaluateur& eval)
{
    const ModifySign sign = ReadModifySignEmptyIsSet(action, 1);
    if (sign == ModifySign::None)
        return true;
    sf::View* camera = CameraToModify(scene, action, 2);
    if (!camera)
        return true;
    if (const auto angle = Modified(camera->getRotation(), sign, NumberParam(action, 0, eval)))
        camera->setRotation(ReducedToTurn(*angle));
    return true;
}

// "SetFullScreen": P0 "yes"/"oui" or "no"/"non"; the window is made anew, with the scene's title,
// only when its state changes. The window keeps the state across scenes.
bool ActSetFullScreen(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action, const Evaluateur&)
{
    const std::string& answer = PlainParam(action, 0);
    const bool fullScreen = YesNoParam(action, 0);
    if (!scene.renderWindow || (!fullScreen && !IsNo(answer)) || scene.renderWindow->IsFullScreen() == fullScreen)
        return true;
    // Keys held in a window that is gone send their release events to nobody.
    if (scene.renderWindow->SetFullScreen(fullScreen, scene.title))
        scene.input->ReleaseAll();
    return true;
}
} // namespace

void RegisterCameraInstructions(InstructionTable& table)
{
    table.AddConditions({
        {"CameraX",
         {CondCameraX, "number Value, compare Sign, layer Layer?",
          "The left edge of the layer's camera compared with Value.",
          "the X of the camera of layer {Layer} {Sign} {Value}"}},
        {"CameraY",
         {CondCameraY, "number Value, compare Sign, layer Layer?",
          "The top edge of the layer's camera compared with Value.",
          "the Y of the camera of layer {Layer} {Sign} {Value}"}},
        {"CameraAngle",
         {CondCameraAngle, "number Value, compare Sign, layer Layer?",
          "The rotation of the layer's camera, in degrees from 0 to 360, compared with Value.",
          "the angle of the camera of layer {Layer} {Sign} {Value}"}},
    });
    table.AddActions({
        {"CentreCamera",
         {ActCentreCamera, "object Object, plain Anticipation?, layer Layer?",
          "Once, when it runs (run it every frame to follow): centres the layer's camera on the first object's "
          "origin, where its forces take it this frame unless Anticipation is \"no\".",
          "centre the camera of layer {Layer} on {Object} (anticipation: {Anticipation})"}},
        {"FixCamera",
         {ActFixCamera,
          "object Object, number Minimum X, number Minimum Y, number Maximum X, number Maximum Y, "
          "layer Layer or no?",
          "Once, when it runs, and sets no mode: run it every frame to follow. Centres the base or named layer's "
          "camera on the first object's origin (where its forces take it this frame) along each axis, while that "
          "origin, in scene pixels, lies strictly inside the bounds of that axis and of the other; the bounds are "
          "compared with the object's position, not with the camera's edges. \"no\" as Layer or no turns "
          "anticipation off, on the base layer only: a named layer always anticipates.",
          "centre the camera of layer {Layer or no} on {Object}, within {Minimum X};{Minimum Y} to {Maximum "
          "X};{Maximum Y}"}},
        {"ZoomCamera",
         {ActZoomCamera, "number Factor, layer Layer?",
          "The layer's camera shows the game's window size divided by Factor, around the same centre.",
          "zoom the camera of layer {Layer} by {Factor}"}},
        {"RotateCamera",
         {ActRotateCamera, "number Angle, modify Sign, layer Layer?",
          "Changes the rotation of the layer's camera by Angle (an empty sign sets it), kept from 0 to 360.",
          "change the angle of the camera of layer {Layer}: {Sign} {Angle}"}},
        {"SetFullScreen",
         {ActSetFullScreen, "yesno Full screen",
          "Makes the window anew full screen for yes, as a window for \"no\" or \"non\", when that changes it.",
          "full screen: {Full screen}"}},
    });
}
