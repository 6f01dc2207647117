// Searching the events of a scene or of the game: by text, by instruction, or where an object, a
// variable, a timer, a scene or a file is used. What a parameter names comes from its kind in the
// catalogue; expressions are searched for the calls that name the thing.
import { describe, sentenceText } from "./catalogue";
import type { FindQuery, GameDocument, InstructionView, ListName, SheetEvent } from "./types";
import { subEvents, type Path } from "./sheetModel";

export interface FoundPlace {
  scene: number;
  path: Path;
  list?: ListName;
  index?: number;
  parameter?: number;
  text: string;
}

// A text as searches compare it: accents dropped, lower case.
export function fold(text: string): string {
  return text.normalize("NFD").replace(/[\u0300-\u036f]/g, "").toLowerCase();
}

const escape = (text: string) => text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");

// Whether an expression names the thing: OBJ(Ball[...]), VAL(score[]), GBL(best[]), OBJ(x[life]).
function expressionNames(text: string, query: FindQuery): boolean {
  const name = escape(query.text);
  if (query.kind === "object") return new RegExp(`OBJ\\(${name}\\[`).test(text);
  if (query.kind === "variable")
    return new RegExp(`(VAL|GBL)\\(${name}\\[`).test(text) || new RegExp(`OBJ\\([^\\[)]*\\[${name}\\]`).test(text);
  if (query.kind === "timer") return new RegExp(`\\[${name}\\]`).test(text);
  return false;
}

// The parameter kinds that name each kind of thing.
const namingKinds: Record<string, string[]> = {
  object: ["object"],
  timer: ["timer"],
  scene: ["scene"],
  file: ["sound", "music", "font"],
};

function parameterMatches(instruction: InstructionView, condition: boolean, index: number, query: FindQuery): boolean {
  const value = instruction.parameters[index];
  const kind = describe(instruction.type, condition)?.parameters[index]?.kind ?? "text";
  const name = describe(instruction.type, condition)?.parameters[index]?.name ?? "";
  if (query.kind === "variable" && kind === "plain" && name === "Variable" && value === query.text) return true;
  if (query.kind === "file" && (kind === "text" || kind === "plain") && value === query.text) return true;
  if (namingKinds[query.kind]?.includes(kind) && value === query.text) return true;
  return ["number", "text", "animation", "direction", "timer", "colour"].includes(kind) && expressionNames(value, query);
}

function instructionPlaces(event: SheetEvent, scene: number, path: Path, query: FindQuery, found: FoundPlace[]) {
  if (event.kind !== "standard") return;
  for (const list of ["conditions", "actions"] as ListName[])
    event[list].forEach((instruction, index) => {
      const condition = list === "conditions";
      const sentence = sentenceText(instruction.type, condition, instruction.parameters);
      const place = { scene, path, list, index, text: sentence };
      if (query.kind === "text") {
        const words = fold(query.text);
        if (fold(sentence).includes(words) || instruction.parameters.some((value) => fold(value).includes(words)))
          found.push(place);
      } else if (query.kind === "instruction") {
        const entry = describe(instruction.type, condition);
        const words = fold(query.text);
        if (fold(instruction.type).includes(words) || (entry && fold(entry.sentence).includes(words))) found.push(place);
      } else
        instruction.parameters.forEach((_, parameter) => {
          if (parameterMatches(instruction, condition, parameter, query)) found.push({ ...place, parameter });
        });
    });
}

function eventPlaces(event: SheetEvent, scene: number, path: Path, query: FindQuery, found: FoundPlace[]) {
  const words = fold(query.text);
  if ((event.kind === "comment" || event.kind === "folder") && query.kind === "text" &&
    (fold(event.com1).includes(words) || fold(event.com2).includes(words)))
    found.push({ scene, path, text: event.com1 || event.com2 });
  if (event.kind === "link" && ((query.kind === "scene" && event.scene === query.text) || (query.kind === "text" && fold(event.scene).includes(words))))
    found.push({ scene, path, text: `link to the events of ${event.scene}` });
  instructionPlaces(event, scene, path, query, found);
}

export function findInEvents(document: GameDocument, query: FindQuery, currentScene: number): FoundPlace[] {
  const found: FoundPlace[] = [];
  if (!query.text) return found;
  const walk = (events: SheetEvent[], scene: number, parent: Path) =>
    events.forEach((event, index) => {
      const path = [...parent, index];
      eventPlaces(event, scene, path, query, found);
      const children = subEvents(event);
      if (children) walk(children, scene, path);
    });
  document.scenes.forEach((scene, index) => {
    if (query.scope === "game" || index === currentScene) walk(scene.events, index, []);
  });
  return found;
}
