// How the sheet draws one event: its conditions beside its actions, a comment as a coloured note,
// a link as a link to the other scene's events, a folder, and an event of a type the studio does
// not know as such. Each condition and action reads as its sentence, its parameters in place.
import type { JSX } from "preact";
import { describe, sentenceParts } from "./catalogue";
import { itemKey, lineHeight, pathLabel, type Item, type Row } from "./sheetModel";
import { store } from "./store";
import type { Colour, FindingView, InstructionView, ListName } from "./types";

export interface RowHandlers {
  selected: Set<string>;
  findings: Map<string, FindingView[]>;
  drop: { key: string; zone: string } | null;
  onSelect: (item: Item, event: MouseEvent) => void;
  onDragStart: (item: Item, event: DragEvent) => void;
  // Both say whether they took the drag: an event dragged over a condition goes to its event.
  onDragOver: (item: Item, event: DragEvent, list?: ListName) => boolean;
  onDrop: (item: Item, event: DragEvent, list?: ListName) => boolean;
}

function colourOf({ r, v, b }: Colour) {
  return `rgb(${r}, ${v}, ${b})`;
}

function worst(findings: FindingView[] | undefined): string {
  if (!findings?.length) return "";
  return findings.some((finding) => finding.severity === "error") ? " has-error" : " has-warning";
}

function FindingMark({ findings }: { findings: FindingView[] | undefined }) {
  if (!findings?.length) return null;
  const error = findings.some((finding) => finding.severity === "error");
  return (
    <span class={"finding-mark " + (error ? "error" : "warning")} title={findings.map((finding) => finding.message).join("\n")}
      aria-label={`${findings.length} finding${findings.length === 1 ? "" : "s"} of the checker`}>
      {error ? "✖" : "⚠"}
    </span>
  );
}

export function InstructionSentence({ instruction, condition }: { instruction: InstructionView; condition: boolean }) {
  const entry = describe(instruction.type, condition);
  const value = (index: number, name: string) => {
    const text = instruction.parameters[index] ?? "";
    return text === "" ? <var class="empty">{name}</var> : <b class="value">{text}</b>;
  };
  return (
    <span class="sentence">
      {condition && instruction.inverted && <span class="not" title="Inverted: true when the condition does not hold">not </span>}
      {entry
        ? sentenceParts(entry).map((part) => ("text" in part ? part.text : value(part.parameter, part.name)))
        : <span class="unknown-instruction" title="The player knows no instruction of this name">{instruction.type}({instruction.parameters.join(", ")})</span>}
    </span>
  );
}

function InstructionLines({ row, list, handlers }: { row: Row; list: ListName; handlers: RowHandlers }) {
  const event = row.event;
  if (event.kind !== "standard") return null;
  const instructions = event[list];
  const columnItem: Item = { kind: "event", path: row.path };
  return (
    <div class={`column ${list}`} data-list={list}
      onDragOver={(drag) => handlers.onDragOver(columnItem, drag, list) && drag.stopPropagation()}
      onDrop={(drag) => handlers.onDrop(columnItem, drag, list) && drag.stopPropagation()}>
      {!instructions.length && <div class="instruction placeholder" style={{ height: lineHeight }}>{list === "conditions" ? "(no conditions: always)" : "(no actions)"}</div>}
      {instructions.map((instruction, index) => {
        const item: Item = { kind: "instruction", path: row.path, list, index };
        const key = itemKey(item);
        const drop = handlers.drop?.key === key ? ` drop-${handlers.drop.zone}` : "";
        const findings = [...(handlers.findings.get(key) ?? [])];
        instruction.parameters.forEach((_, parameter) => findings.push(...(handlers.findings.get(`${key}:p${parameter}`) ?? [])));
        return (
          <div
            class={"instruction" + (handlers.selected.has(key) ? " selected" : "") + (instruction.inverted ? " inverted" : "") + worst(findings) + drop}
            style={{ height: lineHeight }}
            data-key={key}
            draggable
            onClick={(click) => { click.stopPropagation(); handlers.onSelect(item, click); }}
            onDragStart={(drag) => handlers.onDragStart(item, drag)}
            onDragOver={(drag) => handlers.onDragOver(item, drag) && drag.stopPropagation()}
            onDrop={(drag) => handlers.onDrop(item, drag) && drag.stopPropagation()}
          >
            <FindingMark findings={findings} />
            <InstructionSentence instruction={instruction} condition={list === "conditions"} />
          </div>
        );
      })}
    </div>
  );
}

function linkRange(start: number, end: number) {
  return start === -1 && end === -1 ? "all its events" : `its events ${start} to ${end}`;
}

function EventBody({ row, handlers }: { row: Row; handlers: RowHandlers }): JSX.Element {
  const event = row.event;
  switch (event.kind) {
    case "standard":
      return (
        <>
          {event.type === "OR" && <span class="or" title="The event runs when any of its conditions holds">any of</span>}
          <InstructionLines row={row} list="conditions" handlers={handlers} />
          <InstructionLines row={row} list="actions" handlers={handlers} />
        </>
      );
    case "comment":
      return (
        <div class="note" style={{ background: colourOf(event.colour) }}>
          <div>{event.com1 || "\u00a0"}</div>
          {event.com2 && <div class="second">{event.com2}</div>}
        </div>
      );
    case "folder":
      return <div class="note folder" style={{ background: colourOf(event.colour) }}>Folder: {event.com1 || "(folder)"} <small>{event.com2}</small></div>;
    case "folderEnd":
      return <div class="note folder-end" style={{ background: colourOf(event.colour) }}>end of the folder {event.com1}</div>;
    case "link": {
      const scene = store.state!.document.scenes.findIndex((each) => each.name === event.scene);
      return (
        <div class="link-event">
          Link: {linkRange(event.start, event.end)} of the scene{" "}
          {scene >= 0
            ? <button class="link" onClick={(click) => { click.stopPropagation(); store.go({ panel: "scene", scene, view: "events" }); }}>{event.scene}</button>
            : <b class="value">"{event.scene}" (no such scene)</b>}
        </div>
      );
    }
    default:
      return <div class="unknown-event">An event of type "{event.type}", which the studio does not know: kept as written (select it to see its XML).</div>;
  }
}

export function EventRow({ row, handlers }: { row: Row; handlers: RowHandlers }) {
  const item: Item = { kind: "event", path: row.path };
  const key = itemKey(item);
  const drop = handlers.drop?.key === key ? ` drop-${handlers.drop.zone}` : "";
  const findings = handlers.findings.get(key);
  return (
    <div
      class={`event-row ${row.event.kind}` + (handlers.selected.has(key) ? " selected" : "") + worst(findings) + drop}
      style={{ top: row.top, height: row.height, paddingLeft: 4 + row.depth * 22 }}
      data-key={key}
      data-path={row.path.join(".")}
      draggable
      onClick={(click) => handlers.onSelect(item, click)}
      onDragStart={(drag) => handlers.onDragStart(item, drag)}
      onDragOver={(drag) => handlers.onDragOver(item, drag)}
      onDrop={(drag) => handlers.onDrop(item, drag)}
    >
      <span class="event-number" title="Drag to move; click to select, Ctrl+click or Shift+click to select several">
        {pathLabel(row.path)}
        <FindingMark findings={findings} />
      </span>
      <EventBody row={row} handlers={handlers} />
    </div>
  );
}
