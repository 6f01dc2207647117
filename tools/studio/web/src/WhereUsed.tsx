// "Where is it used": from the place that defines an object, a scene or a file, the sheet's
// finder on the whole game's events.
import { store } from "./store";
import type { FindQuery } from "./types";

export function WhereUsed({ kind, name }: { kind: FindQuery["kind"]; name: string }) {
  const scene = store.nav.scene ?? 0;
  return (
    <button class="link" aria-label={`Where is ${name} used`}
      onClick={() => store.go({ panel: "scene", scene, view: "events", find: { kind, text: name, scope: "game" } })}>
      where is it used
    </button>
  );
}
