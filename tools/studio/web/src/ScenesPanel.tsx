// The scenes: added, renamed (every reference follows, or is listed), reordered (the first is
// played first), deleted after a question.
import { useState } from "preact/hooks";
import { act, fieldProblem, store, useStore } from "./store";
import { TextField } from "./fields";
import { reportUnchanged } from "./ObjectsPanel";
import { WhereUsed } from "./WhereUsed";

export function ScenesPanel() {
  const { state } = useStore();
  const scenes = state!.document.scenes;
  const [newName, setNewName] = useState("");
  return (
    <section class="panel">
      <h2>Scenes</h2>
      <p class="hint">The first scene is the one the game starts with.</p>
      <ol class="scene-list">
        {scenes.map((scene, index) => (
          <li>
            <TextField
              label={`Name of scene ${index + 1}`}
              value={scene.name}
              onChange={(name) => act("scene.rename", { scene: index, name }).then(reportUnchanged)}
            />
            <button onClick={() => store.go({ panel: "scene", scene: index })}>Open</button>
            <WhereUsed kind="scene" name={scene.name} />
            <button disabled={index === 0} onClick={() => act("scene.move", { scene: index, to: index - 1 })}>Up</button>
            <button disabled={index + 1 === scenes.length} onClick={() => act("scene.move", { scene: index, to: index + 1 })}>Down</button>
            <button
              disabled={scenes.length === 1}
              onClick={() => confirm(`Delete the scene "${scene.name}" with its objects, instances and events?`) && act("scene.remove", { scene: index })}
            >
              Delete
            </button>
          </li>
        ))}
      </ol>
      <TextField label="New scene's name" value={newName} problem={fieldProblem("name")} onChange={setNewName} />
      <button disabled={!newName} onClick={() => act("scene.add", { name: newName }).then((next) => next && setNewName(""))}>
        Add scene
      </button>
    </section>
  );
}
