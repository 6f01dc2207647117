/*
 * Keeps a live instance's state and decides when its drawable has to be rebuilt. Setters check or
 * clamp their value and raise lookChanged; the getters of the current sprite then look it up again
 * in the shared model, and cache a pointer into that model's tree. Anything that replaces or
 * alters the model must therefore raise the flag as well, before the cached pointer is used again.
 */
#include "runtime/RuntimeObject.h"

#include "diagnostics/ErrorReport.h"
#include "diagnostics/Latin1.h"
#include "diagnostics/Log.h"

const Sprite RuntimeObject::badSpriteDatas;

// The order of the members matters: variables is declared before model, so it is copied from
// model_ before the move empties it, and name, declared after, reads the member instead. The model
// must not be null.
RuntimeObject::RuntimeObject(std::shared_ptr<const Object> model_, ErrorReport* errors)
    : variables(model_->variables), model(std::move(model_)), name(model->GetName()), errorReport(errors)
{
}

void RuntimeObject::SetName(ObjectName newName)
{
    // Deleting an instance twice must not move the moment it lost its name: picks made between
    // the two still leave it out.
    if (newName == name)
        return;
    name = newName;
    // The moment comes from the list's own clock, so an instance that has joined no list records
    // none.
    if (membership.list)
        membership.renamedAt = membership.list->Renamed();
}

void RuntimeObject::JoinList(InstanceList* list, std::uint64_t moment)
{
    membership.list = list;
    membership.joinedAt = moment;
    // A moment left from an earlier list would mean nothing on this one's clock.
    membership.renamedAt = 0;
}

void RuntimeObject::SetOpacite(int value)
{
    // 300 becomes 255 and -5 becomes 0.
    opacity = value > 255 ? 255 : value < 0 ? 0 : value;
    lookChanged = true;
}

void RuntimeObject::SetColor(unsigned r, unsigned g, unsigned b)
{
    colorR = r;
    colorG = g;
    colorB = b;
    lookChanged = true;
}

void RuntimeObject::SetScaleX(float value)
{
    scaleX = value;
    lookChanged = true;
}

void RuntimeObject::SetScaleY(float value)
{
    scaleY = value;
    lookChanged = true;
}

void RuntimeObject::UseModel(std::shared_ptr<const Object> newModel)
{
    model = std::move(newModel);
    // The cached sprite belongs to the old model's tree, which may be gone once this instance lets
    // go of it. The animation, direction and sprite numbers are kept, and are looked up in the new
    // model at the next refresh.
    currentSpriteDatas = nullptr;
    lookChanged = true;
}

// Copies on write: while others share the model, the instance first clones it, and later calls
// reuse that clone as long as nobody else holds it. A copy of the instance shares the model again,
// so the next call clones once more. Callers must expect null for an index out of range.
Animation* RuntimeObject::GetAnimationToModify(unsigned index)
{
    if (index >= GetAnimationsNumber())
    {
        GetAnimation(index); // says there is none
        return nullptr;
    }
    // The current sprite may point into the tree left or about to change.
    lookChanged = true;
    // A model held by this instance alone was made below, as a model of its own.
    auto own = model.use_count() > 1 ? std::make_shared<Object>(*model) : std::const_pointer_cast<Object>(model);
    model = own;
    return own->GetAnimationToModify(index);
}

// Returns false in every case, so that a failed check can report and answer in one statement;
// without an error report it fails silently.
bool RuntimeObject::ReportInvalid(const std::string& prefix, int number, const std::string& suffix) const
{
    if (errorReport)
        errorReport->Add(prefix + std::to_string(number) + " pour l'objet nommé "_latin1 + GetName() + suffix, "",
                         GetName(), -1, 1);
    return false;
}

// Goes from the animation down to the sprite, as each level is looked up in the one above, and
// stops at the first failure, so one call reports at most one error.
bool RuntimeObject::IsValid(int a, int d, int s) const
{
    if (a != -1 && a < 0)
        return ReportInvalid("L'animation n°"_latin1, a, " est invalide ( Inférieur à 0 )"_latin1);
    if (a != -1 && static_cast<unsigned>(a) >= GetAnimationsNumber())
        return ReportInvalid("L'animation n°"_latin1, a,
                             " est invalide ( ce numéro n'existe pas pour cet objet )"_latin1);
    if (d == -1 && s == -1)
        return true;

    const Animation& checked = GetAnimation(static_cast<unsigned>(a));
    if (d != -1)
    {
        // The range applies to normal animations alone: in a rotating one the direction is an
        // angle, and 270 is no mistake.
        if (checked.typeNormal && static_cast<long long>(d) >= checked.GetDirectionsNumber())
            return ReportInvalid("La direction n°"_latin1, d,
                                 " est invalide ( Supérieur au nombre de directions autorisées )"_latin1);
        if (checked.typeNormal && d < 0)
            return ReportInvalid("La direction n°"_latin1, d, " est invalide ( Inférieure à 0 )"_latin1);
        if (checked.GetDirection(d).sprites.empty())
            return ReportInvalid("La direction n°"_latin1, d, " ne contient pas d'images");
    }
    if (s == -1)
        return true;

    // Compared as signed numbers, since against an unsigned size a negative sprite would look huge
    // and get the wrong message. With 3 images, 2 is accepted and 3 refused.
    if (static_cast<long long>(s) >= static_cast<long long>(checked.GetDirection(d).sprites.size()))
        return ReportInvalid("L'image n°"_latin1, s,
                             " est invalide ( Supérieur au nombres d'image que contient la direction )"_latin1);
    if (s < 0)
        return ReportInvalid("L'image n°"_latin1, s, " est invalide ( Inférieure à 0 )"_latin1);
    return true;
}

bool RuntimeObject::SetAnim(int a)
{
    // Refused before IsValid, which would take -1 as a level to leave unchecked.
    if (a < 0)
        return false;
    // Choosing the current animation again does not restart it: its sprite and elapsed time stay.
    if (static_cast<unsigned>(a) == animation)
        return IsValid(a, -1, -1);

    // A rotating animation only has direction 0, whatever angle the object has.
    int checkedDirection = direction;
    if (IsValid(a, -1, -1) && !GetAnimation(static_cast<unsigned>(a)).typeNormal)
        checkedDirection = 0;
    // Sprite 0 is checked because the change starts there, so a direction without images refuses
    // the whole change before any field is touched. The direction itself is kept: an object turned
    // to 90 is refused a normal animation of 8 directions.
    if (!IsValid(a, checkedDirection, 0))
        return false;

    animation = a;
    sprite = 0;
    timeElapsedOnCurrentSprite = 0;
    lookChanged = true;
    return true;
}

bool RuntimeObject::SetDirec(int d)
{
    const bool rotating = !GetAnimation(animation).typeNormal;
    // A negative angle is accepted for a rotating animation.
    if (d < 0 && !rotating)
        return false;
    if (d == direction)
        return true;

    if (IsValid(static_cast<int>(animation), -1, -1) && rotating)
    {
        direction = d; // an angle: the sprite stays, the drawable turns
        lookChanged = true;
        return true;
    }
    if (IsValid(static_cast<int>(animation), d, 0))
    {
        direction = d;
        // The new direction may hold fewer images than the old one, whereas sprite 0 has just been
        // checked.
        sprite = 0;
        lookChanged = true;
    }
    // An unusable direction is reported by IsValid and otherwise ignored.
    return true;
}

bool RuntimeObject::SetSprite(int s)
{
    // As in SetAnim, negatives stop here because -1 would pass IsValid unchecked.
    if (s < 0 || !IsValid(static_cast<int>(animation), direction, s))
        return false;
    sprite = s;
    lookChanged = true;
    timeElapsedOnCurrentSprite = 0;
    return true;
}

void RuntimeObject::RefreshPlacement()
{
    if (lookChanged || !currentSpriteDatas)
        UpdateCurrentSprite();
    else if (moved)
        PlaceDrawable();
}

// A move alone is left pending, since the sprite's data does not depend on where the object
// stands.
const Sprite& RuntimeObject::GetCurrentSpriteDatas()
{
    if (lookChanged || !currentSpriteDatas)
        UpdateCurrentSprite();
    return *currentSpriteDatas;
}

const sf::Sprite& RuntimeObject::GetCurrentSprite()
{
    RefreshPlacement();
    return drawable;
}

void RuntimeObject::FindCurrentSpriteDatas()
{
    if (animation < GetAnimationsNumber())
        currentSpriteDatas = &GetAnimation(animation).GetDirection(direction).GetSprite(sprite);
    else
    {
        LogLine("Impossible d'accéder à l'animation "_latin1 + std::to_string(animation));
        // Pointing at the static sprite keeps the pointer non-null for the getters that
        // dereference it. The flag is cleared on this path too, so the message is logged once per
        // change of look, not at every call.
        currentSpriteDatas = &badSpriteDatas;
    }
    lookChanged = false;
}

// The pointer must not be null.
bool MustBeDeleted(const std::shared_ptr<RuntimeObject>& object)
{
    return object->GetObjectName().empty();
}
