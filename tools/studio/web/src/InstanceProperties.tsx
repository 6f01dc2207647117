// The exact values of the selected instances: position, z-order, layer, animation, direction.
import { act, fieldProblem, store } from "./store";
import { NumberField } from "./fields";
import type { Scene } from "./types";

export function InstanceProperties({
  scene,
  sceneIndex,
  selection,
}: {
  scene: Scene;
  sceneIndex: number;
  selection: number[];
}) {
  if (selection.length === 0)
    return (
      <aside class="properties">
        <h3>Instance</h3>
        <p class="hint">Click an instance to see its values; drag a box to pick several.</p>
      </aside>
    );
  const change = (values: object) =>
    act("instances.set", { scene: sceneIndex, changes: selection.map((index) => ({ index, ...values })) });
  const first = scene.instances[selection[0]];
  if (!first) return null;
  const model =
    scene.objects.find((object) => object.name === first.object) ??
    store.state!.document.globalObjects.find((object) => object.name === first.object);
  const animations = model?.animations.length ?? 0;
  const directions = model?.animations[first.animation]?.rotating ? 360 : 8;
  return (
    <aside class="properties">
      <h3>{selection.length === 1 ? `Instance of ${first.object}` : `${selection.length} instances`}</h3>
      {selection.length === 1 && (
        <>
          <NumberField label="X" value={first.x} problem={fieldProblem("x")} onChange={(x) => change({ x })} />
          <NumberField label="Y" value={first.y} problem={fieldProblem("y")} onChange={(y) => change({ y })} />
        </>
      )}
      <NumberField label="Z-order" value={first.plan} whole onChange={(plan) => change({ plan })} />
      <label class="field">
        <span>Layer</span>
        <select value={first.layer} onChange={(event) => change({ layer: (event.target as HTMLSelectElement).value })}>
          {scene.layers.map((layer) => (
            <option value={layer.name}>{layer.name || "(base layer)"}</option>
          ))}
          {!scene.layers.some((layer) => layer.name === first.layer) && (
            <option value={first.layer}>{first.layer} (no such layer: not drawn)</option>
          )}
        </select>
      </label>
      <label class="field">
        <span>Animation</span>
        <select
          value={first.animation}
          onChange={(event) => change({ animation: Number((event.target as HTMLSelectElement).value) })}
        >
          {Array.from({ length: Math.max(animations, first.animation + 1) }, (_, index) => (
            <option value={index}>{index < animations ? `Animation ${index}` : `${index} (none)`}</option>
          ))}
        </select>
      </label>
      <NumberField
        label={directions === 8 ? "Direction (0 to 7)" : "Angle (degrees)"}
        value={first.direction}
        whole
        onChange={(direction) => change({ direction })}
      />
      {first.look && first.look.animation !== first.animation && (
        <p class="hint">The player shows animation {first.look.animation}: this one does not exist.</p>
      )}
    </aside>
  );
}
