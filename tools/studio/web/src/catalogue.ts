// The player's conditions and actions, loaded once from the server: their sentences, parameters
// and rules come from the instruction table, never from the page.
import { api } from "./api";
import type { Catalogue, InstructionDescription } from "./types";

let loaded: Catalogue | null = null;
let pending: Promise<Catalogue> | null = null;
const byName = new Map<string, InstructionDescription>();

export function loadCatalogue(): Promise<Catalogue> {
  pending ??= api.catalogue().then((catalogue) => {
    loaded = catalogue;
    for (const entry of catalogue.instructions) byName.set((entry.condition ? "c:" : "a:") + entry.name, entry);
    return catalogue;
  });
  return pending;
}

export function catalogue(): Catalogue | null {
  return loaded;
}

export function describe(type: string, condition: boolean): InstructionDescription | undefined {
  return byName.get((condition ? "c:" : "a:") + type);
}

// A sentence cut into its words and its parameters: "X of {Object} {Sign} {X}".
export type SentencePart = { text: string } | { parameter: number; name: string };
export function sentenceParts(entry: InstructionDescription): SentencePart[] {
  const parts: SentencePart[] = [];
  const pattern = /\{([^}]*)\}/g;
  let last = 0;
  for (let match = pattern.exec(entry.sentence); match; match = pattern.exec(entry.sentence)) {
    if (match.index > last) parts.push({ text: entry.sentence.slice(last, match.index) });
    parts.push({ parameter: entry.parameters.findIndex((parameter) => parameter.name === match![1]), name: match[1] });
    last = match.index + match[0].length;
  }
  if (last < entry.sentence.length) parts.push({ text: entry.sentence.slice(last) });
  return parts;
}

// The sentence with each parameter's value in place, for search and the clipboard's fallbacks.
export function sentenceText(type: string, condition: boolean, parameters: string[]): string {
  const entry = describe(type, condition);
  if (!entry) return `${type}(${parameters.join(", ")})`;
  return sentenceParts(entry)
    .map((part) => ("text" in part ? part.text : parameters[part.parameter] ?? ""))
    .join("");
}
