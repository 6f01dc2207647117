// Object models, global or of a scene: their animations, directions and sprites, the points of
// each sprite placed by clicking on it, and an animated preview.
import { useState } from "preact/hooks";
import { act, fieldProblem, store, useStore } from "./store";
import { CheckField, NumberField, TextField } from "./fields";
import { WhereUsed } from "./WhereUsed";
import { ObjectThumbnail, ImageThumbnail } from "./ObjectThumbnail";
import { SpriteEditor, AnimationPreview } from "./SpriteEditor";
import type { Animation, GameObject, Target } from "./types";

export interface ObjectAddress {
  scope: "scene" | "global";
  scene?: number;
  object: number;
}

function objectsOf(target: Target): GameObject[] {
  const document = store.state!.document;
  return target.scope === "global" ? document.globalObjects : document.scenes[target.scene ?? 0]?.objects ?? [];
}

export function ObjectsPanel() {
  const { state, nav } = useStore();
  const scope = nav.scope ?? "scene";
  const scene = nav.scene ?? 0;
  const objects = objectsOf({ ...nav, scope, scene });
  const selected = nav.object !== undefined && nav.object < objects.length ? nav.object : objects.length ? 0 : undefined;
  const [newName, setNewName] = useState("");
  const where = scope === "global" ? { scope } : { scope, scene };
  const add = async () => {
    const next = await act("object.add", { ...where, name: newName });
    if (next) {
      setNewName("");
      store.go({ panel: "objects", ...where, object: objectsOf({ ...nav, scope, scene }).length - 1 });
    }
  };
  return (
    <section class="panel objects">
      <h2>Objects</h2>
      <label class="field">
        <span>Objects of</span>
        <select
          aria-label="Objects of"
          value={scope === "global" ? "global" : String(scene)}
          onChange={(event) => {
            const value = (event.target as HTMLSelectElement).value;
            store.go(value === "global" ? { panel: "objects", scope: "global" } : { panel: "objects", scope: "scene", scene: Number(value) });
          }}
        >
          {state!.document.scenes.map((candidate, index) => (
            <option value={String(index)}>scene {candidate.name}</option>
          ))}
          <option value="global">the whole game (global objects)</option>
        </select>
      </label>
      <div class="columns">
        <div class="object-names">
          <ul class="list">
            {objects.map((object, index) => (
              <li class={index === selected ? "current" : ""}>
                <button class="link" onClick={() => store.go({ panel: "objects", ...where, object: index })}>
                  <ObjectThumbnail object={object} size={24} /> {object.name}
                </button>
              </li>
            ))}
          </ul>
          <TextField label="New object's name" value={newName} problem={fieldProblem("name")} onChange={setNewName} />
          <button onClick={add} disabled={!newName}>Add object</button>
        </div>
        {selected !== undefined && <ObjectEditor address={{ ...where, object: selected }} object={objects[selected]} />}
      </div>
    </section>
  );
}

function ObjectEditor({ address, object }: { address: ObjectAddress; object: GameObject }) {
  const { state } = useStore();
  const [animationIndex, setAnimation] = useState(0);
  const [directionIndex, setDirection] = useState(0);
  const [spriteIndex, setSprite] = useState(0);
  const [newImage, setNewImage] = useState("");
  const animationNumber = Math.min(animationIndex, Math.max(0, object.animations.length - 1));
  const animation: Animation | undefined = object.animations[animationNumber];
  const directionNumber = Math.min(directionIndex, Math.max(0, (animation?.directions.length ?? 1) - 1));
  const direction = animation?.directions[directionNumber];
  const spriteNumber = Math.min(spriteIndex, Math.max(0, (direction?.sprites.length ?? 1) - 1));
  const at = { ...address, animation: animationNumber, direction: directionNumber };
  const images = state!.document.images;
  const rename = (name: string) => act("object.rename", { ...address, name }).then(reportUnchanged);
  return (
    <div class="object-editor">
      <div class="row">
        <TextField label="Object's name" value={object.name} onChange={rename} />
        <WhereUsed kind="object" name={object.name} />
        <button
          onClick={() => confirm(`Delete the object "${object.name}"? Its instances stay, drawn as nothing.`) && act("object.remove", address)}
        >
          Delete object
        </button>
      </div>
      <div class="tabs" role="tablist" aria-label="Animations">
        {object.animations.map((_, index) => (
          <button role="tab" aria-selected={index === animationNumber} onClick={() => setAnimation(index)}>
            Animation {index}
          </button>
        ))}
        <button onClick={() => act("animation.add", address).then(() => setAnimation(object.animations.length))}>
          Add animation
        </button>
      </div>
      {animation && (
        <>
          <div class="row">
            <CheckField
              label="Rotating: one direction, turned by the object's angle"
              value={animation.rotating}
              onChange={(rotating) => act("animation.rotating", { ...at, rotating })}
            />
            {object.animations.length > 1 && (
              <button onClick={() => act("animation.remove", at).then(() => setAnimation(0))}>Delete animation</button>
            )}
          </div>
          {!animation.rotating && (
            <div class="tabs" role="tablist" aria-label="Directions">
              {animation.directions.map((_, index) => (
                <button role="tab" aria-selected={index === directionNumber} onClick={() => setDirection(index)}>
                  Direction {index}
                </button>
              ))}
              {animation.directions.length < 8 && (
                <button onClick={() => act("direction.add", at).then(() => setDirection(animation.directions.length))}>
                  Add direction
                </button>
              )}
              {animation.directions.length > 1 && (
                <button onClick={() => act("direction.remove", at).then(() => setDirection(0))}>Delete direction</button>
              )}
            </div>
          )}
          {direction && (
            <>
              <div class="row">
                <NumberField
                  label="Time between sprites (s)"
                  value={direction.time}
                  onChange={(time) => act("direction.set", { ...at, time })}
                />
                <CheckField label="Loop" value={direction.loop} onChange={(loop) => act("direction.set", { ...at, loop })} />
              </div>
              <div class="sprites" aria-label="Sprites">
                {direction.sprites.map((sprite, index) => {
                  const image = images.find((candidate) => candidate.name === sprite.image);
                  return (
                    <button
                      class={"sprite" + (index === spriteNumber ? " current" : "")}
                      onClick={() => setSprite(index)}
                      title={sprite.image}
                    >
                      <ImageThumbnail file={image?.file ?? null} size={48} />
                      <small>{index}: {sprite.image || "(no image)"}</small>
                    </button>
                  );
                })}
                <span class="add-sprite">
                  <select aria-label="Image of a new sprite" value={newImage} onChange={(event) => setNewImage((event.target as HTMLSelectElement).value)}>
                    <option value="">image...</option>
                    {images.map((image) => (
                      <option value={image.name}>{image.name}</option>
                    ))}
                  </select>
                  <button
                    disabled={!newImage}
                    onClick={() => act("sprite.add", { ...at, image: newImage }).then(() => setSprite(direction.sprites.length))}
                  >
                    Add sprite
                  </button>
                </span>
              </div>
              {direction.sprites[spriteNumber] && (
                <div class="row">
                  <button disabled={spriteNumber === 0} onClick={() => act("sprite.move", { ...at, sprite: spriteNumber, to: spriteNumber - 1 }).then(() => setSprite(spriteNumber - 1))}>
                    Move earlier
                  </button>
                  <button disabled={spriteNumber + 1 >= direction.sprites.length} onClick={() => act("sprite.move", { ...at, sprite: spriteNumber, to: spriteNumber + 1 }).then(() => setSprite(spriteNumber + 1))}>
                    Move later
                  </button>
                  <button onClick={() => act("sprite.remove", { ...at, sprite: spriteNumber })}>Delete sprite</button>
                </div>
              )}
              <div class="columns">
                {direction.sprites[spriteNumber] && (
                  <SpriteEditor address={{ ...at, sprite: spriteNumber }} sprite={direction.sprites[spriteNumber]} />
                )}
                <AnimationPreview direction={direction} rotating={animation.rotating} />
              </div>
            </>
          )}
        </>
      )}
    </div>
  );
}

export function reportUnchanged(next: { result?: { unchanged?: { scene: number; instruction: string; value: string; line: number }[] } } | null) {
  const unchanged = next?.result?.unchanged ?? [];
  if (unchanged.length)
    store.say(
      "Renamed. These parameters name it inside a longer text and were left as they are: " +
        unchanged.map((item) => `${item.instruction} "${item.value}" (line ${item.line})`).join("; "),
    );
}
