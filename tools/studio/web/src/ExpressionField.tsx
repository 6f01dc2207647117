// A number or text expression, kept exactly as typed: completion of OBJ(, VAL(, GBL(, the
// expression functions and the game's names, and the checker's verdict as one types, with the
// place of the mistake marked.
import { useEffect, useLayoutEffect, useRef, useState } from "preact/hooks";
import { api } from "./api";
import { catalogue } from "./catalogue";
import { useEdited } from "./fields";
import type { GameNames } from "./gameNames";
import type { ExpressionFinding } from "./types";

const mathFunctions = ["abs", "sqrt", "pow", "min", "max", "floor", "ceil", "sin", "cos", "tan", "atan2", "exp", "log", "log10", "nthroot", "pi"];

interface Suggestion { label: string; insert: string; hint: string }

// What can complete the text before the caret, and how many of its characters it replaces.
function suggestionsFor(before: string, names: GameNames): { from: number; items: Suggestion[] } {
  const table = catalogue();
  const valueFunctions = (table?.valueFunctions ?? []).flatMap((f) => f.names.map((name) => ({ name, rule: f.rule })));
  const objectFunctions = (table?.objectFunctions ?? []).flatMap((f) => f.names.map((name) => ({ name, rule: f.rule })));
  let match = /OBJ\(([^[\]()]+)\[([A-Za-z0-9_]*)$/.exec(before);
  if (match)
    return {
      from: match[2].length,
      items: [
        ...objectFunctions.map(({ name, rule }) => ({ label: name, insert: name + "]", hint: rule })),
        ...names.variables.map((name) => ({ label: name, insert: name + "])", hint: "a variable of the object" })),
      ],
    };
  match = /OBJ\(([A-Za-z0-9_ ]*)$/.exec(before);
  if (match) return { from: match[1].length, items: names.objects.map((name) => ({ label: name, insert: name + "[", hint: "object" })) };
  match = /VAL\(([A-Za-z0-9_]*)$/.exec(before);
  if (match)
    return {
      from: match[1].length,
      items: [
        ...valueFunctions.map(({ name, rule }) => ({ label: name, insert: name + "[", hint: rule })),
        ...names.variables.map((name) => ({ label: name, insert: name + "[])", hint: "a scene variable" })),
      ],
    };
  match = /GBL\(([A-Za-z0-9_]*)$/.exec(before);
  if (match) return { from: match[1].length, items: names.variables.map((name) => ({ label: name, insert: name + "[])", hint: "a game variable" })) };
  match = /VAL\(timer\[([^\]]*)$/.exec(before);
  if (match) return { from: match[1].length, items: names.timers.map((name) => ({ label: name, insert: name + "])", hint: "a timer" })) };
  match = /(?:^|[^A-Za-z0-9_(])([A-Za-z_][A-Za-z0-9_]*)$/.exec(before);
  if (match)
    return {
      from: match[1].length,
      items: [
        { label: "OBJ(", insert: "OBJ(", hint: "an object's value: OBJ(object[x])" },
        { label: "VAL(", insert: "VAL(", hint: "a value function or a scene variable: VAL(score[])" },
        { label: "GBL(", insert: "GBL(", hint: "a game variable: GBL(best[])" },
        ...mathFunctions.map((name) => ({ label: name, insert: name === "pi" ? name : name + "(", hint: "mathematics" })),
      ],
    };
  return { from: 0, items: [] };
}

export function ExpressionField({
  label, value, kind, scene, names, problems, onChange,
}: {
  label: string;
  value: string;
  kind: "number" | "text";
  scene: number;
  names: GameNames;
  problems: ExpressionFinding[]; // the checker's findings on the saved value
  onChange: (value: string) => void;
}) {
  const [text, setText] = useEdited(value);
  const [verdict, setVerdict] = useState<ExpressionFinding[] | null>(null);
  const [open, setOpen] = useState<{ from: number; items: Suggestion[] } | null>(null);
  const [chosen, setChosen] = useState(0);
  const input = useRef<HTMLInputElement>(null);
  // The verdict on what is typed, asked a moment after the last key.
  useEffect(() => {
    if (text === value) {
      setVerdict(null);
      return;
    }
    let current = true;
    const timer = setTimeout(() => {
      api.expression(scene, text, kind).then((answer) => current && setVerdict(answer.findings)).catch(() => undefined);
    }, 150);
    return () => {
      current = false;
      clearTimeout(timer);
    };
  }, [text, value, scene, kind]);

  const complete = (caret: number, typed: string) => {
    const found = suggestionsFor(typed.slice(0, caret), names);
    const prefix = typed.slice(caret - found.from, caret).toLowerCase();
    const items = found.items.filter((item) => item.label.toLowerCase().startsWith(prefix)).slice(0, 12);
    setOpen(items.length ? { from: found.from, items } : null);
    setChosen(0);
  };
  // The caret goes after what a completion inserted, once the field shows it.
  const caretAfter = useRef<number | null>(null);
  useLayoutEffect(() => {
    if (caretAfter.current === null || !input.current) return;
    input.current.setSelectionRange(caretAfter.current, caretAfter.current);
    caretAfter.current = null;
  });
  const accept = (item: Suggestion) => {
    const caret = input.current?.selectionStart ?? text.length;
    const start = caret - open!.from;
    const next = text.slice(0, start) + item.insert + text.slice(caret);
    caretAfter.current = start + item.insert.length;
    setText(next);
    complete(start + item.insert.length, next);
  };
  const commit = () => {
    setOpen(null);
    if (text !== value) onChange(text);
  };
  const findings = verdict ?? (text === value ? problems : []);
  const mistake = findings.find((finding) => finding.position !== null);
  return (
    <div class="expression">
      <input
        ref={input}
        type="text"
        class={findings.some((finding) => finding.severity === "error") ? "refused" : ""}
        value={text}
        aria-label={label}
        spellcheck={false}
        autocomplete="off"
        onInput={(event) => {
          const field = event.target as HTMLInputElement;
          setText(field.value);
          complete(field.selectionStart ?? field.value.length, field.value);
        }}
        onBlur={() => setTimeout(commit, 120)}
        onKeyDown={(event) => {
          if (open && (event.key === "ArrowDown" || event.key === "ArrowUp")) {
            event.preventDefault();
            setChosen((chosen + (event.key === "ArrowDown" ? 1 : open.items.length - 1)) % open.items.length);
          } else if (open && (event.key === "Tab" || event.key === "Enter")) {
            event.preventDefault();
            accept(open.items[chosen]);
          } else if (event.key === "Escape") setOpen(null);
          else if (event.key === "Enter") commit();
        }}
      />
      {open && (
        <ul class="completion" role="listbox" aria-label={`Completions of ${label}`}>
          {open.items.map((item, index) => (
            <li role="option" aria-selected={index === chosen} onMouseDown={(event) => { event.preventDefault(); accept(item); }}>
              <code>{item.label}</code> <small>{item.hint}</small>
            </li>
          ))}
        </ul>
      )}
      <div class="verdict" role="status" aria-label={`Verdict on ${label}`}>
        {text !== value && verdict && !findings.length && <span class="fine">✓ the checker finds nothing wrong</span>}
        {mistake && (
          <code class="mistake">
            {text.slice(0, mistake.position!)}
            <mark>{text.slice(mistake.position!, mistake.position! + 1) || " "}</mark>
            {text.slice(mistake.position! + 1)}
          </code>
        )}
        {findings.map((finding) => (
          <em class={finding.severity}>{finding.severity}: {finding.message}</em>
        ))}
      </div>
    </div>
  );
}
