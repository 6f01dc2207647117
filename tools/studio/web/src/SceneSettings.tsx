// A scene's title, background colour, layers (bottom first) and object groups.
import { useState } from "preact/hooks";
import { act, fieldProblem, store } from "./store";
import { CheckField, ColourField, TextField } from "./fields";
import { reportUnchanged } from "./ObjectsPanel";

export function SceneSettings({ sceneIndex }: { sceneIndex: number }) {
  const document = store.state!.document;
  const scene = document.scenes[sceneIndex];
  const [newLayer, setNewLayer] = useState("");
  const [newGroup, setNewGroup] = useState("");
  const at = { scene: sceneIndex };
  const objectNames = [...new Set([...scene.objects, ...document.globalObjects].map((object) => object.name))];
  return (
    <div class="scene-settings columns">
      <div>
        <TextField label="Window title" value={scene.title} problem={fieldProblem("title")} onChange={(title) => act("scene.set", { ...at, title })} />
        <ColourField label="Background colour" value={scene.colour} onChange={(colour) => void act("scene.set", { ...at, colour })} />
        <h3>Layers</h3>
        <p class="hint">Drawn in this order: each layer covers the ones above it in the list.</p>
        <ol class="layer-list">
          {scene.layers.map((layer, index) => (
            <li>
              <TextField
                label={`Name of layer ${index}`}
                value={layer.name}
                onChange={(name) => act("layer.rename", { ...at, layer: index, name }).then(reportUnchanged)}
              />
              <CheckField label="Visible" value={layer.visible} onChange={(visible) => act("layer.visible", { ...at, layer: index, visible })} />
              <button disabled={index === 0} onClick={() => act("layer.move", { ...at, layer: index, to: index - 1 })}>Up</button>
              <button disabled={index + 1 === scene.layers.length} onClick={() => act("layer.move", { ...at, layer: index, to: index + 1 })}>Down</button>
              <button
                onClick={() => {
                  const on = scene.instances.filter((instance) => instance.layer === layer.name).length;
                  if (!on || confirm(`${on} instances are on this layer: they will not be drawn. Delete it?`))
                    void act("layer.remove", { ...at, layer: index });
                }}
              >
                Delete
              </button>
            </li>
          ))}
        </ol>
        <TextField label="New layer's name" value={newLayer} problem={fieldProblem("name")} onChange={setNewLayer} />
        <button disabled={!newLayer} onClick={() => act("layer.add", { ...at, name: newLayer }).then((next) => next && setNewLayer(""))}>
          Add layer
        </button>
      </div>
      <div>
        <h3>Object groups</h3>
        {scene.groups.map((group, index) => (
          <fieldset class="group">
            <legend>
              <TextField label={`Name of group ${index}`} value={group.name} onChange={(name) => act("group.rename", { ...at, group: index, name }).then(reportUnchanged)} />
            </legend>
            {objectNames.map((name) => (
              <CheckField
                label={name}
                value={group.objects.includes(name)}
                onChange={(member) =>
                  act("group.objects", {
                    ...at,
                    group: index,
                    objects: member ? [...group.objects, name] : group.objects.filter((other) => other !== name),
                  })
                }
              />
            ))}
            <button onClick={() => act("group.remove", { ...at, group: index })}>Delete group</button>
          </fieldset>
        ))}
        <TextField label="New group's name" value={newGroup} onChange={setNewGroup} />
        <button disabled={!newGroup} onClick={() => act("group.add", { ...at, name: newGroup }).then((next) => next && setNewGroup(""))}>
          Add group
        </button>
      </div>
    </div>
  );
}
