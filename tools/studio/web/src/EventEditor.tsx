// The panel beside the sheet: the chosen condition or action with a widget for each parameter
// and the checker's findings at each, or the chosen event's own settings.
import { describe } from "./catalogue";
import { CheckField, ColourField, NumberField, TextField } from "./fields";
import { gameNames } from "./gameNames";
import { ParameterWidget } from "./ParameterWidgets";
import { eventAt, itemKey, pathLabel, type Item } from "./sheetModel";
import { act, store } from "./store";
import type { FindQuery, FindingView, SheetEvent } from "./types";
import { InstructionSentence } from "./EventRows";

const findKinds: Record<string, FindQuery["kind"]> = {
  object: "object", scene: "scene", timer: "timer", sound: "file", music: "file", font: "file",
};

function Findings({ findings }: { findings: FindingView[] | undefined }) {
  if (!findings?.length) return null;
  return (
    <ul class="editor-findings">
      {findings.map((finding) => <li class={finding.severity} role="alert">{finding.severity}: {finding.message}</li>)}
    </ul>
  );
}

function InstructionEditor({ scene, item, findings, onFind }: {
  scene: number; item: Extract<Item, { kind: "instruction" }>; findings: Map<string, FindingView[]>; onFind: (query: FindQuery) => void;
}) {
  const document = store.state!.document;
  const event = eventAt(document.scenes[scene].events, item.path);
  if (event?.kind !== "standard") return null;
  const instruction = event[item.list][item.index];
  if (!instruction) return null;
  const condition = item.list === "conditions";
  const entry = describe(instruction.type, condition);
  const names = gameNames(document, scene);
  const key = itemKey(item);
  const at = { scene, event: item.path, list: item.list, index: item.index };
  const parameters = entry?.parameters ?? [];
  const extra = instruction.parameters.slice(parameters.length);
  return (
    <div class="event-editor" aria-label="Condition or action">
      <h3>
        {condition ? "Condition" : "Action"} <code>{instruction.type}</code> <small>of event {pathLabel(item.path)}</small>
      </h3>
      <p class="editor-sentence"><InstructionSentence instruction={instruction} condition={condition} /></p>
      {entry ? <p class="hint">{entry.rule}</p> : <p class="problem">The player knows no {condition ? "condition" : "action"} "{instruction.type}": its parameters are shown as written.</p>}
      <Findings findings={findings.get(key)} />
      {condition && (
        <CheckField label="Inverted (true when the condition does not hold)" value={instruction.inverted}
          onChange={() => act("instructions.invert", { scene, items: [{ event: item.path, list: item.list, index: item.index }] })} />
      )}
      {parameters.map((parameter, index) => {
        const value = instruction.parameters[index] ?? "";
        const problems = (findings.get(`${key}:p${index}`) ?? []).map(({ severity, message, position }) => ({ severity, message, position }));
        const findKind = findKinds[parameter.kind] ?? (parameter.kind === "plain" && parameter.name === "Variable" ? "variable" : null);
        return (
          <div class="parameter-row">
            <ParameterWidget parameter={parameter} label={parameter.name} value={value} scene={scene} names={names} problems={problems}
              onChange={(next) => act("instruction.set", { ...at, parameter: index, value: next })} />
            {findKind && value && <button class="link" onClick={() => onFind({ kind: findKind, text: value, scope: "game" })}>where is it used</button>}
            {!["number", "text", "animation", "direction"].includes(parameter.kind) && <Findings findings={problems.map((problem) => ({ ...problem, line: 0, target: { panel: "events" } }))} />}
          </div>
        );
      })}
      {(entry ? extra : instruction.parameters).map((value, offset) => {
        const index = (entry ? parameters.length : 0) + offset;
        return (
          <TextField label={entry ? `Parameter ${index} (the player ignores it)` : `Parameter ${index}`} value={value}
            onChange={(next) => act("instruction.set", { ...at, parameter: index, value: next })} />
        );
      })}
    </div>
  );
}

function NoteEditor({ at, event }: { at: object; event: Extract<SheetEvent, { kind: "comment" | "folder" | "folderEnd" }> }) {
  return (
    <>
      <ColourField label="Colour" value={event.colour} onChange={(colour) => void act("event.set", { ...at, colour })} />
      <TextField label={event.kind === "comment" ? "Text" : "Name"} value={event.com1} onChange={(com1) => act("event.set", { ...at, com1 })} />
      <TextField label="Second text" value={event.com2} onChange={(com2) => act("event.set", { ...at, com2 })} />
    </>
  );
}

function EventSettings({ scene, path, findings }: { scene: number; path: number[]; findings: Map<string, FindingView[]> }) {
  const document = store.state!.document;
  const event = eventAt(document.scenes[scene].events, path);
  if (!event) return null;
  const at = { scene, event: path };
  const titles = { standard: "Event", comment: "Comment", folder: "Folder", folderEnd: "End of a folder", link: "Link", unknown: "Unknown event" };
  return (
    <div class="event-editor" aria-label="Event">
      <h3>{titles[event.kind]} {pathLabel(path)}</h3>
      <Findings findings={findings.get(itemKey({ kind: "event", path }))} />
      {event.kind === "standard" && (
        <label class="field">
          <span>Runs when</span>
          <select aria-label="Runs when" value={event.type} onChange={(change) => act("event.set", { ...at, type: (change.target as HTMLSelectElement).value })}>
            <option value="AND">all its conditions hold</option>
            <option value="OR">any of its conditions holds</option>
          </select>
        </label>
      )}
      {(event.kind === "comment" || event.kind === "folder" || event.kind === "folderEnd") && <NoteEditor at={at} event={event} />}
      {event.kind === "link" && (
        <>
          <label class="field">
            <span>Scene</span>
            <select aria-label="Linked scene" value={event.scene} onChange={(change) => act("event.set", { ...at, linkScene: (change.target as HTMLSelectElement).value })}>
              {!document.scenes.some((each) => each.name === event.scene) && <option value={event.scene}>"{event.scene}" (as written)</option>}
              {document.scenes.map((each) => <option value={each.name}>{each.name}</option>)}
            </select>
          </label>
          <CheckField label="All its events" value={event.start === -1 && event.end === -1}
            onChange={(all) => act("event.set", { ...at, start: all ? -1 : 1, end: all ? -1 : 1 })} />
          {!(event.start === -1 && event.end === -1) && (
            <>
              <NumberField label="From event" whole value={event.start} onChange={(start) => act("event.set", { ...at, start })} />
              <NumberField label="To event" whole value={event.end} onChange={(end) => act("event.set", { ...at, end })} />
            </>
          )}
        </>
      )}
      {event.kind === "unknown" && (
        <>
          <p class="hint">The studio keeps this event exactly as it was read: it can be moved, copied and deleted.</p>
          <pre class="xml">{event.xml}</pre>
        </>
      )}
    </div>
  );
}

export function EventEditor({ scene, focus, findings, onFind }: {
  scene: number; focus: Item | null; findings: Map<string, FindingView[]>; onFind: (query: FindQuery) => void;
}) {
  if (!focus)
    return (
      <div class="event-editor">
        <p class="hint">
          Select an event, a condition or an action to edit it here. Drag events and instructions to move them; Ctrl+C,
          Ctrl+X and Ctrl+V copy, cut and paste them as XML text; Delete deletes them.
        </p>
      </div>
    );
  if (focus.kind === "instruction") return <InstructionEditor scene={scene} item={focus} findings={findings} onFind={onFind} />;
  return <EventSettings scene={scene} path={focus.path} findings={findings} />;
}
