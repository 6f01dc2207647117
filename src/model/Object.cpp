#include "model/Object.h"

#include "diagnostics/ErrorReport.h"
#include "diagnostics/Latin1.h"
#include "diagnostics/Log.h"

const Animation Object::badAnimation;
const Sprite Object::badSpriteDatas;

namespace
{
void WriteBadAnimation(unsigned index)
{
    LogLine("Impossible d'accéder à l'animation "_latin1 + std::to_string(index));
}
} // namespace

Object::Object(const std::string& name) : name(name), animations(std::make_shared<AnimationTree>())
{
}

void Object::SetName(const std::string& newName)
{
    name = newName;
    if (membership.list)
        membership.renamedAt = membership.list->Renamed();
}

void Object::JoinList(InstanceList* list, std::uint64_t moment)
{
    membership.list = list;
    membership.joinedAt = moment;
    membership.renamedAt = 0;
}

Object::AnimationTree& Object::OwnAnimations()
{
    if (animations.use_count() > 1)
        animations = std::make_shared<AnimationTree>(*animations);
    needUpdate = true; // the cached sprite may point into the tree left or about to change
    return *animations;
}

void Object::SetOpacite(int value)
{
    opacity = value > 255 ? 255 : value < 0 ? 0 : value;
    needUpdate = true;
}

void Object::SetColor(unsigned r, unsigned g, unsigned b)
{
    colorR = r;
    colorG = g;
    colorB = b;
    needUpdate = true;
}

void Object::AddAnimation(const Animation& animationToAdd)
{
    OwnAnimations().push_back(animationToAdd);
}

const Animation& Object::GetAnimation(unsigned index) const
{
    if (index < animations->size())
        return (*animations)[index];
    WriteBadAnimation(index);
    return badAnimation;
}

Animation* Object::GetAnimationToModify(unsigned index)
{
    if (index < animations->size())
        return &OwnAnimations()[index];
    WriteBadAnimation(index);
    return nullptr;
}

void Object::ShareAnimationsOf(const Object& model)
{
    animations = model.animations;
    currentSpriteDatas = nullptr;
    needUpdate = true;
}

bool Object::ReportInvalid(const std::string& prefix, int number, const std::string& suffix) const
{
    if (errorReport)
        errorReport->Add(prefix + std::to_string(number) + " pour l'objet nommé "_latin1 + name + suffix, "", name, -1,
                         1);
    return false;
}

bool Object::IsValid(int a, int d, int s) const
{
    if (a != -1 && a < 0)
        return ReportInvalid("L'animation n°"_latin1, a, " est invalide ( Inférieur à 0 )"_latin1);
    if (a != -1 && static_cast<unsigned>(a) >= animations->size())
        return ReportInvalid("L'animation n°"_latin1, a,
                             " est invalide ( ce numéro n'existe pas pour cet objet )"_latin1);
    if (d == -1 && s == -1)
        return true;

    const Animation& checked = GetAnimation(static_cast<unsigned>(a));
    if (d != -1)
    {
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

    if (static_cast<long long>(s) >= static_cast<long long>(checked.GetDirection(d).sprites.size()))
        return ReportInvalid("L'image n°"_latin1, s,
                             " est invalide ( Supérieur au nombres d'image que contient la direction )"_latin1);
    if (s < 0)
        return ReportInvalid("L'image n°"_latin1, s, " est invalide ( Inférieure à 0 )"_latin1);
    return true;
}

bool Object::SetAnim(int a)
{
    if (a < 0)
        return false;
    if (static_cast<unsigned>(a) == animation)
        return IsValid(a, -1, -1);

    // A rotating animation only has direction 0, whatever angle the object has.
    int checkedDirection = direction;
    if (IsValid(a, -1, -1) && !(*animations)[a].typeNormal)
        checkedDirection = 0;
    if (!IsValid(a, checkedDirection, 0))
        return false;

    animation = a;
    sprite = 0;
    timeElapsedOnCurrentSprite = 0;
    needUpdate = true;
    return true;
}

bool Object::SetDirec(int d)
{
    const bool rotating = !GetAnimation(animation).typeNormal;
    if (d < 0 && !rotating)
        return false;
    if (d == direction)
        return true;

    if (IsValid(static_cast<int>(animation), -1, -1) && rotating)
    {
        direction = d; // an angle: the sprite stays, the drawable turns
        needUpdate = true;
        return true;
    }
    if (IsValid(static_cast<int>(animation), d, 0))
    {
        direction = d;
        sprite = 0;
        needUpdate = true;
    }
    // An unusable direction is reported by IsValid and otherwise ignored.
    return true;
}

bool Object::SetSprite(int s)
{
    if (s < 0 || !IsValid(static_cast<int>(animation), direction, s))
        return false;
    sprite = s;
    needUpdate = true;
    timeElapsedOnCurrentSprite = 0;
    return true;
}

bool Object::Look::operator==(const Look& other) const
{
    return animation == other.animation && direction == other.direction && sprite == other.sprite &&
           scaleX == other.scaleX && scaleY == other.scaleY && colorR == other.colorR && colorG == other.colorG &&
           colorB == other.colorB && opacity == other.opacity;
}

Object::Look Object::CurrentLook() const
{
    return {animation, direction, sprite, scaleX, scaleY, colorR, colorG, colorB, opacity};
}

void Object::RefreshPlacement()
{
    if (needUpdate || !currentSpriteDatas || !(CurrentLook() == placedLook))
        UpdateCurrentSprite();
    else if (X != placedX || Y != placedY)
        PlaceDrawable();
}

const Sprite& Object::GetCurrentSpriteDatas()
{
    if (needUpdate || !currentSpriteDatas)
        UpdateCurrentSprite();
    return *currentSpriteDatas;
}

const sf::Sprite& Object::GetCurrentSprite()
{
    GetCurrentSpriteDatas();
    return drawable;
}

void Object::FindCurrentSpriteDatas()
{
    if (animation < animations->size())
        currentSpriteDatas = &(*animations)[animation].GetDirection(direction).GetSprite(sprite);
    else
    {
        WriteBadAnimation(animation);
        currentSpriteDatas = &badSpriteDatas;
    }
    needUpdate = false;
}

bool MustBeDeleted(const std::shared_ptr<Object>& object)
{
    return object->GetName().empty();
}
