// One widget for each kind of parameter of the instruction table. Every widget writes the text
// the description holds, and shows a value it does not offer as it is written, so that nothing
// the author wrote is lost.
import type { JSX } from "preact";
import { useRef, useState } from "preact/hooks";
import { api } from "./api";
import { catalogue } from "./catalogue";
import { ExpressionField } from "./ExpressionField";
import { useEdited } from "./fields";
import type { GameNames } from "./gameNames";
import { store } from "./store";
import type { ExpressionFinding, ParameterDescription } from "./types";

export interface WidgetProps {
  parameter: ParameterDescription;
  label: string;
  value: string;
  scene: number;
  names: GameNames;
  problems: ExpressionFinding[];
  onChange: (value: string) => void;
}

// A text written as it is, committed on Enter or when the field is left.
function PlainField({ label, value, onChange, list }: { label: string; value: string; onChange: (value: string) => void; list?: string[] }) {
  const [text, setText] = useEdited(value);
  const id = useRef(`choices-${Math.random().toString(36).slice(2)}`).current;
  const commit = () => text !== value && onChange(text);
  return (
    <>
      <input type="text" value={text} aria-label={label} list={list ? id : undefined} spellcheck={false}
        onInput={(event) => setText((event.target as HTMLInputElement).value)}
        onBlur={commit} onKeyDown={(event) => event.key === "Enter" && commit()} />
      {list && <datalist id={id}>{list.map((name) => <option value={name} />)}</datalist>}
    </>
  );
}

// A choice among `options` ([value, label]); the written value is offered too when it is none of them.
function Choice({ label, value, options, onChange }: { label: string; value: string; options: [string, string][]; onChange: (value: string) => void }) {
  const all = options.some(([option]) => option === value) ? options : [[value, `"${value}" (as written)`] as [string, string], ...options];
  return (
    <select aria-label={label} value={value} onChange={(event) => onChange((event.target as HTMLSelectElement).value)}>
      {all.map(([option, shown]) => <option value={option}>{shown}</option>)}
    </select>
  );
}

const plainOptions = (names: string[]): [string, string][] => names.map((name) => [name, name]);

function SignWidget(signs: string[]) {
  return ({ label, value, parameter, onChange }: WidgetProps) => (
    <Choice label={label} value={value} onChange={onChange}
      options={[...(parameter.optional ? [["", "(none)"] as [string, string]] : []), ...signs.map((sign) => [sign, sign] as [string, string])]} />
  );
}

function YesNo({ label, value, onChange }: WidgetProps) {
  const yes = value === "yes" || value === "oui";
  return (
    <label class="switch">
      <input type="checkbox" role="switch" aria-label={label} checked={yes} onChange={() => onChange(yes ? "no" : "yes")} />
      <span>{yes ? "yes" : value === "" ? "no (empty)" : value === "no" ? "no" : `no ("${value}")`}</span>
    </label>
  );
}

function Layer({ label, value, names, onChange }: WidgetProps) {
  return <Choice label={label} value={value} onChange={onChange} options={names.layers.map((name) => [name, name || "(base layer)"])} />;
}

function SceneChoice({ label, value, names, onChange }: WidgetProps) {
  return <Choice label={label} value={value} onChange={onChange} options={plainOptions(names.scenes)} />;
}

// The player's key names from what the browser reports of a key.
function keyFromEvent(event: KeyboardEvent, keys: string[]): string | null {
  const code = event.code;
  const named: Record<string, string> = {
    Escape: "Escape", Space: "Space", Enter: "Return", Backspace: "Back", Tab: "Tab", ArrowLeft: "Left", ArrowRight: "Right",
    ArrowUp: "Up", ArrowDown: "Down", ShiftLeft: "LShift", ShiftRight: "RShift", ControlLeft: "LControl", ControlRight: "RControl",
    AltLeft: "LAlt", AltRight: "RAlt", Delete: "Delete", Insert: "Insert", Home: "Home", End: "End", PageUp: "PageUp", PageDown: "PageDown",
    NumpadAdd: "Add", NumpadSubtract: "Subtract", NumpadMultiply: "Multiply", NumpadDivide: "Divide", Pause: "Pause",
  };
  // Games name the letters in lower case.
  const candidates = [named[code], /^Key([A-Z])$/.exec(code)?.[1].toLowerCase(), /^Digit(\d)$/.exec(code) && "Num" + code.slice(5),
    /^Numpad(\d)$/.exec(code) && "Numpad" + code.slice(6), /^F\d+$/.exec(code) && code];
  return candidates.find((name): name is string => !!name && keys.includes(name)) ?? null;
}

function KeyWidget({ label, value, onChange }: WidgetProps) {
  const [listening, setListening] = useState(false);
  const keys = catalogue()?.keys ?? [];
  return (
    <span class="row">
      <Choice label={label} value={value} onChange={onChange} options={plainOptions(keys)} />
      <button
        class={listening ? "listening" : ""}
        onKeyDown={(event) => {
          if (!listening) return;
          event.preventDefault();
          event.stopPropagation();
          const key = keyFromEvent(event, keys);
          setListening(false);
          if (key) onChange(key);
          else store.say(`The player names no key "${event.code}".`);
        }}
        onBlur={() => setListening(false)}
        onClick={() => setListening(true)}
      >
        {listening ? "press the key…" : "press the key"}
      </button>
    </span>
  );
}

function ListWidget(list: () => string[]) {
  return ({ label, value, onChange }: WidgetProps) => <Choice label={label} value={value} onChange={onChange} options={plainOptions(list())} />;
}

function hex(part: number) {
  return Math.max(0, Math.min(255, Math.round(part) || 0)).toString(16).padStart(2, "0");
}

function ColourWidget(props: WidgetProps) {
  const parts = props.value.split(";").map(Number);
  const plain = parts.length >= 3 && parts.slice(0, 3).every((part) => Number.isFinite(part));
  return (
    <span class="row colour">
      <input type="color" aria-label={`${props.label} picker`} value={plain ? `#${hex(parts[0])}${hex(parts[1])}${hex(parts[2])}` : "#ffffff"}
        onChange={(event) => {
          const picked = (event.target as HTMLInputElement).value;
          const part = (start: number) => parseInt(picked.slice(start, start + 2), 16);
          props.onChange(`${part(1)};${part(3)};${part(5)}`);
        }} />
      <PlainField label={props.label} value={props.value} onChange={props.onChange} />
    </span>
  );
}

function FileWidget(kind: "sound" | "music" | "font") {
  return ({ label, value, onChange }: WidgetProps) => {
    const media = store.state!.media;
    const files = kind === "font" ? media.fonts : media.sounds;
    const play = async () => {
      const sound = new Audio(URL.createObjectURL(await api.file(value)));
      void sound.play();
    };
    return (
      <span class="row">
        <Choice label={label} value={value} onChange={onChange} options={[...(value ? [] : [["", "(none)"] as [string, string]]), ...plainOptions(files)]} />
        {kind !== "font" && <button aria-label={`Play ${label}`} disabled={!value} onClick={play}>▶</button>}
      </span>
    );
  };
}

function Expression(kind: "number" | "text") {
  return (props: WidgetProps) => (
    <ExpressionField label={props.label} value={props.value} kind={kind} scene={props.scene} names={props.names} problems={props.problems} onChange={props.onChange} />
  );
}

function ObjectWidget({ label, value, names, onChange }: WidgetProps) {
  return <PlainField label={label} value={value} onChange={onChange} list={names.objects} />;
}

function TimerWidget({ label, value, names, onChange }: WidgetProps) {
  return <PlainField label={label} value={value} onChange={onChange} list={names.timers} />;
}

function Plain({ label, value, parameter, names, onChange }: WidgetProps) {
  return <PlainField label={label} value={value} onChange={onChange} list={parameter.name === "Variable" ? names.variables : undefined} />;
}

// The widget of each kind of the table; the test over the table checks that every kind it uses has one.
export const parameterWidgets: Record<string, (props: WidgetProps) => JSX.Element> = {
  object: ObjectWidget,
  number: Expression("number"),
  text: Expression("text"),
  compare: SignWidget(["=", "<", ">", "<=", ">=", "!="]),
  modify: SignWidget(["=", "+", "-", "*", "/"]),
  yesno: YesNo,
  layer: Layer,
  scene: SceneChoice,
  sound: FileWidget("sound"),
  music: FileWidget("music"),
  font: FileWidget("font"),
  key: KeyWidget,
  mousebutton: ListWidget(() => catalogue()?.mouseButtons ?? []),
  axis: ListWidget(() => catalogue()?.axes ?? []),
  joystick: Expression("number"),
  colour: ColourWidget,
  animation: Expression("number"),
  direction: Expression("number"),
  timer: TimerWidget,
  grouppath: Plain,
  plain: Plain,
};

export function ParameterWidget(props: WidgetProps) {
  const Widget = parameterWidgets[props.parameter.kind];
  return (
    <div class="parameter" data-kind={props.parameter.kind}>
      <span class="parameter-name">{props.parameter.name}{props.parameter.optional ? " (optional)" : ""}</span>
      {Widget ? <Widget {...props} /> : <span class="no-widget">no widget for the kind "{props.parameter.kind}"</span>}
    </div>
  );
}
