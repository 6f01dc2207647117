// Fields that change the game when the author is done with them (Enter, or leaving the field):
// one action per edit, never one per key.
import { useRef, useState } from "preact/hooks";
import type { Colour } from "./types";

// The text being edited: follows the game's value when that changes, and only then (an effect
// would run after the first paint and wipe what was typed meanwhile).
export function useEdited(value: string): [string, (text: string) => void] {
  const [text, setText] = useState(value);
  const shown = useRef(value);
  if (shown.current !== value) {
    shown.current = value;
    if (text !== value) setText(value);
    return [value, setText];
  }
  return [text, setText];
}

export function TextField({
  label,
  value,
  problem,
  onChange,
}: {
  label: string;
  value: string;
  problem?: string;
  onChange: (value: string) => void;
}) {
  const [text, setText] = useEdited(value);
  const commit = () => text !== value && onChange(text);
  return (
    <label class={"field" + (problem ? " refused" : "")}>
      <span>{label}</span>
      <input
        type="text"
        value={text}
        aria-label={label}
        onInput={(event) => setText((event.target as HTMLInputElement).value)}
        onBlur={commit}
        onKeyDown={(event) => event.key === "Enter" && commit()}
      />
      {problem && <em class="problem" role="alert">{problem}</em>}
    </label>
  );
}

export function NumberField({
  label,
  value,
  whole,
  problem,
  onChange,
}: {
  label: string;
  value: number;
  whole?: boolean;
  problem?: string;
  onChange: (value: number) => void;
}) {
  const [text, setText] = useEdited(String(value));
  const commit = () => {
    const number = Number(text);
    if (text.trim() === "" || !Number.isFinite(number) || (whole && !Number.isInteger(number))) {
      setText(String(value));
      return;
    }
    if (number !== value) onChange(number);
  };
  return (
    <label class={"field" + (problem ? " refused" : "")}>
      <span>{label}</span>
      <input
        type="number"
        value={text}
        aria-label={label}
        step={whole ? 1 : "any"}
        onInput={(event) => setText((event.target as HTMLInputElement).value)}
        onBlur={commit}
        onKeyDown={(event) => event.key === "Enter" && commit()}
      />
      {problem && <em class="problem" role="alert">{problem}</em>}
    </label>
  );
}

export function CheckField({ label, value, onChange }: { label: string; value: boolean; onChange: (value: boolean) => void }) {
  return (
    <label class="field check">
      <input type="checkbox" checked={value} aria-label={label} onChange={() => onChange(!value)} />
      <span>{label}</span>
    </label>
  );
}

// A colour of components 0 to 255, chosen in the browser's picker.
export function ColourField({ label, value, onChange }: { label: string; value: Colour; onChange: (value: Colour) => void }) {
  const hex = (component: number) => (component & 255).toString(16).padStart(2, "0");
  return (
    <label class="field">
      <span>{label}</span>
      <input
        type="color"
        aria-label={label}
        value={`#${hex(value.r)}${hex(value.v)}${hex(value.b)}`}
        onChange={(event) => {
          const picked = (event.target as HTMLInputElement).value;
          const part = (start: number) => parseInt(picked.slice(start, start + 2), 16);
          onChange({ r: part(1), v: part(3), b: part(5) });
        }}
      />
    </label>
  );
}
