// Choosing a condition or an action: searched by its name, the words of its sentence or of its
// rule, grouped by family, each shown with its rule.
import { useEffect, useRef, useState } from "preact/hooks";
import { catalogue, sentenceParts } from "./catalogue";
import { fold } from "./finder";
import type { InstructionDescription } from "./types";

export function matches(entry: InstructionDescription, query: string): boolean {
  const haystack = fold(`${entry.name} ${entry.sentence} ${entry.rule} ${entry.family}`);
  return fold(query).split(/\s+/).filter(Boolean).every((word) => haystack.includes(word));
}

export function SentenceOf({ entry }: { entry: InstructionDescription }) {
  return (
    <span class="sentence">
      {sentenceParts(entry).map((part) => ("text" in part ? part.text : <var>{part.name}</var>))}
    </span>
  );
}

export function InstructionPicker({ condition, onChoose, onClose }: { condition: boolean; onChoose: (name: string) => void; onClose: () => void }) {
  const [query, setQuery] = useState("");
  const [chosen, setChosen] = useState(0);
  const search = useRef<HTMLInputElement>(null);
  useEffect(() => search.current?.focus(), []);
  const found = (catalogue()?.instructions ?? []).filter((entry) => entry.condition === condition && matches(entry, query));
  const families = [...new Set(found.map((entry) => entry.family))];
  const ordered = families.flatMap((family) => found.filter((entry) => entry.family === family));
  const what = condition ? "condition" : "action";
  return (
    <div class="picker-backdrop" onClick={onClose}>
      <div class="picker" role="dialog" aria-label={`Add ${what === "action" ? "an" : "a"} ${what}`} onClick={(event) => event.stopPropagation()}>
        <input
          ref={search}
          type="search"
          aria-label={`Search the ${what}s`}
          placeholder={`Search the ${what}s: name, words of the sentence or the rule`}
          value={query}
          onInput={(event) => {
            setQuery((event.target as HTMLInputElement).value);
            setChosen(0);
          }}
          onKeyDown={(event) => {
            if (event.key === "ArrowDown" || event.key === "ArrowUp") {
              event.preventDefault();
              const step = event.key === "ArrowDown" ? 1 : ordered.length - 1;
              setChosen((chosen + step) % Math.max(1, ordered.length));
            } else if (event.key === "Enter" && ordered[chosen]) onChoose(ordered[chosen].name);
            else if (event.key === "Escape") onClose();
          }}
        />
        <div class="picker-list">
          {families.map((family) => (
            <section>
              <h4>{family}</h4>
              <ul>
                {found.filter((entry) => entry.family === family).map((entry) => (
                  <li class={ordered[chosen] === entry ? "current" : ""}>
                    <button class="link" aria-label={entry.name} onClick={() => onChoose(entry.name)}>
                      <SentenceOf entry={entry} /> <code>{entry.name}</code>
                      <small class="rule">{entry.rule}</small>
                    </button>
                  </li>
                ))}
              </ul>
            </section>
          ))}
          {!found.length && <p class="hint">No {what} matches "{query}".</p>}
        </div>
      </div>
    </div>
  );
}
