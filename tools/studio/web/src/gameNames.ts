// The names a game gives, for the sheet's choices and completion: objects and groups, layers,
// scenes, and the variables and timers its instructions name.
import { describe } from "./catalogue";
import { subEvents } from "./sheetModel";
import type { GameDocument, SheetEvent } from "./types";

export interface GameNames {
  objects: string[];
  layers: string[];
  scenes: string[];
  variables: string[];
  timers: string[];
}

const cache = new WeakMap<GameDocument, Map<number, GameNames>>();

export function gameNames(document: GameDocument, sceneIndex: number): GameNames {
  const known = cache.get(document)?.get(sceneIndex);
  if (known) return known;
  const scene = document.scenes[sceneIndex];
  const variables = new Set<string>();
  const timers = new Set<string>();
  const walk = (events: SheetEvent[]) => {
    for (const event of events) {
      if (event.kind === "standard")
        for (const [list, condition] of [[event.conditions, true], [event.actions, false]] as const)
          for (const instruction of list) {
            const parameters = describe(instruction.type, condition)?.parameters ?? [];
            parameters.forEach((parameter, index) => {
              const value = instruction.parameters[index];
              if (!value) return;
              if (parameter.kind === "timer") timers.add(value);
              if (parameter.kind === "plain" && parameter.name === "Variable") variables.add(value);
            });
          }
      const children = subEvents(event);
      if (children) walk(children);
    }
  };
  for (const each of document.scenes) walk(each.events);
  const names: GameNames = {
    objects: [...new Set([...(scene?.objects ?? []).map((object) => object.name), ...(scene?.groups ?? []).map((group) => group.name),
      ...document.globalObjects.map((object) => object.name)])],
    layers: (scene?.layers ?? []).map((layer) => layer.name),
    scenes: document.scenes.map((each) => each.name),
    variables: [...variables].sort(),
    timers: [...timers].sort(),
  };
  if (!cache.has(document)) cache.set(document, new Map());
  cache.get(document)!.set(sceneIndex, names);
  return names;
}
